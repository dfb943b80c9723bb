/*
 * Message, input, file and print boxes behind the DialogServices interface. QtDialogs shows real
 * Qt windows with a chosen owner, which is raised again when the box closes. ScriptedDialogs
 * answers from queues filled in advance and records each box in shown_. With setModal it also
 * shows a real modal window that closes itself. Dialogs() returns whichever instance SetDialogs
 * installed last, or a static QtDialogs when there is none.
 */
#include "gui/base/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QStyle>
#include <QInputDialog>
#include <QMessageBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QScreen>
#include <QPointer>
#include <QPrinter>
#include <QTimer>
#include <QAbstractButton>

#include <algorithm>
#include <utility>

namespace korvelt {

namespace msg {

std::vector<int> ButtonsOf(int style)
{
    // The low three bits hold the button set and the next bits hold the icon and default button.
    // For example, YesNoCancel|Question|DefaultButton2 = 3+32+256 = 291, and 291 & 7 = 3 gives
    // {Yes, No, Cancel}.
    switch (style & 7) {
    case OkCancel: return {Ok, Cancel};
    case AbortRetryIgnore: return {Abort, Retry, Ignore};
    case YesNoCancel: return {Yes, No, Cancel};
    case YesNo: return {Yes, No};
    case RetryCancel: return {Retry, Cancel};
    default: return {Ok};
    }
}

int DefaultAnswerOf(int style)
{
    const std::vector<int> buttons = ButtonsOf(style);
    std::size_t index = 0;
    // DefaultButton3 is checked first, so a style with both bits set takes the third button. For
    // 291 only DefaultButton2 is set, so index 1 gives No.
    if (style & DefaultButton3) {
        index = 2;
    } else if (style & DefaultButton2) {
        index = 1;
    }
    // A default index beyond the set falls back to the first button. For example,
    // YesNo|DefaultButton3 answers Yes.
    return index < buttons.size() ? buttons[index] : buttons.front();
}

}  // namespace msg

QString ProgramTitle()
{
    return QStringLiteral("Korvelt-2020");
}

namespace {

QString TitleOrProgram(const QString& title)
{
    return title.isEmpty() ? ProgramTitle() : title;
}

QMessageBox::StandardButton ButtonFor(int code)
{
    switch (code) {
    case msg::Cancel: return QMessageBox::Cancel;
    case msg::Abort: return QMessageBox::Abort;
    case msg::Retry: return QMessageBox::Retry;
    case msg::Ignore: return QMessageBox::Ignore;
    case msg::Yes: return QMessageBox::Yes;
    case msg::No: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

int CodeFor(int button)
{
    switch (button) {
    case QMessageBox::Cancel: return msg::Cancel;
    case QMessageBox::Abort: return msg::Abort;
    case QMessageBox::Retry: return msg::Retry;
    case QMessageBox::Ignore: return msg::Ignore;
    case QMessageBox::Yes: return msg::Yes;
    case QMessageBox::No: return msg::No;
    default: return msg::Ok;
    }
}

QtDialogs& QtInstance()
{
    static QtDialogs instance;
    return instance;
}

// Null until SetDialogs installs an instance; Dialogs() then falls back to QtInstance().
DialogServices* g_current = nullptr;

// The next queued answer, or the fallback once the queue is empty.
template <typename T>
T Take(std::deque<T>& queue, T fallback)
{
    if (queue.empty()) {
        return fallback;
    }
    T answer = std::move(queue.front());
    queue.pop_front();
    return answer;
}

}  // namespace

void FitTitle(QMessageBox& box)
{
    // Title bars draw in a bold font with an icon and three buttons; room
    // for those is four title-bar heights.
    QFont bold = box.font();
    bold.setBold(true);
    const int bar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    // For example, a title 200 pixels wide in bold with a 24-pixel title bar needs 200 + 4·24 =
    // 296 pixels. A style reporting under 20 is counted as 20.
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 4 * std::max(bar, 20);
    // A zero-height spacer in a new bottom row spanning every column forces the grid, and so the
    // box, to at least that width. A box whose layout is not a grid is left as it is.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

void ScrollLongText(QMessageBox& box, const QString& text)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    if (grid == nullptr || label == nullptr || screen == nullptr)
        return;
    // Half the screen's height leaves the title bar, the buttons and the
    // window manager's panels room on the smallest screens.
    const int room = screen->availableGeometry().height() / 2;
    // For example, on a 1920×1040 available area, room is 520 and width is min(600, 1280) = 600.
    // The text is measured word-wrapped to that width.
    const int width = std::min(600, screen->availableGeometry().width() * 2 / 3);
    const QRect needed = QFontMetrics(label->font()).boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, text);
    if (needed.height() <= room)
        return;
    int row = 0, column = 0, rows = 1, columns = 1;
    // The plain-text pane takes the label's exact grid cell and span, so the icon and buttons keep
    // their places. The label is hidden and taken out of the layout but stays a child of the box.
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    label->hide();
    grid->removeWidget(label);
    auto* list = new QPlainTextEdit(&box);
    list->setObjectName("scrolledText");
    list->setPlainText(text);
    list->setReadOnly(true);
    list->setFixedSize(width, room);
    grid->addWidget(list, row, column, rows, columns);
}

namespace {

// The window a box blocks, and its owner to the window manager: the modal
// one, else the active one, else the program's window shown last that
// takes input. A box without one can open behind the windows, without the
// keyboard.
QWidget* BoxOwner()
{
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    if (QWidget* w = QApplication::activeWindow(); w != nullptr && w->isEnabled())
        return w;
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Walks the top-level list from its end and skips hidden, disabled and non-window widgets.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if ((*it)->isVisible() && (*it)->isEnabled() && (*it)->isWindow())
            return *it;
    return nullptr;
}

// Once shown, the box comes above the window it blocks and takes the
// keyboard; when it closes, that window comes back on top.
void RaiseWhenShown(QDialog& box, QWidget* owner)
{
    // A zero timer whose context is the box fires only once the box's own event loop runs, after
    // it is shown. The timer is dropped if the box is destroyed first.
    QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
    });
    // The owner is held through a QPointer, so an owner destroyed while the box was open is
    // skipped.
    QObject::connect(&box, &QDialog::finished, &box, [owner = QPointer<QWidget>(owner)] {
        if (owner && owner->isVisible()) {
            owner->raise();
            owner->activateWindow();
        }
    });
}

}  // namespace

