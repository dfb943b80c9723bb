#include "walker.h"

#include "gui/base/canvas.h"
#include "gui/base/clickable.h"
#include "gui/base/filepanel.h"
#include "gui/base/forms.h"
#include "gui/base/grid.h"
#include "gui/base/guardedapp.h"
#include "gui/base/launch.h"
#include "gui/base/testtemp.h"
#include "gui/mainwin/hooks.h"
#include "gui/mainwin/mainform.h"
#include "gui/mainwin/mainlink_main.h"
#include "gui/mainwin/mainmenu.h"
#include "gui/mainwin/regionmap.h"
#include "gui/mainwin/runsim.h"
#include "gui/mainwin/wiring.h"
#include "gui/project/channels.h"
#include "gui/project/globals.h"
#include "gui/project/projreader.h"
#include "gui/project/projwriter.h"
#include "gui/project/routines.h"
#include "gui/results/saveoutform.h"
#include "gui/sketch/sketchpicture.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace korvelt::walk {

namespace {

// ---------------------------------------------------------------- texts

// What the walk types into a box: numbers, edge numbers, garbage, nothing,
// a long text and text outside ASCII. None holds a path separator, so a
// typed name stays in the folder the dialog shows.
const std::vector<QString>& Texts()
{
    static const std::vector<QString> texts = {
        "12", "0", "1", "-5", "0.5", "99999", "1e30", "1.2.3", "5..", ".", "1 2", "", "abc", "Y", "n",
        QString::fromUtf8("caf\xc3\xa9 \xe6\x9d\xb1\xe4\xba\xac"), QString(300, QChar('7')), "walk"};
    return texts;
}

std::string Clean(QString s)
{
    s.replace('|', '/').replace('\n', ' ').replace('\r', ' ').replace('&', "");
    return s.left(40).toStdString();
}

std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(s);
    while (std::getline(in, item, sep))
        out.push_back(item);
    if (!s.empty() && s.back() == sep)
        out.emplace_back();
    return out;
}

std::string ClassOf(const QObject* o)
{
    // A window class without its own meta-object goes by its C++ name.
    std::string name = o->metaObject()->className() == std::string("korvelt::Form") ? typeid(*o).name()
                                                                                    : o->metaObject()->className();
    if (name.rfind("korvelt::", 0) == 0)
        name = name.substr(9);
    return name;
}

bool Inside(const QString& path, const fs::path& root)
{
    const QString r = QDir::cleanPath(QString::fromStdString(root.string()));
    const QString p = QDir::cleanPath(path);
    return p == r || p.startsWith(r + "/");
}

// Where two texts part, as a line of each.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    auto lineAt = [i](const std::string& s) {
        const std::size_t from = i == 0 ? 0 : s.rfind('\n', i - 1) + 1;
        return s.substr(from, std::min<std::size_t>(70, s.find_first_of("\r\n", from) - from));
    };
    return "line " + std::to_string(std::count(a.begin(), a.begin() + static_cast<long>(i), '\n') + 1) + ": \"" +
           lineAt(a) + "\" became \"" + lineAt(b) + "\"";
}

// ---------------------------------------------------------------- targets

struct Target {
    QObject* object = nullptr;
    QString label;
};

bool Usable(const QWidget* w, const QWidget* window)
{
    return w->window() == window && w->isVisibleTo(window) && w->isEnabled();
}

template <class W>
std::vector<Target> ChildrenOf(QWidget* window, std::function<bool(W*)> keep = {})
{
    std::vector<Target> out;
    for (W* w : window->findChildren<W*>())
        if (Usable(w, window) && (!keep || keep(w)))
            out.push_back({w, {}});
    return out;
}

void Leaves(QMenu* menu, std::vector<Target>& out)
{
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible() || !a->isEnabled())
            continue;
        if (a->menu())
            Leaves(a->menu(), out);
        else
            out.push_back({a, a->text()});
    }
}

// A file dialog whose lists have left the walk's folder: only its folder
// and drive lists and its close box stay usable, so nothing is written
// outside the walk's folder.
bool OutsideRoot(QWidget* window, const fs::path& root, QObject* target)
{
    for (FilePanel* p : window->findChildren<FilePanel*>())
        if (!Inside(p->folder(), root))
            return target != p->driveList() && target != p->folderList() && target != window;
    return false;
}

void Activate(QWidget* window)
{
    window->activateWindow();
    QApplication::processEvents();
}

QPoint Centre(const QWidget* w)
{
    return w->rect().center();
}

void SendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton b, Qt::MouseButtons held)
{
    QMouseEvent e(type, QPointF(p), QPointF(w->mapToGlobal(p)), b, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A control's caption, or for a picture the name a screen reader gives.
QString Named(const QString& caption, QObject* o)
{
    auto* w = static_cast<QWidget*>(o);
    return !caption.trimmed().isEmpty() ? caption : !w->accessibleName().isEmpty() ? w->accessibleName() : w->toolTip();
}

// Keys for each character, as a keyboard gives them; QTest knows ASCII only.
void TypeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(w, c.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

// ---------------------------------------------------------------- actions

using Finder = std::vector<Target> (*)(QWidget* window);
// Acts on the target; `arg` is the recorded choice when replaying, else
// empty. Returns the choice made.
using Actor = std::string (*)(Walker& w, QWidget* window, const Target& t, const std::string& arg);

struct ActionKind {
    const char* name;
    int weight;
    Finder find;
    Actor act;
    bool keepsDraft;  // always an edit inside the window, which its Cancel must undo; else unless its caption stores (Stores)
};

int Arg(Walker& w, const std::string& arg, std::size_t part, int n)
{
    const auto parts = Split(arg, ' ');
    if (part < parts.size() && !parts[part].empty())
        return std::atoi(parts[part].c_str());
    return w.pick(n);
}

const ActionKind kActions[] = {
    {"button", 30,
     [](QWidget* win) {
         // A menu bar's own buttons open a menu in a loop of its own; the
         // menu kind reaches the same items.
         auto out = ChildrenOf<QAbstractButton>(win, [](QAbstractButton* b) {
             auto* tool = qobject_cast<QToolButton*>(b);
             return !qobject_cast<QMenuBar*>(b->parentWidget()) && !(tool && tool->menu());
         });
         for (auto& t : out)
             t.label = Named(static_cast<QAbstractButton*>(t.object)->text(), t.object);
         return out;
     },
     [](Walker&, QWidget*, const Target& t, const std::string&) {
         // An option or check box takes clicks on its mark and caption only.
         auto* b = static_cast<QAbstractButton*>(t.object);
         const bool marked = qobject_cast<QRadioButton*>(b) || qobject_cast<QCheckBox*>(b);
         QTest::mouseClick(b, Qt::LeftButton, {}, marked ? QPoint(std::min(7, b->width() / 2), b->height() / 2) : Centre(b));
         return std::string();
     },
     false},
    {"label", 12,
     [](QWidget* win) {
         auto out = ChildrenOf<ClickLabel>(win);
         for (auto& t : out)
             t.label = Named(static_cast<ClickLabel*>(t.object)->text(), t.object);
         return out;
     },
     [](Walker&, QWidget*, const Target& t, const std::string&) {
         auto* l = static_cast<ClickLabel*>(t.object);
         QTest::mouseClick(l, Qt::LeftButton, {}, Centre(l));
         return std::string();
     },
     false},
    {"menu", 14,
     [](QWidget* win) {
         std::vector<Target> out;
         if (auto* bar = win->findChild<QMenuBar*>(); bar && Usable(bar, win))
             for (QAction* a : bar->actions())
                 if (a->menu() && a->isVisible() && a->isEnabled())
                     Leaves(a->menu(), out);
         return out;
     },
     [](Walker&, QWidget*, const Target& t, const std::string&) {
         static_cast<QAction*>(t.object)->trigger();
         return std::string();
     },
     false},
    {"pick", 16,
     [](QWidget* win) {
         std::vector<Target> out = ChildrenOf<QListWidget>(win, [](QListWidget* l) { return l->count() > 0; });
         for (auto& t : ChildrenOf<QComboBox>(win, [](QComboBox* c) { return c->count() > 0; }))
             out.push_back(t);
         for (auto& t : ChildrenOf<Grid>(win, [](Grid* g) { return g->rows() > 1 && g->cols() > 0; }))
             out.push_back(t);
         return out;
     },
     [](Walker& w, QWidget*, const Target& t, const std::string& arg) {
         const int twice = Arg(w, arg, 2, 4) == 0 ? 1 : 0;  // a double click one time in four
         if (auto* g = dynamic_cast<Grid*>(t.object)) {
             // Mostly a row that holds something, as a user picks a listed zone.
             std::vector<int> filled;
             for (int row = 1; row < g->rows(); ++row)
                 if (!g->text(row, 1).trimmed().isEmpty())
                     filled.push_back(row - 1);
             const bool listed = arg.empty() && !filled.empty() && w.pick(4) > 0;
             const int r = 1 + (listed ? filled[static_cast<std::size_t>(w.pick(static_cast<int>(filled.size())))]
                                       : Arg(w, arg, 0, g->rows() - 1));
             const int c = Arg(w, arg, 1, g->cols());
             twice ? g->doubleClickCell(r, c) : g->clickCell(r, c);
             return std::to_string(r - 1) + " " + std::to_string(c) + " " + (twice ? "0" : "1");
         }
         if (auto* l = dynamic_cast<QListWidget*>(t.object)) {
             const int r = Arg(w, arg, 0, l->count());
             if (r < l->count()) {
                 l->scrollToItem(l->item(r));
                 const QPoint p = l->visualItemRect(l->item(r)).center();
                 twice ? QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, p)
                       : QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, p);
             }
             return std::to_string(r) + " 0 " + (twice ? "0" : "1");
         }
         auto* c = static_cast<QComboBox*>(t.object);
         const int i = Arg(w, arg, 0, c->count());
         if (i < c->count()) {
             c->setCurrentIndex(i);
             emit c->activated(i);
             emit c->textActivated(c->itemText(i));
         }
         return std::to_string(i) + " 0 1";
     },
     true},
    {"type", 20,
     [](QWidget* win) {
         std::vector<Target> out = ChildrenOf<QLineEdit>(win, [](QLineEdit* e) { return !e->isReadOnly(); });
         for (auto& t : ChildrenOf<QPlainTextEdit>(win, [](QPlainTextEdit* e) { return !e->isReadOnly(); }))
             out.push_back(t);
         return out;
     },
     [](Walker& w, QWidget*, const Target& t, const std::string& arg) {
         const int i = Arg(w, arg, 0, static_cast<int>(Texts().size()));
         const bool append = Arg(w, arg, 1, 4) == 0;
         auto* widget = static_cast<QWidget*>(t.object);
         QTest::mouseClick(widget, Qt::LeftButton, {}, Centre(widget));
         if (!append) {
             if (auto* e = dynamic_cast<QLineEdit*>(widget))
                 e->selectAll();
             else
                 static_cast<QPlainTextEdit*>(widget)->selectAll();
             QTest::keyClick(widget, Qt::Key_Backspace);
         }
         TypeText(widget, Texts().at(static_cast<std::size_t>(i) % Texts().size()));
         return std::to_string(i) + (append ? " 0" : " 1");
     },
     true},
    {"key", 10, [](QWidget* win) { return std::vector<Target>{{win, {}}}; },
     [](Walker& w, QWidget* win, const Target&, const std::string& arg) {
         static const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab,  Qt::Key_Up,
                                        Qt::Key_Down,   Qt::Key_Left,   Qt::Key_Right};
         const int k = Arg(w, arg, 0, 7) % 7;
         QWidget* focus = QApplication::focusWidget();
         QTest::keyClick(focus && focus->window() == win ? focus : win, keys[k]);
         return std::to_string(k);
     },
     true},
    {"close", 8, [](QWidget* win) { return std::vector<Target>{{win, {}}}; },
     [](Walker&, QWidget* win, const Target&, const std::string&) {
         win->close();
         return std::string();
     },
     false},
    {"canvas", 14,
     [](QWidget* win) {
         std::vector<Target> out;
         for (QWidget* c : win->findChildren<QWidget*>())
             if ((dynamic_cast<SketchCanvas*>(c) || dynamic_cast<StationMap*>(c) || dynamic_cast<CanvasWidget*>(c)) &&
                 Usable(c, win))
                 out.push_back({c, {}});
         return out;
     },
     [](Walker& w, QWidget*, const Target& t, const std::string& arg) {
         auto* c = static_cast<QWidget*>(t.object);
         const int mode = Arg(w, arg, 0, 3);  // 0 click, 1 drag, 2 right click
         const int W = std::max(1, c->width()), H = std::max(1, c->height());
         const QPoint a(Arg(w, arg, 1, W), Arg(w, arg, 2, H)), b(Arg(w, arg, 3, W), Arg(w, arg, 4, H));
         const Qt::MouseButton button = mode == 2 ? Qt::RightButton : Qt::LeftButton;
         SendMouse(c, QEvent::MouseButtonPress, a, button, button);
         if (mode == 1)
             SendMouse(c, QEvent::MouseMove, b, Qt::NoButton, button);
         SendMouse(c, QEvent::MouseButtonRelease, mode == 1 ? b : a, button, Qt::NoButton);
         return std::to_string(mode) + " " + std::to_string(a.x()) + " " + std::to_string(a.y()) + " " +
                std::to_string(b.x()) + " " + std::to_string(b.y());
     },
     true},
    {"scroll", 4,
     [](QWidget* win) {
         // Sliders that are inputs, not the scroll bars of a list or area.
         return ChildrenOf<QAbstractSlider>(win, [](QAbstractSlider* s) {
             for (QWidget* p = s->parentWidget(); p; p = p->parentWidget())
                 if (auto* area = qobject_cast<QAbstractScrollArea*>(p))
                     if (static_cast<QAbstractSlider*>(area->horizontalScrollBar()) == s ||
                         static_cast<QAbstractSlider*>(area->verticalScrollBar()) == s)
                         return false;
             return true;
         });
     },
     [](Walker& w, QWidget*, const Target& t, const std::string& arg) {
         auto* s = static_cast<QAbstractSlider*>(t.object);
         const int v = s->minimum() + Arg(w, arg, 0, s->maximum() - s->minimum() + 1);
         s->setValue(v);
         return std::to_string(v - s->minimum());
     },
     true},
};