int QtDialogs::messageBox(const QString& text, int style, const QString& title)
{
    QWidget* owner = BoxOwner();
    QMessageBox box(owner);
    RaiseWhenShown(box, owner);
    box.setWindowTitle(TitleOrProgram(title));
    box.setText(text);
    ScrollLongText(box, text);
    FitTitle(box);
    // Bits 0x70 select the icon, so Critical (16) through Information (64) each match exactly one
    // case.
    switch (style & 0x70) {
    case msg::Critical: box.setIcon(QMessageBox::Critical); break;
    case msg::Question: box.setIcon(QMessageBox::Question); break;
    case msg::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case msg::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    QMessageBox::StandardButtons buttons;
    const std::vector<int> codes = msg::ButtonsOf(style);
    for (int code : codes) {
        buttons |= ButtonFor(code);
    }
    box.setStandardButtons(buttons);
    box.setDefaultButton(ButtonFor(msg::DefaultAnswerOf(style)));
    // Esc answers Cancel where there is one, as the platform box does.
    const bool hasCancel = std::find(codes.begin(), codes.end(), msg::Cancel) != codes.end();
    // For example, OkOnly makes Esc answer Ok, and YesNoCancel makes it answer Cancel. YesNo and
    // AbortRetryIgnore get no escape button.
    if (hasCancel || codes.size() == 1) {
        box.setEscapeButton(ButtonFor(hasCancel ? msg::Cancel : codes.front()));
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // Closing the box without pressing a button answers Cancel when the set has one, otherwise the
    // default answer, the same rule the empty scripted queue follows.
    if (clicked == nullptr) {
        return hasCancel ? msg::Cancel : msg::DefaultAnswerOf(style);
    }
    return CodeFor(box.standardButton(clicked));
}

QString QtDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(BoxOwner(), TitleOrProgram(title),
                                               prompt, QLineEdit::Normal, defaultText, &ok);
    // An accepted empty entry and a cancelled box both return an empty QString, so callers cannot
    // tell them apart.
    return ok ? text : QString();
}

void QtDialogs::beep()
{
    QApplication::beep();
}

QString QtDialogs::chooseOpenFile(const QString& title, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(BoxOwner(), title, folder, filter);
}

QString QtDialogs::chooseSaveFile(const QString& title, const QString& startPath, const QString& filter)
{
    return QFileDialog::getSaveFileName(BoxOwner(), title, startPath, filter);
}

// The base class has no print dialog, so every services object that does not override this answers
// Cancel.
bool DialogServices::choosePrinter(QPrinter&, const QString&)
{
    return false;
}

bool QtDialogs::choosePrinter(QPrinter& printer, const QString& title)
{
    QPrintDialog dialog(&printer, BoxOwner());
    dialog.setWindowTitle(TitleOrProgram(title));
    return dialog.exec() == QDialog::Accepted;
}

std::vector<ShownBox> ScriptedDialogs::messages() const
{
    std::vector<ShownBox> out;
    for (const ShownBox& box : shown_) {
        if (box.kind == ShownBox::Kind::Message) {
            out.push_back(box);
        }
    }
    return out;
}

int ScriptedDialogs::beepCount() const
{
    int n = 0;
    for (const ShownBox& box : shown_) {
        n += box.kind == ShownBox::Kind::Beep ? 1 : 0;
    }
    return n;
}

void ScriptedDialogs::clear()
{
    answers_.clear();
    texts_.clear();
    files_.clear();
    prints_.clear();
    // Queues and history are emptied, but the modal_ setting stays as it was.
    shown_.clear();
}

int ScriptedDialogs::messageBox(const QString& text, int style, const QString& title)
{
    // The answer is taken before the box is recorded. An empty queue gives the style's default
    // answer, the same one Enter would give.
    const int answer = Take(answers_, msg::DefaultAnswerOf(style));
    ShownBox box;
    box.kind = ShownBox::Kind::Message;
    box.text = text;
    box.style = style;
    box.title = TitleOrProgram(title);
    box.answer = answer;
    shown_.push_back(box);
    // The box is already in shown_ when the modal window opens, so a hook run inside it can
    // inspect this box.
    if (modal_)
        ShowTestModalBox(box.title);
    return answer;
}

namespace {
std::function<void()>& WhileTestBoxShown()
{
    static std::function<void()> f;
    return f;
}
}  // namespace

void WhileNextTestBoxShown(std::function<void()> f)
{
    WhileTestBoxShown() = std::move(f);
}

void ShowTestModalBox(const QString& title)
{
    QWidget* owner = BoxOwner();
    QDialog shown(owner);
    RaiseWhenShown(shown, owner);
    shown.setWindowTitle(TitleOrProgram(title));
    QTimer::singleShot(0, &shown, [&shown] {
        // std::exchange empties the hook before calling it, so it runs in exactly one box, and a
        // hook that installs another waits for the next box.
        if (auto f = std::exchange(WhileTestBoxShown(), nullptr))
            f();
        shown.accept();
    });
    // exec() runs a nested event loop until the timer's accept() closes the window.
    shown.exec();
}

QString ScriptedDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    const QString answer = Take(texts_, defaultText);
    ShownBox box;
    box.kind = ShownBox::Kind::Input;
    box.text = prompt;
    box.title = TitleOrProgram(title);
    box.defaultText = defaultText;
    box.answerText = answer;
    shown_.push_back(box);
    return answer;
}