const ActionKind* KindNamed(const std::string& name)
{
    for (const ActionKind& k : kActions)
        if (name == k.name)
            return &k;
    return nullptr;
}

// The windows a user can act on: shown, enabled windows of the program.
std::vector<QWidget*> UsableWindows()
{
    std::vector<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<Form*>(w) && w->isVisible() && w->isEnabled())
            out.push_back(w);
    return out;
}

std::vector<Target> TargetsOf(const ActionKind& k, QWidget* window, const fs::path& root)
{
    std::vector<Target> out;
    for (const Target& t : k.find(window))
        if (!OutsideRoot(window, root, t.object))
            out.push_back(t);
    return out;
}

// ---------------------------------------------------------------- dying

// The steps so far, kept as one text that a crash, a sanitizer report or a
// hang can print without allocating.
std::string& DeathText()
{
    static std::string text;
    return text;
}

void PrintDeathText()
{
    const std::string& t = DeathText();
    [[maybe_unused]] auto n = write(2, t.data(), t.size());
}

void OnHang(int)
{
    static const char head[] = "\nwalk: a step did not end in time\n";
    [[maybe_unused]] auto n = write(2, head, sizeof head - 1);
    PrintDeathText();
    _exit(3);
}

[[maybe_unused]] void OnDeath()
{
    PrintDeathText();
}

[[maybe_unused]] void OnCrash(int signal)
{
    PrintDeathText();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

int StepSeconds()
{
    const char* v = std::getenv("KORVELT_WALK_STEP_SECONDS");
    return v && *v ? std::atoi(v) : 300;
}

}  // namespace

// ---------------------------------------------------------------- dialogs

int RandomDialogs::next(char kind, int n, int fallback)
{
    if (walker_.replaying()) {
        if (!script.empty() && !script.front().empty() && script.front()[0] == kind) {
            const int v = std::atoi(script.front().c_str() + 1);
            script.pop_front();
            answers.push_back(kind + std::to_string(v));
            return v;
        }
        answers.push_back(kind + std::to_string(fallback));
        return fallback;
    }
    const int v = walker_.pick(n);
    answers.push_back(kind + std::to_string(v));
    return v;
}

int RandomDialogs::messageBox(const QString& text, int style, const QString&)
{
    const std::vector<int> buttons = msg::ButtonsOf(style);
    const int def = msg::DefaultAnswerOf(style);
    int fallback = 0;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i] == def)
            fallback = static_cast<int>(i);
    const int answer = buttons.at(static_cast<std::size_t>(next('m', static_cast<int>(buttons.size()), fallback)) %
                                  buttons.size());
    boxes.push_back(text);
    if (buttons.size() > 1 && (answer == msg::Yes || answer == msg::Ok || answer == msg::Retry))
        questionAnsweredYes = true;
    return answer;
}

QString RandomDialogs::inputBox(const QString&, const QString&, const QString& defaultText)
{
    const int n = static_cast<int>(Texts().size());
    const int i = next('i', n + 1, n);
    return i >= n ? defaultText : Texts().at(static_cast<std::size_t>(i));
}

QString RandomDialogs::chooseOpenFile(const QString&, const QString& folder, const QString& filter)
{
    // Cancel, or a file of the offered kind in the offered folder when that
    // lies in the walk's folder.
    QStringList names;
    if (Inside(folder, walker_.root())) {
        const QString patterns = filter.section('(', 1).section(')', 0, 0);
        names = QDir(folder).entryList(patterns.split(' ', Qt::SkipEmptyParts), QDir::Files, QDir::Name);
    }
    const int i = next('f', static_cast<int>(names.size()) + 1, 0);
    return i == 0 || i > names.size() ? QString() : QDir(folder).filePath(names.at(i - 1));
}