void ScriptedDialogs::beep()
{
    ShownBox box;
    box.kind = ShownBox::Kind::Beep;
    shown_.push_back(box);
}

QString ScriptedDialogs::chooseFile(ShownBox::Kind kind, const QString& title, const QString& start)
{
    const QString answer = Take(files_, QString());
    ShownBox box;
    box.kind = kind;
    box.text = title;
    box.title = title;
    box.defaultText = start;
    box.answerText = answer;
    shown_.push_back(box);
    return answer;
}

QString ScriptedDialogs::chooseOpenFile(const QString& title, const QString& folder, const QString&)
{
    return chooseFile(ShownBox::Kind::OpenFile, title, folder);
}

QString ScriptedDialogs::chooseSaveFile(const QString& title, const QString& startPath, const QString&)
{
    return chooseFile(ShownBox::Kind::SaveFile, title, startPath);
}

bool ScriptedDialogs::choosePrinter(QPrinter& printer, const QString& title)
{
    const QString answer = Take(prints_, QString());
    ShownBox box;
    box.kind = ShownBox::Kind::Print;
    box.text = title;
    box.title = TitleOrProgram(title);
    box.answerText = answer;
    shown_.push_back(box);
    // An empty queue and a queued empty path both give Cancel.
    if (answer.isEmpty())
        return false;
    // A confirmed print always goes to the queued file as PDF, so tests never reach a real printer
    // queue.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(answer);
    return true;
}

DialogServices& Dialogs()
{
    return g_current != nullptr ? *g_current : QtInstance();
}

DialogServices* SetDialogs(DialogServices* services)
{
    // previous is read through Dialogs(), so it is never null: the Qt instance when nothing was
    // installed. That lets DialogScope restore it unconditionally.
    DialogServices* previous = &Dialogs();
    g_current = services;
    return previous;
}

}  // namespace korvelt