QString RandomDialogs::chooseSaveFile(const QString&, const QString&, const QString& filter)
{
    const int i = next('s', 3, 0);
    if (i == 0)
        return {};
    const QString ext = filter.section("(*", 1).section(')', 0, 0).section(' ', 0, 0);
    return QString::fromStdString((walker_.root() / "home").string()) + "/walk" + QString::number(i) + ext;
}

bool RandomDialogs::choosePrinter(QPrinter& printer, const QString&)
{
    if (next('p', 3, 0) != 1)
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((walker_.root() / "home" / "print.pdf").string()));
    return true;
}

// ---------------------------------------------------------------- round trip

std::string RoundTripProblem(const fs::path& file, const fs::path& scratchApp)
{
    class NoView : public ProjectReadView {} none;
    test::AppDirOverride app(scratchApp);
    SetProjectReadView(&none);
    ProjectGlobals read = Globals();
    std::string problem;
    try {
        OpenChannel(1, file, ChannelMode::Input);
        const ProjectReadResult r = ReadProject(read);
        if (!r.ok) {
            problem = "Open refuses it: " + r.message;
        } else {
            const fs::path again = scratchApp / "again.inp";
            WriteProjectFile(read, again, read.UnitsFlag);
            const std::string a = test::TempDir::read(file), b = test::TempDir::read(again);
            // A file saved in the other units is laid out by a converting
            // writer, whose labels and blanks differ in a few lines from the
            // writer of the project's own units (the reader takes both):
            // only the values from column 11 on, blank runs as one, count.
            auto values = [](const std::string& t) {
                std::string out;
                std::istringstream in(t);
                for (std::string line; std::getline(in, line);) {
                    line = line.size() > 10 ? line.substr(10) : std::string();
                    std::istringstream words(line);
                    for (std::string w; words >> w;)
                        out += w + ' ';
                    out += '\n';
                }
                return out;
            };
            if (values(a) != values(b))
                problem = "saved again it differs from " + FirstDifference(a, b);
        }
    } catch (const std::exception& e) {
        problem = std::string("reading it back failed: ") + e.what();
    }
    CloseAllChannels();
    RegisterMainWindowLink();
    return problem;
}

// ---------------------------------------------------------------- walker

Walker::Walker() : dialogs_(*this)
{
    root_ = test::TempDir().path();  // a fresh name; the folder is made below
    root_ += "-walk";
    fs::create_directories(root_ / "home");
    fs::create_directories(root_ / "scratch");
    fs::copy(KORVELT_DATA_DIR, root_ / "scratch", fs::copy_options::recursive);
    fs::create_directories(root_ / "scratch" / "temp");
    // The file dialogs' home drive is the walk's own folder; a browser or a
    // spreadsheet program is never started.
    setenv("HOME", (root_ / "home").c_str(), 1);
    std::ofstream(root_ / "settings.ini") << "[Launch]\nBrowser=/bin/true\n";
    UseSettingsFile(root_ / "settings.ini");
    // Opening an hourly table in the spreadsheet program leaves this
    // program, as Exit does: the walk goes on from a fresh start.
    SetSpreadsheetLauncher([this](const fs::path&, const std::string&, const fs::path&) {
        ended_ = true;
        return true;
    });
    SetFileErrorReporter([](const FileError& e) { ReportFileError(e); });
    dialogScope_ = std::make_unique<DialogScope>(dialogs_);
    // The offscreen platform's notes on every window shown say nothing here.
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (!text.startsWith("This plugin does not support") && previous)
            previous(type, context, text);
    });
    std::signal(SIGALRM, OnHang);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(OnDeath);
#else
    std::signal(SIGSEGV, OnCrash);
    std::signal(SIGABRT, OnCrash);
#endif
}

Walker::~Walker()
{
    alarm(0);
    endSession();
    dialogScope_.reset();
    SetSpreadsheetLauncher({});
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void Walker::endSession()
{
    FormRegistry::unloadAll();
    UnregisterMainWindowLink();
    CloseAllChannels();
    Hooks() = MainwinHooks{};
    globals_.reset();
    snapshots_.clear();
    shownOrder_.clear();
    if (!app_.empty()) {
        std::error_code ec;
        fs::remove_all(app_, ec);
    }
}

void Walker::freshStart()
{
    endSession();
    ++restarts_;
    app_ = root_ / ("app" + std::to_string(restarts_));
    fs::copy(KORVELT_DATA_DIR, app_, fs::copy_options::recursive);
    fs::create_directories(app_ / "temp");
    fs::copy_file(fs::path(KORVELT_APP_DIR_BUILT) / "tavo", app_ / "tavo", fs::copy_options::overwrite_existing);
    setenv("KORVELT_APPDIR", app_.c_str(), 1);
    globals_ = std::make_unique<ScopedGlobals>();
    WireMainwinHooks();
    Hooks().endProgram = [this] { ended_ = true; };
    SaveOutputHooks().endProgram = [this] { ended_ = true; };
    ended_ = false;
    dialogs_.script.clear();
    form<mainform>().show();
    settle();
    saved_.clear();
    for (const auto& e : fs::recursive_directory_iterator(root_))
        if (e.path().extension() == ".inp")
            saved_[e.path()] = test::TempDir::read(e.path());
}

void Walker::settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

std::string Walker::projectBytes()
{
    const fs::path p = root_ / "scratch" / "snapshot.inp";
    try {
        WriteProjectFile(Globals(), p, Globals().UnitsFlag);
    } catch (const std::exception& e) {
        return std::string("<no save: ") + e.what() + ">";
    }
    return test::TempDir::read(p);
}

bool Walker::randomStep()
{
    std::vector<QWidget*> windows = UsableWindows();
    if (windows.empty())
        return false;
    // Mostly the window shown last, as a user goes on in the window just
    // opened; sometimes any other.
    for (QWidget* w : windows)
        if (std::find(shownOrder_.begin(), shownOrder_.end(), w) == shownOrder_.end())
            shownOrder_.push_back(w);
    std::erase_if(shownOrder_, [&windows](const QPointer<QWidget>& w) {
        return !w || std::find(windows.begin(), windows.end(), w.data()) == windows.end();
    });
    QWidget* window = pick(2) > 0 ? shownOrder_.back().data()
                                  : windows[static_cast<std::size_t>(pick(static_cast<int>(windows.size())))];
    Activate(window);
    // Kinds among those the window offers, weighted by the kind and by how
    // many targets it has there (up to five), so that a window's one button
    // does not take all the clicks.
    std::vector<std::pair<int, std::vector<Target>>> offered;
    int total = 0;
    for (const ActionKind& k : kActions) {
        auto targets = TargetsOf(k, window, root_);
        if (!targets.empty()) {
            const int weight = k.weight * std::min<int>(5, static_cast<int>(targets.size()));
            offered.emplace_back(weight, std::move(targets));
            total += weight;
        } else {
            offered.emplace_back(0, std::move(targets));
        }
    }
    int r = pick(total);
    std::size_t i = 0;
    while (r >= offered[i].first) {
        r -= offered[i].first;
        ++i;
    }
    const ActionKind& kind = kActions[i];
    const auto& targets = offered[i].second;
    const int index = pick(static_cast<int>(targets.size()));
    const Target& t = targets[static_cast<std::size_t>(index)];
    const std::string cls = ClassOf(window), label = Clean(t.label);
    dialogs_.answers.clear();
    dialogs_.boxes.clear();
    dialogs_.questionAnsweredYes = false;
    std::string arg;
    try {
        arg = kind.act(*this, window, t, {});
    } catch (...) {
        ReportEscapedException(std::current_exception());
    }
    std::string answers;
    for (const auto& a : dialogs_.answers)
        answers += (answers.empty() ? "" : ",") + a;
    afterStep(cls + "|" + kind.name + "|" + std::to_string(index) + "|" + label + "|" + arg + "|" + answers, window);
    return true;
}

bool Walker::replayStep(const std::string& line)
{
    const auto f = Split(line, '|');
    const ActionKind* kind = f.size() >= 6 ? KindNamed(f[1]) : nullptr;
    if (!kind)
        return false;
    QWidget* window = nullptr;
    for (QWidget* w : UsableWindows())
        if (ClassOf(w) == f[0])
            window = w;
    if (!window)
        return false;
    Activate(window);
    const auto targets = TargetsOf(*kind, window, root_);
    std::size_t index = static_cast<std::size_t>(std::atoi(f[2].c_str()));
    // A target that has moved in its window's list is found by its label.
    if (index >= targets.size() || (!f[3].empty() && Clean(targets[index].label) != f[3]))
        for (index = 0; index < targets.size() && Clean(targets[index].label) != f[3];)
            ++index;
    if (index >= targets.size())
        return false;
    dialogs_.answers.clear();
    dialogs_.boxes.clear();
    dialogs_.questionAnsweredYes = false;
    dialogs_.script.clear();
    for (const auto& a : Split(f[5], ','))
        if (!a.empty())
            dialogs_.script.push_back(a);
    try {
        kind->act(*this, window, targets[index], f[4]);
    } catch (...) {
        ReportEscapedException(std::current_exception());
    }
    afterStep(line, window);
    return true;
}

// ---------------------------------------------------------------- invariants

namespace {

fs::path EngineFile(const fs::path& folder, const std::string& name)
{
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (QString::fromStdString(e.path().filename().string()).compare(QString::fromStdString(name),
                                                                        Qt::CaseInsensitive) == 0)
            return e.path();
    return {};
}

}  // namespace

struct Checks {
    static std::string windowToGoOn(Walker&)
    {
        if (!UsableWindows().empty())
            return {};
        std::string shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<Form*>(w) && w->isVisible())
                shown += " " + ClassOf(w) + " (disabled)";
        return "no shown, enabled window;" + (shown.empty() ? std::string(" none shown") : shown);
    }

    static std::string savesReadBack(Walker& w)
    {
        std::string problems;
        for (const auto& e : fs::recursive_directory_iterator(w.root_)) {
            const fs::path& p = e.path();
            if (p.extension() != ".inp" || Inside(QString::fromStdString(p.string()),
                                                  w.root_ / "scratch") ||
                Inside(QString::fromStdString(p.string()), w.app_ / "temp"))
                continue;
            std::string bytes = test::TempDir::read(p);
            auto& seen = w.saved_[p];
            if (bytes == seen)
                continue;
            seen = std::move(bytes);
            if (const std::string why = RoundTripProblem(p, w.root_ / "scratch"); !why.empty())
                problems += p.filename().string() + ": " + why + "; ";
        }
        return problems;
    }

    static std::string cancelKeepsProject(Walker& w)
    {
        if (w.cancelBefore_ == w.cancelAfter_)
            return {};
        return "the project differs from a save made before the window opened, from " +
               FirstDifference(w.cancelBefore_, w.cancelAfter_);
    }

    static std::string runOutcome(Walker& w)
    {
        const runsim* r = loadedForm<runsim>();
        if (!r || !r->Command3->isEnabled())
            return {};
        if (!r->lastRun().ok())
            return "Review Results is offered after a run that did not complete (" + r->lastRun().error + ")";
        for (const char* report : {"Monitor.txt", "Sim$.out"})
            if (EngineFile(w.app_ / "temp", report).empty())
                return std::string("Review Results is offered without the engine's ") + report;
        return {};
    }

    static std::string noFileLeftOpen(Walker&)
    {
        std::string open;
        for (int n = kFirstChannel; n <= kLastChannel; ++n)
            if (ChannelIsOpen(n))
                open += " " + std::to_string(n) + " (" + ChannelPath(n).filename().string() + ")";
        return open.empty() ? std::string() : "channels left open:" + open;
    }
};

namespace {

struct Invariant {
    const char* name;
    std::string (*check)(Walker&);
    bool afterProgramEnd;  // also checked after a step that ended the program
};

const Invariant kInvariants[] = {
    {"a window to go on from", Checks::windowToGoOn, false},
    {"every save reads back and saves again the same", Checks::savesReadBack, true},
    {"Cancel or the close box keeps the project", Checks::cancelKeepsProject, false},
    {"a completed run has its reports", Checks::runOutcome, false},
    {"no file left open between steps", Checks::noFileLeftOpen, true},
};

// Faults that other work is mending now: a breach that matches one is
// counted and the walk goes on from a fresh start. Each entry is temporary
// and goes when its mend has landed.
struct KnownFault {
    const char* name;
    const char* invariant;
    // The last step's line and the breach's detail.
    bool (*matches)(const std::string& step, const std::string& detail);
};

// Breaches tolerated by name: each entry names the invariant it breaks and
// how to tell its breach.
const std::vector<KnownFault> kKnownFaults = {
    // Not a fault: a building-type pick confirmed by Yes applies the type's
    // defaults to the project at once (every zone, the economics, the
    // profiles), and Project Information's Cancel takes back its boxes only.
    {"building-type-pick-applies-at-once", "Cancel or the close box keeps the project",
     [](const std::string& step, const std::string& detail) {
         return step.rfind("projectinfo|", 0) == 0 && detail.find("from line 2: \"Bld. Type") != std::string::npos;
     }},
};

}  // namespace

namespace {

// A command that may store by design, whatever window it is in.
bool Stores(const std::string& caption)
{
    const QString c = QString::fromStdString(caption).trimmed();
    for (const char* word : {"Save", "Update", "Delete", "Convert", "Execute", "Run", "Exit", "Retrieve"})
        if (c.contains(word, Qt::CaseInsensitive))
            return true;
    return c.startsWith("OK", Qt::CaseInsensitive) || c.isEmpty();
}

}  // namespace

void Walker::afterStep(const std::string& line, const void* acted)
{
    settle();
    log_.push_back(line);
    DeathText() += "  " + line + "\n";
    const auto f = Split(line, '|');
    const ActionKind* kind = KindNamed(f.at(1));
    const bool cancel = f[1] == "close" || (f[1] == "key" && f[4] == "1") ||
                        (f[1] == "button" && QString::fromStdString(f[3]).contains("Cancel", Qt::CaseInsensitive));
    cancelBefore_.clear();
    cancelAfter_.clear();
    for (Snapshot& s : snapshots_) {
        if (s.id != acted) {
            s.valid = false;
            continue;
        }
        const bool gone = !s.window || !s.window->isVisible();
        if (cancel && gone && s.valid && !dialogs_.questionAnsweredYes && !ended_) {
            cancelBefore_ = s.project;
            cancelAfter_ = projectBytes();
        }
        s.valid = s.valid && (kind->keepsDraft || !Stores(f[3]));
    }
    std::erase_if(snapshots_, [](const Snapshot& s) { return !s.window || !s.window->isVisible(); });
    if (ended_ || !isLoaded<mainmenu>())
        return;
    std::string now;
    for (QWidget* w : UsableWindows()) {
        if (dynamic_cast<mainmenu*>(w) || dynamic_cast<mainform*>(w))
            continue;
        if (std::any_of(snapshots_.begin(), snapshots_.end(), [w](const Snapshot& s) { return s.id == w; }))
            continue;
        if (now.empty())
            now = projectBytes();
        snapshots_.push_back({w, w, now, true});
    }
}

std::vector<Breach> Walker::check()
{
    std::vector<Breach> out;
    for (const Invariant& inv : kInvariants)
        if (!ended_ || inv.afterProgramEnd)
            if (std::string detail = inv.check(*this); !detail.empty())
                out.push_back({inv.name, detail});
    return out;
}

bool Walker::tolerate(const Breach& b)
{
    for (const KnownFault& k : kKnownFaults)
        if (b.invariant == k.invariant && k.matches(log_.empty() ? std::string() : log_.back(), b.detail)) {
            ++tolerated_[k.name];
            return true;
        }
    return false;
}

std::vector<Breach> Walker::walk(unsigned seed, int steps)
{
    rng_.seed(seed);
    replaying_ = false;
    log_.clear();
    DeathText() = "walk: seed " + std::to_string(seed) + ", steps so far:\n";
    freshStart();
    for (int i = 0; i < steps; ++i) {
        alarm(static_cast<unsigned>(StepSeconds()));
        const bool acted = randomStep();
        alarm(0);
        std::vector<Breach> broken = acted ? check() : std::vector<Breach>{{"a window to go on from", "no window"}};
        const std::size_t all = broken.size();
        std::erase_if(broken, [this](const Breach& b) { return tolerate(b); });
        if (!broken.empty())
            return broken;
        const bool restart = ended_ || all > 0;
        if (restart) {
            log_.push_back("(fresh start)");
            DeathText() += "  (fresh start)\n";
            freshStart();
        }
    }
    return {};
}

std::vector<Breach> Walker::replay(const std::vector<std::string>& steps)
{
    replaying_ = true;
    log_.clear();
    DeathText() = "walk replay, steps so far:\n";
    freshStart();
    for (const std::string& line : steps) {
        if (line == "(fresh start)") {
            freshStart();
            continue;
        }
        alarm(static_cast<unsigned>(StepSeconds()));
        QElapsedTimer clock;
        clock.start();
        const bool acted = replayStep(line);
        alarm(0);
        if (std::getenv("KORVELT_WALK_VERBOSE"))
        {
            std::fprintf(stderr, "%6lld ms %s%s\n", static_cast<long long>(clock.elapsed()), acted ? "" : "(not offered) ",
                         line.c_str());
            for (const QString& box : dialogs_.boxes)
                std::fprintf(stderr, "          box: %s\n", box.left(150).toUtf8().constData());
        }
        if (!acted) {
            log_.push_back("(not offered) " + line);
            continue;
        }
        if (std::vector<Breach> broken = check(); !broken.empty())
            return broken;
        if (ended_)
            freshStart();
    }
    return {};
}

std::string Walker::report(const Breach& b) const
{
    std::string out = "broken: " + b.invariant + ": " + b.detail + "\nafter " + std::to_string(log_.size()) +
                      " steps:\n";
    for (const auto& l : log_)
        out += "  " + l + "\n";
    return out;
}

}  // namespace korvelt::walk
