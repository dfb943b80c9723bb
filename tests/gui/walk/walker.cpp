#include "walker.h"

#include "knownfaults.h"

#include "common/firstdifference.h"
#include "common/unitrounding.h"
#include "common/unitslist.h"

#include <cmath>
#include <optional>
#include <utility>

#include "gui/base/canvas.h"
#include "gui/base/clickable.h"
#include "gui/base/filepanel.h"
#include "gui/base/forms.h"
#include "gui/base/grid.h"
#include "gui/base/guardedapp.h"
#include "gui/base/launch.h"
#include "gui/base/testtemp.h"
#include "gui/base/textboxes.h"
#include "gui/base/textbytes.h"
#include "gui/base/transaction.h"
#include "gui/mainwin/hooks.h"
#include "gui/mainwin/mainform.h"
#include "gui/mainwin/mainlink_main.h"
#include "gui/mainwin/mainmenu.h"
#include "gui/mainwin/regionmap.h"
#include "gui/mainwin/buildingtype_rules.h"
#include "gui/mainwin/projectinfo.h"
#include "gui/mainwin/projectinfo_rules.h"
#include "gui/mainwin/startupdata.h"
#include "gui/mainwin/runsim.h"
#include "gui/mainwin/savedialog.h"
#include "gui/mainwin/selectweth.h"
#include "gui/zones/sizers_rules.h"
#include "gui/zones/zonedraft.h"
#include "gui/zones/zoneform.h"
#include "gui/mainwin/wiring.h"
#include "gui/project/whoset.h"
#include "gui/project/channels.h"
#include "gui/project/enginecheck.h"
#include "gui/project/globals.h"
#include "gui/project/buildingtypes.h"
#include "gui/project/projectdialogs.h"
#include "gui/project/indices.h"
#include "gui/project/projectfile.h"
#include "gui/project/projreader.h"
#include "gui/project/projwriter.h"
#include "gui/project/routines.h"
#include "gui/project/sketchfiles.h"
#include "gui/project/textconv.h"
#include "gui/project/weatherrec.h"
#include "gui/results/saveoutform.h"
#include "gui/sketch/conversion.h"
#include "gui/sketch/drawform.h"
#include "gui/sketch/sketchpicture.h"
#include "gui/sketch/winareasel.h"
#include "gui/base/leavecheck.h"
#include "common/userclick.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QToolButton>

#include <algorithm>
#include <csignal>
#include <cxxabi.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>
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

// Plain numbers a box takes, typed as often as the texts above: the number
// it shows moved a little, in its own decimals and about its width (a box
// that shows no number gets a small whole one). Picked by index past
// Texts(); the same box shows the same number on a replay.
// KORVELT_WALK_PLAIN_NUMBERS=0 leaves them out: the walk types only the
// texts above and takes the steps it took before there were plain numbers.
int PlainNumbers()
{
    const char* v = std::getenv("KORVELT_WALK_PLAIN_NUMBERS");
    return v && *v == '0' ? 0 : 12;
}

QString PlainNumber(const QString& shown, int k)
{
    static const char* const small[] = {"2", "10", "25", "40"};
    bool ok = false;
    const QString t = shown.trimmed();
    const double x = t.toDouble(&ok);
    if (!ok || t.isEmpty() || !std::isfinite(x))
        return small[k % 4];
    const int dot = static_cast<int>(t.indexOf('.'));
    const int decimals = dot < 0 ? 0 : static_cast<int>(t.size()) - dot - 1;
    const double unit = std::pow(10.0, -decimals);
    const double moved[] = {x + unit, x - unit, x * 1.1, x * 0.9};
    double v = moved[k % 4];
    if (v < 0 && x >= 0)
        v = x + 2 * unit;
    return QString::number(v, 'f', std::min(decimals, 3));
}

// The text typed for index i into a box that shows `shown`.
QString TypedText(int i, const QString& shown)
{
    const int n = static_cast<int>(Texts().size());
    return i < n ? Texts().at(static_cast<std::size_t>(i)) : PlainNumber(shown, i - n);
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

// A window's class as its source names it, for the coverage count.
std::string PrettyName(const QObject* o)
{
    int status = 0;
    char* d = abi::__cxa_demangle(typeid(*o).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && d ? d : typeid(*o).name();
    std::free(d);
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

// The plan rows of a level file (or of the project's matrix), each ended by '/'.
std::string PlanRows(const std::string& text)
{
    std::string rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty() && line.find_first_not_of("0123456789ABCDEFGHIJKLMNOP") == std::string::npos)
            rows += line + "/";
    }
    return rows;
}

// A plan kept as one text, its rows ended by '/', as lines.
std::string AsRows(std::string plan)
{
    std::replace(plan.begin(), plan.end(), '/', '\n');
    return plan;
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
         // Items of the menus, and commands that sit on the bar itself.
         if (auto* bar = win->findChild<QMenuBar*>(); bar && Usable(bar, win))
             for (QAction* a : bar->actions()) {
                 if (!a->isVisible() || !a->isEnabled() || a->isSeparator())
                     continue;
                 if (a->menu())
                     Leaves(a->menu(), out);
                 else
                     out.push_back({a, a->text()});
             }
         return out;
     },
     [](Walker&, QWidget* win, const Target& t, const std::string&) {
         // As a click on the item would: an input event of the window whose
         // menu it is, so that a window it opens knows where it was opened.
         const auto* form = dynamic_cast<const Form*>(win);
         std::optional<Transaction::InputEvent> input;
         if (form != nullptr)
             input.emplace(form);
         const QPointer<QWidget> still(win);
         static_cast<QAction*>(t.object)->trigger();
         if (input && still)
             input->done();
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
         // A read-only box whose click opens its dialog is reached as a user
         // reaches it.
         std::vector<Target> out =
             ChildrenOf<QLineEdit>(win, [](QLineEdit* e) { return !e->isReadOnly() || IsDialogBox(e); });
         for (auto& t : ChildrenOf<QPlainTextEdit>(win, [](QPlainTextEdit* e) { return !e->isReadOnly(); }))
             out.push_back(t);
         // A grid takes typed keys into its current cell (the zone list's
         // Zone No.), which a click picks first.
         for (auto& t : ChildrenOf<Grid>(win, [](Grid* g) { return g->rows() > 1 && g->cols() > 0; }))
             out.push_back(t);
         return out;
     },
     [](Walker& w, QWidget*, const Target& t, const std::string& arg) {
         const int i = Arg(w, arg, 0, static_cast<int>(Texts().size()) + PlainNumbers()) %
                       (static_cast<int>(Texts().size()) + PlainNumbers());
         // A plain number replaces what the box holds.
         const bool append = Arg(w, arg, 1, 4) == 0 && i < static_cast<int>(Texts().size());
         auto* widget = static_cast<QWidget*>(t.object);
         if (auto* g = dynamic_cast<Grid*>(t.object)) {
             const int r = 1 + Arg(w, arg, 2, std::min(g->rows() - 1, 12)), c = Arg(w, arg, 3, g->cols());
             g->clickCell(r, c);
             TypeText(g, TypedText(i, g->text(r, c)));
             QTest::keyClick(g, Qt::Key_Return);
             return std::to_string(i) + " 0 " + std::to_string(r - 1) + " " + std::to_string(c);
         }
         QString shown;
         if (auto* e = dynamic_cast<QLineEdit*>(widget))
             shown = e->text();
         QTest::mouseClick(widget, Qt::LeftButton, {}, Centre(widget));
         if (!append) {
             if (auto* e = dynamic_cast<QLineEdit*>(widget))
                 e->selectAll();
             else
                 static_cast<QPlainTextEdit*>(widget)->selectAll();
             QTest::keyClick(widget, Qt::Key_Backspace);
         }
         w.noteTyped(widget);
         TypeText(widget, TypedText(i, shown));
         return std::to_string(i) + (append ? " 0" : " 1");
     },
     true},
    // A typing in a box whose leaving may ask something (a factor below
    // the code's minimum, a refused one), ended by a click straight on a
    // button or a clickable label of the window.
    {"leave", 4,
     [](QWidget* win) {
         std::vector<Target> out;
         if (BoxesJudgedWhenLeft(win).empty())
             return out;
         out = ChildrenOf<QAbstractButton>(win, [](QAbstractButton* b) {
             return qobject_cast<QPushButton*>(b) != nullptr && !qobject_cast<QMenuBar*>(b->parentWidget());
         });
         for (auto& t : out)
             t.label = Named(static_cast<QAbstractButton*>(t.object)->text(), t.object);
         for (auto& t : ChildrenOf<ClickLabel>(win)) {
             t.label = Named(static_cast<ClickLabel*>(t.object)->text(), t.object);
             out.push_back(t);
         }
         return out;
     },
     [](Walker& w, QWidget* win, const Target& t, const std::string& arg) {
         static const char* const kTexts[] = {".2", ".1", "1.5", "-.3", ".6", "1,5"};
         const std::vector<QLineEdit*> boxes = BoxesJudgedWhenLeft(win);
         const int b = Arg(w, arg, 0, static_cast<int>(boxes.size())) % static_cast<int>(boxes.size());
         const int i = Arg(w, arg, 1, 6) % 6;
         QLineEdit* box = boxes[static_cast<std::size_t>(b)];
         QTest::mouseClick(box, Qt::LeftButton, {}, Centre(box));
         box->selectAll();
         QTest::keyClick(box, Qt::Key_Backspace);
         w.noteTyped(box);
         TypeText(box, QString::fromLatin1(kTexts[i]));
         w.clickAfterTyping(t.object);
         return std::to_string(b) + " " + std::to_string(i);
     },
     true},
    {"key", 10, [](QWidget* win) { return std::vector<Target>{{win, {}}}; },
     [](Walker& w, QWidget* win, const Target&, const std::string& arg) {
         static const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab,  Qt::Key_Up,
                                        Qt::Key_Down,   Qt::Key_Left,   Qt::Key_Right};
         const int k = Arg(w, arg, 0, 7) % 7;
         QWidget* focus = QApplication::focusWidget();
         // Enter presses a focused push button; on a radio button or a
         // check box it goes on to the window's default button.
         auto* b = qobject_cast<QAbstractButton*>(focus);
         if (b && !qobject_cast<QPushButton*>(b) && !qobject_cast<QToolButton*>(b))
             b = nullptr;
         if (b && k == 0 && b->window() == win)
             w.noteEnterOn(b->text().trimmed().toStdString());
         else if (k == 0)
             // Enter that no box takes presses the window's default button
             // (the weather form's "OK >>"): it leaves as that button.
             for (auto* d : win->findChildren<QPushButton*>())
                 if (d->isDefault() && d->isVisible() && d->isEnabled())
                     w.noteEnterOn(d->text().trimmed().toStdString());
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
    {"shape", 10,
     [](QWidget* win) {
         // A zone drawn as a rectangle on the sketch: a pick in the zone
         // column, then a drag over the grid, in the sketch's own units.
         auto* d = dynamic_cast<DrawForm*>(win);
         return d && Usable(d->canvas(), win) ? std::vector<Target>{{d->canvas(), {}}} : std::vector<Target>{};
     },
     [](Walker& w, QWidget* win, const Target&, const std::string& arg) {
         auto& d = static_cast<DrawForm&>(*win);
         const int zone = 1 + Arg(w, arg, 0, 6);
         const int x1 = 60 + 10 * Arg(w, arg, 1, 50), y1 = 120 + 10 * Arg(w, arg, 2, 30);
         const int x2 = std::min(640, x1 + 40 + 10 * Arg(w, arg, 3, 25)), y2 = std::max(80, y1 - 30 - 10 * Arg(w, arg, 4, 20));
         auto send = [&d](QEvent::Type type, double x, double y, Qt::MouseButton b, Qt::MouseButtons held) {
             const QPointF p = d.canvas()->toWidget(x, y);
             QMouseEvent e(type, p, d.canvas()->mapToGlobal(p), b, held, Qt::NoModifier);
             QApplication::sendEvent(d.canvas(), &e);
         };
         send(QEvent::MouseButtonPress, -92, 488 - 16 * (zone - 1), Qt::LeftButton, Qt::LeftButton);
         send(QEvent::MouseButtonRelease, -92, 488 - 16 * (zone - 1), Qt::LeftButton, Qt::NoButton);
         send(QEvent::MouseButtonPress, x1, y1, Qt::LeftButton, Qt::LeftButton);
         send(QEvent::MouseMove, x2, y2, Qt::NoButton, Qt::LeftButton);
         send(QEvent::MouseButtonRelease, x2, y2, Qt::LeftButton, Qt::NoButton);
         return std::to_string(zone - 1) + " " + std::to_string((x1 - 60) / 10) + " " + std::to_string((y1 - 120) / 10) +
                " " + std::to_string((x2 - x1 - 40) / 10) + " " + std::to_string((y1 - y2 - 30) / 10);
     },
     true},
    {"shortcut", 6,
     [](QWidget* win) {
         // The keys of the window's menu items (Ctrl and function keys) and
         // Alt with a button's marked letter.
         std::vector<Target> out;
         if (auto* bar = win->findChild<QMenuBar*>(); bar && Usable(bar, win)) {
             std::vector<Target> items;
             for (QAction* a : bar->actions())
                 if (a->menu() && a->isVisible())
                     Leaves(a->menu(), items);
             for (const Target& t : items)
                 if (!static_cast<QAction*>(t.object)->shortcut().isEmpty())
                     out.push_back({t.object, static_cast<QAction*>(t.object)->shortcut().toString() + " " +
                                                  static_cast<QAction*>(t.object)->text()});
         }
         for (QAbstractButton* b : win->findChildren<QAbstractButton*>()) {
             const QString text = b->text();
             const auto amp = text.indexOf('&');
             if (Usable(b, win) && amp >= 0 && amp + 1 < text.size() && text[amp + 1] != '&' && text[amp + 1].isLetterOrNumber())
                 out.push_back({b, "Alt+" + text.mid(amp + 1, 1).toUpper() + " " + text});
         }
         return out;
     },
     [](Walker&, QWidget* win, const Target& t, const std::string&) {
         const QKeySequence keys(t.label.section(' ', 0, 0));
         if (!keys.isEmpty()) {
             QWidget* focus = QApplication::focusWidget();
             QTest::keySequence(focus && focus->window() == win ? focus : win, keys);
         }
         return std::string();
     },
     false},
    // The window dragged by its frame: moved and resized as a user does
    // (a window never stores on it).
    {"move", 3, [](QWidget* win) { return std::vector<Target>{{win, {}}}; },
     [](Walker& w, QWidget* win, const Target&, const std::string& arg) {
         const int k = Arg(w, arg, 0, 64);
         const QSize was = win->size();
         win->move(win->pos() + QPoint(8 * (k % 8) - 28, 8 * (k / 8) - 28));
         win->resize(std::max(80, was.width() * (60 + 10 * (k % 9)) / 100),
                     std::max(60, was.height() * (60 + 10 * (k / 8)) / 100));
         return std::to_string(k);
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
    // The application lists its windows in no fixed order (by address):
    // sorted by class and caption, a seed walks the same every time.
    std::stable_sort(out.begin(), out.end(), [](QWidget* a, QWidget* b) {
        const std::string ca = ClassOf(a), cb = ClassOf(b);
        return ca != cb ? ca < cb : a->windowTitle() < b->windowTitle();
    });
    return out;
}

// The windows a user can act on but the main ones.
std::vector<QWidget*> OpenedWindows()
{
    std::vector<QWidget*> out;
    for (QWidget* w : UsableWindows())
        if (!dynamic_cast<mainmenu*>(w) && !dynamic_cast<mainform*>(w))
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

int RandomDialogs::messageBox(const QString& text, int style, const QString& title)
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
    results.push_back(answer);
    styles.push_back(style);
    leaving.push_back(JudgingLeave());
    if (modal)
        ShowTestModalBox(title);
    // (The question on typed areas: No takes the drawing's sizes, which is as
    // much a change the user chose as Yes is.)
    if (buttons.size() > 1 && (answer == msg::Yes || answer == msg::Ok || answer == msg::Retry ||
                               (answer == msg::No && title == kTypedGroundTitle)))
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
    // lies in the walk's folder: the walk's own saves, their damaged copies
    // (afterStep makes them) and what the program folder ships.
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
    // Cancel, one of two names in the walk's home, or the project's own
    // name with this kind's extension (a drawing saved beside the project
    // under its name; for a project, its own file again).
    const int i = next('s', 5, 0);
    if (i == 0)
        return {};
    const QString ext = filter.section("(*", 1).section(')', 0, 0).section(' ', 0, 0);
    const QString project = QString::fromStdString(Globals().ProjectFilePath);
    if (i >= 3 && !project.isEmpty() && Inside(project, walker_.root())) {
        const QFileInfo info(project);
        return info.dir().filePath(info.completeBaseName() + ext);
    }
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

namespace {

// The station line's values: the location's words from column 11 to 50,
// then its numbers by their columns, as the readers take them.
std::vector<std::string> StationLineValues(std::string line)
{
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    std::vector<std::string> out;
    std::istringstream words(line.size() > 10 ? line.substr(10, 40) : std::string());
    for (std::string w; words >> w;)
        out.push_back(w);
    const StationValueTexts v = ReadStationValues(line);
    for (const std::string& field : {v.wmo, v.latitude, v.longitude, v.timeZone, v.elevation})
        out.push_back(TrimBlanks(field));
    return out;
}

// The values of a project file from column 11 on, blank runs as one: a file
// saved in the other units is laid out by a converting writer, whose labels
// and blanks differ in a few lines from the writer of the project's own
// units (the reader takes both). With `stationByColumns` the station line
// (the one after the degree-day heading) is split by its columns: its time
// zone and elevation may touch ("  -71649.9"), and the converting writer
// keeps a blank between them.
std::vector<std::vector<std::string>> ValuesOf(const std::string& t, bool stationByColumns = false)
{
    std::vector<std::vector<std::string>> out;
    std::istringstream in(t);
    bool stationNext = false;
    for (std::string line; std::getline(in, line);) {
        if (std::exchange(stationNext, stationByColumns && line.rfind("          HDD = ", 0) == 0)) {
            out.push_back(StationLineValues(line));
            continue;
        }
        line = line.size() > 10 ? line.substr(10) : std::string();
        std::istringstream words(line);
        out.emplace_back();
        for (std::string w; words >> w;) {
            // The outside-air basis code stands before its number, with or
            // without a blank ("CS .085", "CS.085").
            for (const char* code : {"CS", "CP", "PA"})
                if (w.size() > 2 && w.rfind(code, 0) == 0) {
                    out.back().push_back(code);
                    w.erase(0, 2);
                }
            out.back().push_back(w);
        }
    }
    return out;
}

// Reads a project file in the scratch program folder: the tables, or why not.
std::optional<ProjectGlobals> ReadBack(const fs::path& file, std::string& problem)
{
    // As Open reads it: with the record of who set each value beside it.
    ProjectGlobals read = Globals();
    const std::optional<KeptRecord> kept = KeptWhoSet(file);
    OpenChannel(1, file, ChannelMode::Input);
    const ProjectReadResult r = ReadProject(read, kept ? &*kept : nullptr);
    CloseAllChannels();
    if (!r.ok) {
        problem = "Open refuses " + file.filename().string() + ": " + r.message;
        return std::nullopt;
    }
    return read;
}

}  // namespace

// Runs a check on a project file read in the scratch program folder: its
// problem, or "" when there is none.
std::string InScratch(const fs::path& file, const fs::path& scratchApp,
                      const std::function<std::string(ProjectGlobals&)>& check)
{
    class NoView : public ProjectReadView {} none;
    test::AppDirOverride app(scratchApp);
    SetProjectReadView(&none);
    std::string problem;
    try {
        if (auto read = ReadBack(file, problem))
            problem = check(*read);
    } catch (const std::exception& e) {
        problem = std::string("reading it back failed: ") + e.what();
    }
    CloseAllChannels();
    RegisterMainWindowLink();
    return problem;
}

std::string RoundTripProblem(const fs::path& file, const fs::path& scratchApp)
{
    return InScratch(file, scratchApp, [&](ProjectGlobals& read) {
        const fs::path again = scratchApp / "again.inp";
        WriteProjectFile(read, again, read.UnitsFlag);
        const std::string a = test::TempDir::read(file), b = test::TempDir::read(again);
        return ValuesOf(a) != ValuesOf(b) ? "saved again it differs from " + FirstDifference(a, b) : std::string();
    });
}

std::string UnitsRoundTripProblem(const fs::path& file, const fs::path& scratchApp)
{
    return InScratch(file, scratchApp, [&](ProjectGlobals& read) {
        std::string problem;
        const int own = read.UnitsFlag;
        const fs::path other = scratchApp / "units-other.inp", back = scratchApp / "units-back.inp";
        // What the units save names before it writes: each such value may
        // come back as the list says, and only so.
        std::multimap<double, double> listed;
        for (const std::string& line : OtherUnitsRoundings(read))
            if (const auto move = test::ListedMove(line))
                listed.insert(*move);
        WriteProjectFile(read, other, own == 1 ? 2 : 1);
        auto converted = ReadBack(other, problem);
        if (!converted)
            return problem;
        WriteProjectFile(*converted, back, own);
        const std::string ownText = test::TempDir::read(file);
        const auto a = ValuesOf(ownText, true), b = ValuesOf(test::TempDir::read(back), true);
        const auto m = ValuesOf(test::TempDir::read(other), true);
        // Each number within half the last digit its print shows in this
        // file's units, plus what the other file's columns could not carry
        // (the table the round-trip tests use).
        const std::vector<std::string> ownLines = SplitLines(ownText);
        const bool si = !ownLines.empty() && ownLines[0].size() >= 2 && ownLines[0].substr(ownLines[0].size() - 2) == "SI";
        for (std::size_t l = 0; l < std::max(a.size(), b.size()); ++l) {
            const auto& x = l < a.size() ? a[l] : std::vector<std::string>{};
            const auto& y = l < b.size() ? b[l] : std::vector<std::string>{};
            const auto& z = l < m.size() && m[l].size() == x.size() ? m[l] : std::vector<std::string>{};
            const test::PrintRow* row = l < ownLines.size() ? test::PrintRowOf(ownLines, l) : nullptr;
            bool same = x.size() == y.size();
            for (std::size_t k = 0; same && k < x.size(); ++k) {
                double p = 0, q = 0;
                if (IsNumericText(x[k], &p) && IsNumericText(y[k], &q)) {
                    const auto [from, to] = listed.equal_range(p);
                    if (from != to && p != q) {
                        const auto named = std::find_if(from, to, [&](const auto& n) { return n.second == q; });
                        if (named == to)
                            return "line " + std::to_string(l + 1) + ": " + x[k] + " came back " + y[k] +
                                   ", not as the units save named it (" + NumberTextTrimmed(from->second) + ")";
                        listed.erase(named);
                        continue;
                    }
                    same = std::abs(p - q) <=
                           test::RoundTripTolerance(row, si, x[k], k < z.size() ? z[k] : std::string(), k, x.size());
                } else {
                    same = x[k] == y[k];
                }
            }
            if (!same) {
                std::string xs, ys;
                for (const auto& w : x)
                    xs += w + " ";
                for (const auto& w : y)
                    ys += w + " ";
                return "line " + std::to_string(l + 1) + " [" + xs + "] came back [" + ys + "]";
            }
        }
        return std::string();
    });
}

// ---------------------------------------------------------------- walker

Walker::Walker() : dialogs_(*this)
{
    // Every step saves the project twice to compare it, and a save waits for
    // the disk: in memory where the machine offers it. The folder's name is
    // nine digits in every run: a path shown in a box, a list or a caption
    // is as wide each time, so layouts and clicks on it come out the same.
    std::error_code ec;
    const fs::path parent = fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0
                                ? fs::path("/dev/shm")
                                : fs::temp_directory_path();
    std::random_device fresh;
    for (int tries = 0; root_.empty(); ++tries) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%09u", static_cast<unsigned>(fresh() % 1000000000u));
        const fs::path p = parent / (std::string("korvelt-walk-") + digits);
        if (fs::create_directory(p, ec))
            root_ = p;
        else if (tries > 100)
            throw std::runtime_error("walk: no folder in " + parent.string());
    }
    fs::create_directories(root_ / "scratch");
    fs::copy(KORVELT_DATA_DIR, root_ / "scratch", fs::copy_options::recursive);
    fs::create_directories(root_ / "scratch" / "temp");
    // Taken only where a save cannot disturb the program's own files.
    Transaction::observeBegins([this](const Transaction& t) {
        if (ended_ || !isLoaded<mainmenu>() || ChannelIsOpen(1) || ChannelIsOpen(2))
            return;
        WorkState s = workState();
        if (s.project.rfind("<no save", 0) != 0)
            begun_[&t] = std::move(s);
    });
    // The file dialogs' home drive is the walk's own folder; a browser or a
    // spreadsheet program is never started.
    setenv("HOME", (root_ / "home").c_str(), 1);
    newWorld();
    // Opening an hourly table in the spreadsheet program leaves this
    // program, as Exit does: the walk goes on from a fresh start.
    SetSpreadsheetLauncher([this](const fs::path&, const std::string&, const fs::path&) {
        ended_ = true;
        return true;
    });
    SetFileErrorReporter([](const FileError& e) { ReportFileError(e); });
    dialogScope_ = std::make_unique<DialogScope>(dialogs_);
    // The offscreen platform's notes on every window shown say nothing here.
    // Installed once per program: a second walker that installed it again
    // would pass each message on to itself, for ever.
    static QtMessageHandler previous = nullptr;
    static const bool quiet [[maybe_unused]] = [] {
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (!text.startsWith("This plugin does not support") && previous)
                previous(type, context, text);
        });
        return true;
    }();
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
    Transaction::observeBegins({});
    endSession();
    dialogScope_.reset();
    SetSpreadsheetLauncher({});
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void Walker::newWorld()
{
    // Each walk starts with an empty home folder and fresh settings, so that
    // a seed walks the same alone as after other seeds.
    std::error_code ec;
    fs::remove_all(root_ / "home", ec);
    fs::create_directories(root_ / "home");
    std::ofstream(root_ / "settings.ini") << "[Launch]\nBrowser=/bin/true\n";
    UseSettingsFile(root_ / "settings.ini");
}

void Walker::endSession()
{
    postCurrent_ = false;
    FormRegistry::unloadAll();
    UnregisterMainWindowLink();
    CloseAllChannels();
    Hooks() = MainwinHooks{};
    globals_.reset();
    snapshots_.clear();
    parked_.clear();
    shownOrder_.clear();
    if (!app_.empty()) {
        std::error_code ec;
        fs::remove_all(app_, ec);
    }
}

bool EngineCheckOn();
namespace {
std::multiset<std::string> EngineRefusals(const ProjectGlobals& g);
}  // namespace

void Walker::freshStart(Start start)
{
    endSession();
    ++restarts_;
    // Numbered within the walk, so that a seed's folders are named alike
    // whether it is walked alone or after other seeds.
    app_ = root_ / ("app" + std::to_string(sessionsInWalk_ + 1));
    std::error_code ec;
    fs::remove_all(app_, ec);
    fs::copy(KORVELT_DATA_DIR, app_, fs::copy_options::recursive);
    fs::create_directories(app_ / "temp");
    fs::copy_file(fs::path(KORVELT_APP_DIR_BUILT) / "tavo", app_ / "tavo", fs::copy_options::overwrite_existing);
    setenv("KORVELT_APPDIR", app_.c_str(), 1);
    globals_ = std::make_unique<ScopedGlobals>();
    SeedRandomFractions(seed_ * 1000u + static_cast<unsigned>(sessionsInWalk_++));
    WireMainwinHooks();
    Hooks().endProgram = [this] { ended_ = true; };
    SaveOutputHooks().endProgram = [this] { ended_ = true; };
    ended_ = false;
    dialogs_.script.clear();
    stored_.reset();
    inHandUnits_.clear();
    form<mainform>().show();
    settle();
    saved_.clear();
    for (const auto& e : fs::recursive_directory_iterator(root_))
        if (e.path().extension() == ".inp")
            saved_[e.path()] = test::TempDir::read(e.path());
    opening(start);
    if (start >= Start::Sample1 && start <= Start::SketchLevels)
        tagProject();
    // The start's own steps are not checked: what the engine refuses after
    // them is the session's baseline, not what the last session left.
    engineChainStored_ = false;
    engineChecked_ = workState().project;
    engineRefusals_.clear();
    if (EngineCheckOn() && isLoaded<mainmenu>() && !engineChecked_.empty() && engineChecked_.rfind("<no save", 0) != 0)
        engineRefusals_ = EngineRefusals(Globals());
}

void Walker::tagProject()
{
    // Only with the main window alone: no window's draft holds the
    // project as it was.
    const auto windows = UsableWindows();
    if (ended_ || !isLoaded<mainmenu>() || windows.size() != 1 || !dynamic_cast<mainmenu*>(windows.front()))
        return;
    const std::string untagged = projectBytes();
    TagWatch::tag(Globals());
    postCurrent_ = false;
    log_.push_back("(tag)");
    DeathText() += "  (tag)\n";
    // The tags stand for values the user typed: the walk keeps them as
    // stored by this line.
    stored_.before(untagged, projectIdentity());
    stored_.learnZoneFields(untagged, projectBytes(), static_cast<int>(log_.size()), "(tag)");
}

namespace {

// Long enough that no timer fires inside a step.
constexpr int kFrozenInterval = 24 * 3600 * 1000;

// The program's timers, in an order that does not depend on addresses.
std::vector<QTimer*> ProgramTimers()
{
    std::vector<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<Form*>(w))
            windows.push_back(w);
    std::stable_sort(windows.begin(), windows.end(), [](QWidget* a, QWidget* b) {
        const std::string ca = ClassOf(a), cb = ClassOf(b);
        return ca != cb ? ca < cb : a->windowTitle() < b->windowTitle();
    });
    std::vector<QTimer*> out;
    for (QWidget* w : windows)
        for (QTimer* t : w->findChildren<QTimer*>())
            if (t->isActive() && t->interval() > 0)
                out.push_back(t);
    return out;
}

}  // namespace

// Time stands still inside a step: the program's timers (a blinking label,
// the clock of a status line) fire once between two steps, never by the
// wall clock, so that a seed walks the same on any machine and in any build.
void FreezeTimers()
{
    for (QTimer* t : ProgramTimers())
        if (t->interval() != kFrozenInterval)
            t->setInterval(kFrozenInterval);
}

// A window's timers freeze as it shows, not after the step: a blink that
// ran on within a long step (a run) would offer the next step other
// targets on a slower machine.
class FreezeOnShow final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show && dynamic_cast<Form*>(watched) != nullptr)
            FreezeTimers();
        return false;
    }
};

void Walker::freezeTimers()
{
    static FreezeOnShow* const filter = [] {
        auto* f = new FreezeOnShow;
        qApp->installEventFilter(f);
        return f;
    }();
    (void)filter;
    FreezeTimers();
}

void Walker::tickTimers()
{
    for (QTimer* t : ProgramTimers()) {
        QPointer<QTimer> alive(t);
        if (!alive || !alive->isActive())
            continue;
        QTimerEvent e(alive->timerId());
        QCoreApplication::sendEvent(alive, &e);
    }
    freezeTimers();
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

namespace {

// The samples lie where an overhang box asks nothing, so a typing ended by
// a click, drawn at random, would only move the fixed seeds off the windows
// and promises they cover: replay rows (WalkFinding) walk it, and random
// walks with KORVELT_WALK_LEAVE=1.
int KindWeight(const ActionKind& k)
{
    const char* on = std::getenv("KORVELT_WALK_LEAVE");
    return std::string(k.name) == "leave" && !(on && *on && *on != '0') ? 0 : k.weight;
}

}  // namespace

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
    activate(window);
    // Kinds among those the window offers, weighted by the kind and by how
    // many targets it has there (up to five), so that a window's one button
    // does not take all the clicks.
    std::vector<std::pair<int, std::vector<Target>>> offered;
    int total = 0;
    for (const ActionKind& k : kActions) {
        auto targets = TargetsOf(k, window, root_);
        if (!targets.empty()) {
            const int weight = KindWeight(k) * std::min<int>(5, static_cast<int>(targets.size()));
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
    // Half the time a target not yet tried in this walk, as a curious user
    // tries what is new.
    const std::string cls = ClassOf(window);
    auto key = [&](int n) {
        // Digits aside: a caption that shows a time or a result is one target.
        std::string l = Clean(targets[static_cast<std::size_t>(n)].label);
        std::erase_if(l, [](char c) { return c >= '0' && c <= '9'; });
        return cls + "|" + kind.name + "|" + (l.empty() ? std::to_string(n) : l);
    };
    std::vector<int> untried;
    for (int n = 0; n < static_cast<int>(targets.size()); ++n)
        if (!tried_.count(key(n)))
            untried.push_back(n);
    const int index = !untried.empty() && pick(2) == 0
                          ? untried[static_cast<std::size_t>(pick(static_cast<int>(untried.size())))]
                          : pick(static_cast<int>(targets.size()));
    tried_.insert(key(index));
    const Target& t = targets[static_cast<std::size_t>(index)];
    const std::string label = Clean(t.label);
    dialogs_.answers.clear();
    dialogs_.boxes.clear();
    dialogs_.results.clear();
    dialogs_.styles.clear();
    dialogs_.leaving.clear();
    dialogs_.questionAnsweredYes = false;
    beforeAct(t.object);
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

void Walker::activate(QWidget* window)
{
    // Focus leaving a box stores what the box's window keeps on leaving it
    // (the sketch's zone name into its level file): that is the window the
    // user left, not the one the next step acts in.
    QWidget* left = QApplication::activeWindow();
    Activate(window);
    if (left == window)
        return;
    settle();
    WorkState now = workState();
    if (now == pre_)
        return;
    for (Snapshot& s : snapshots_)
        s.valid = s.valid && s.id == left;
    for (Snapshot& s : parked_)
        s.valid = s.valid && s.id == left;
    pre_ = now;
    post_ = std::move(now);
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
    activate(window);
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
    dialogs_.results.clear();
    dialogs_.styles.clear();
    dialogs_.leaving.clear();
    dialogs_.questionAnsweredYes = false;
    dialogs_.script.clear();
    for (const auto& a : Split(f[5], ','))
        if (!a.empty())
            dialogs_.script.push_back(a);
    beforeAct(targets[index].object);
    std::string arg;
    try {
        arg = kind->act(*this, window, targets[index], f[4]);
    } catch (...) {
        ReportEscapedException(std::current_exception());
    }
    // Logged as done: the choices drawn for an empty argument, the answers given.
    std::string answers;
    for (const auto& a : dialogs_.answers)
        answers += (answers.empty() ? "" : ",") + a;
    afterStep(f[0] + "|" + f[1] + "|" + f[2] + "|" + f[3] + "|" + (arg.empty() ? f[4] : arg) + "|" + answers, window);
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

// The working files a window's Cancel must leave as they were: the sketch
// and the files its conversion writes (zone surfaces, names and areas).
// The engine's input and outputs belong to runs, not to windows.
std::map<fs::path, std::string> WorkingFiles(const fs::path& app)
{
    std::map<fs::path, std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(app / "sketch", ec))
        if (e.is_regular_file())
            out[e.path()] = test::TempDir::read(e.path());
    for (const auto& e : fs::directory_iterator(app / "temp", ec)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && (e.path().extension() == ".zon" || name == "zname.tmp" || name == "zarea.tmp"))
            out[e.path()] = test::TempDir::read(e.path());
    }
    return out;
}

// Project files where the user keeps them (the walk's home and the
// program folder's samples), without the walk's own damaged copies.
std::map<fs::path, std::string> ProjectFilesOnDisk(const fs::path& root)
{
    std::map<fs::path, std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.filename() == "scratch" || p.filename() == "temp") {
            it.disable_recursion_pending();
            continue;
        }
        if (p.extension() == ".inp")
            out[p] = test::TempDir::read(p);
    }
    return out;
}

// The city database's region files, by size and time of last write: its
// files are large and a write always moves the time.
std::map<fs::path, std::string> CityPrint(const fs::path& app)
{
    std::map<fs::path, std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(app / "weather", ec))
        if (e.path().extension() == ".asc" && e.path().filename() != "temp.asc")
            out[e.path()] = std::to_string(e.file_size(ec)) + "@" +
                            std::to_string(e.last_write_time(ec).time_since_epoch().count());
    return out;
}

bool IsDamagedCopy(const fs::path& p)
{
    const std::string stem = p.stem().string();
    return stem.size() > 4 && (stem.ends_with("-cut") || stem.ends_with("-bad"));
}

// A file the walk saved gets two damaged copies beside it, which the open
// boxes then offer: one cut in the middle of a line, one with a number
// turned into letters.
void MakeDamagedCopies(const fs::path& home)
{
    std::error_code ec;
    std::vector<fs::path> made;
    for (const auto& e : fs::directory_iterator(home, ec))
        if (e.is_regular_file() && e.path().filename().string().rfind("walk", 0) == 0 && !IsDamagedCopy(e.path()))
            made.push_back(e.path());
    for (const fs::path& p : made) {
        const fs::path cut = p.parent_path() / (p.stem().string() + "-cut" + p.extension().string());
        const fs::path bad = p.parent_path() / (p.stem().string() + "-bad" + p.extension().string());
        if (fs::exists(cut) && fs::last_write_time(cut, ec) >= fs::last_write_time(p, ec))
            continue;
        const std::string bytes = test::TempDir::read(p);
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2 + 3);
        std::string changed = bytes;
        const auto digit = changed.find_first_of("0123456789", changed.size() / 3);
        if (digit != std::string::npos)
            changed.replace(digit, 1, "x?");
        std::ofstream(bad, std::ios::binary) << changed;
    }
}

// Temporary files of a save (".name.XXXXXX.korvelt-tmp", ".name.part")
// left in a folder where the user keeps projects; ".inp" is a project
// saved under an empty name, not one.
std::string TemporariesIn(const fs::path& folder)
{
    std::string found;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        if (name.size() > 1 && name[0] == '.' && (name.ends_with(".korvelt-tmp") || name.ends_with(".part")))
            found += " " + name;
    }
    return found;
}

std::string CompareWork(const WorkState& before, const WorkState& after)
{
    // Without the main window there is no project in hand to compare.
    if (!before.project.empty() && !after.project.empty() && before.project != after.project)
        return "the project differs, from " + FirstDifference(before.project, after.project);
    for (const auto& [path, bytes] : after.files) {
        const auto was = before.files.find(path);
        if (was == before.files.end())
            return "the working file " + path.filename().string() + " was written";
        if (was->second != bytes)
            return "the working file " + path.filename().string() + " differs, from " +
                   FirstDifference(was->second, bytes);
    }
    for (const auto& [path, bytes] : before.files)
        if (!after.files.count(path))
            return "the working file " + path.filename().string() + " was removed";
    return {};
}

// How a step leaves its window: the way out the coverage count and the
// invariants name.
// Windows whose close box leaves as their OK does, by design: the zone
// list's title bar is its Back, which keeps what was typed into its grid.
const char* const kCloseBoxIsOk[] = {"zonename"};

std::string WayOut(const std::vector<std::string>& f)
{
    const QString label = QString::fromStdString(f.at(3)).trimmed();
    const std::string& kind = f.at(1);
    if (kind == "close")
        return std::find(std::begin(kCloseBoxIsOk), std::end(kCloseBoxIsOk), f.at(0)) != std::end(kCloseBoxIsOk)
                   ? "OK"
                   : "close box";
    if (kind == "key")
        return f[4] == "1" ? "Escape" : f[4] == "0" ? "Enter" : "key";
    if (kind == "button" || kind == "shortcut") {
        const QString caption = kind == "shortcut" ? label.section(' ', 1) : label;
        if (caption.contains("Cancel Changes", Qt::CaseInsensitive))
            return "Cancel Changes";
        if (caption.contains("Cancel", Qt::CaseInsensitive))
            return "Cancel";
        if (caption.startsWith("OK", Qt::CaseInsensitive))
            return "OK";
        return kind == "shortcut" ? "shortcut" : "button " + caption.left(24).toStdString();
    }
    return kind;
}

// The ways out that keep what the window holds: OK, the sketch's << Back
// and the window sizer's Save and Continue.
bool LeavesAsOk(const std::string& way)
{
    return way == "OK" || way == "button << Back" || way.rfind("button Save and Continue", 0) == 0;
}

bool WayOutButOk(const std::string& way)
{
    return way == "Cancel" || way == "Cancel Changes" || way == "close box" || way == "Escape";
}

}  // namespace

// A promise behind a switch is checked when its variable is set to other
// than 0, or by default when it is unset.
bool SwitchedOn(const char* name, bool byDefault)
{
    const char* v = std::getenv(name);
    return v && *v ? *v != '0' : byDefault;
}

// (b) the units round trip: KORVELT_WALK_UNITS=0 leaves it out.
bool UnitsCheckOn()
{
    return SwitchedOn("KORVELT_WALK_UNITS", true);
}

// (c) File > New keeps nothing: KORVELT_WALK_NEW_EMPTY=0 leaves it out.
bool NewEmptyCheckOn()
{
    return SwitchedOn("KORVELT_WALK_NEW_EMPTY", true);
}

// (a) the engine's reader takes the project: KORVELT_WALK_ENGINE=0 leaves it out.
bool EngineCheckOn()
{
    return SwitchedOn("KORVELT_WALK_ENGINE", true);
}

// (e) a turn typed in Project Information is the sketch's turn:
// KORVELT_WALK_TURN=0 leaves it out.
bool TurnCheckOn()
{
    return SwitchedOn("KORVELT_WALK_TURN", true);
}

// (f) a drawing edit or a building-type pick does not hang on a Save and
// Open before it:
// KORVELT_WALK_REOPEN=0 leaves it out.
bool ReopenCheckOn()
{
    return SwitchedOn("KORVELT_WALK_REOPEN", true);
}

namespace {

// Sketch exits worked out again from the reopened project: one in this many.
constexpr int kReopenEvery = 1;

// The files under the program folder's sketch and temp folders, which a
// turn may write and the turn check puts back.
std::map<fs::path, std::string> SketchAndTempFiles(const fs::path& app)
{
    std::map<fs::path, std::string> out;
    std::error_code ec;
    for (const char* folder : {"sketch", "temp"})
        for (auto it = fs::recursive_directory_iterator(app / folder, ec); it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file())
                out[it->path()] = test::TempDir::read(it->path());
    return out;
}

void PutBackFiles(const fs::path& app, const std::map<fs::path, std::string>& files)
{
    for (const auto& [path, bytes] : SketchAndTempFiles(app))
        if (const auto was = files.find(path); was == files.end())
            fs::remove(path);
        else if (was->second != bytes)
            std::ofstream(path, std::ios::binary | std::ios::trunc) << was->second;
    for (const auto& [path, bytes] : files)
        if (!fs::exists(path))
            std::ofstream(path, std::ios::binary) << bytes;
}

// Types `text` into a box as a user does: click, select all, erase, keys.
void RetypeBox(QLineEdit* box, const QString& text)
{
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// The engine's input reader's refusals of the project, each without the
// line number (a zone added before moves the lines after it); a project a
// run cannot write is one refusal.
std::multiset<std::string> EngineRefusals(const ProjectGlobals& g)
{
    std::multiset<std::string> out;
    try {
        for (const EngineFinding& f : EngineInputErrors(g)) {
            std::string m = f.engine;
            if (const auto comma = m.find(", "); m.rfind("Tavo$.inp LINE", 0) == 0 && comma != std::string::npos)
                m.erase(0, comma + 2);
            out.insert("\"" + f.label + "\" " + (f.typed.empty() ? std::string() : "\"" + f.typed + "\" ") + m);
        }
    } catch (const std::exception& e) {
        out.insert(std::string("the engine's input cannot be written: ") + e.what());
    }
    return out;
}

// Steps after which the project may hold what the engine refuses by
// design: a project replaced (New, a file or sample opened: Open names what
// the run would refuse) or a sketch converted (the zones it adds wait for
// their zone windows, as the program says before a run).
bool EngineBaselineStep(const std::string& line)
{
    const auto f = Split(line, '|');
    if (f.size() < 4)
        return true;
    for (const char* window : {"SampleFileForm", "oldfileform", "filesamp", "QuikTab1", "DrawForm", "Isometric", "SaveForm", "LoadForm"})
        if (f[0].find(window) != std::string::npos)
            return true;
    return QString::fromStdString(f[3]).contains("New Project", Qt::CaseInsensitive);
}

}  // namespace

struct Checks {
    // The walk's own answers and what its boxes showed, set aside while a
    // comparison runs the program's steps with every box at its default.
    struct AnswersAside {
        bool replaying;
        std::deque<std::string> script;
        std::vector<std::string> answers;
        std::vector<QString> boxes;
        std::vector<int> results;
        bool yes;
        std::vector<int> styles;
        std::vector<bool> leaving;
    };
    static AnswersAside setAnswersAside(Walker& w)
    {
        AnswersAside aside{w.replaying_,       w.dialogs_.script,  w.dialogs_.answers,
                           w.dialogs_.boxes,   w.dialogs_.results, w.dialogs_.questionAnsweredYes,
                           w.dialogs_.styles,  w.dialogs_.leaving};
        w.replaying_ = true;
        w.dialogs_.script.clear();
        return aside;
    }
    static void putAnswersBack(Walker& w, AnswersAside aside)
    {
        w.replaying_ = aside.replaying;
        w.dialogs_.script = std::move(aside.script);
        w.dialogs_.answers = std::move(aside.answers);
        w.dialogs_.boxes = std::move(aside.boxes);
        w.dialogs_.results = std::move(aside.results);
        w.dialogs_.questionAnsweredYes = aside.yes;
        w.dialogs_.styles = std::move(aside.styles);
        w.dialogs_.leaving = std::move(aside.leaving);
    }

    static std::string windowToGoOn(Walker& w)
    {
        w.exercised();
        if (!UsableWindows().empty())
            return {};
        std::string shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (dynamic_cast<Form*>(w) && w->isVisible())
                shown += " " + ClassOf(w) + " (disabled)";
        // The chains still open hold the windows that wait beside them.
        std::string chains;
        for (const Transaction* t : Transaction::openOnes()) {
            std::string owner = " (no window)";
            for (QWidget* f : QApplication::topLevelWidgets())
                if (const auto* form = dynamic_cast<const Form*>(f); form && form->transaction() == t)
                    owner = " " + ClassOf(f) + (form->isUnloaded() ? " (unloaded)" : f->isVisible() ? "" : " (hidden)");
            chains += owner;
        }
        return "no shown, enabled window;" + (shown.empty() ? std::string(" none shown") : shown) +
               (chains.empty() ? std::string() : "; chains open:" + chains);
    }

    static std::string savesReadBack(Walker& w)
    {
        std::string problems;
        for (const auto& e : fs::recursive_directory_iterator(w.root_)) {
            const fs::path& p = e.path();
            if (p.extension() != ".inp" || IsDamagedCopy(p) ||
                Inside(QString::fromStdString(p.string()), w.root_ / "scratch") ||
                Inside(QString::fromStdString(p.string()), w.app_ / "temp"))
                continue;
            std::string bytes = test::TempDir::read(p);
            auto& seen = w.saved_[p];
            if (bytes == seen)
                continue;
            seen = std::move(bytes);
            w.exercised();
            if (const std::string why = RoundTripProblem(p, w.root_ / "scratch"); !why.empty())
                problems += p.filename().string() + ": " + why + "; ";
        }
        return problems;
    }

    // (b) A save in the other units, reopened and saved back, keeps every
    // value within the rounding of its print: of every file saved, and of
    // the project in hand after each step that changed it.
    static std::string unitsRoundTrip(Walker& w)
    {
        if (!UnitsCheckOn())
            return {};
        std::string problems;
        const std::string& inHand = w.post_.project;
        // A project without a location yet is one File > Save refuses.
        const bool savable = !inHand.empty() && inHand.rfind("<no save", 0) != 0 &&
                             (Globals().StepDone[Step::Location] != 0 || Globals().ProjectHasFile != 0);
        if (savable && !w.unitsChecked_.count(inHand)) {
            w.unitsChecked_.insert(inHand);
            w.exercised();
            const fs::path file = w.root_ / "scratch" / "in-hand.inp";
            std::ofstream(file, std::ios::binary) << inHand;
            if (const std::string why = UnitsRoundTripProblem(file, w.root_ / "scratch"); !why.empty())
                problems += "the project in hand: " + why + "; ";
        }
        for (const auto& [p, bytes] : w.saved_) {
            // The same bytes once only: every session's program folder
            // ships the same samples.
            if (w.unitsChecked_.count(bytes) || !fs::exists(p) || IsDamagedCopy(p) ||
                Inside(QString::fromStdString(p.string()), w.root_ / "scratch"))
                continue;
            w.unitsChecked_.insert(bytes);
            w.exercised();
            if (const std::string why = UnitsRoundTripProblem(p, w.root_ / "scratch"); !why.empty()) {
                problems += p.filename().string() + ": " + why + "; ";
                // KORVELT_WALK_DUMP names a folder for the file and its two conversions.
                if (const char* dump = std::getenv("KORVELT_WALK_DUMP"); dump && *dump) {
                    std::error_code ec;
                    fs::copy_file(p, fs::path(dump) / "units-own.inp", fs::copy_options::overwrite_existing, ec);
                    for (const char* made : {"units-other.inp", "units-back.inp"})
                        fs::copy_file(w.root_ / "scratch" / made, fs::path(dump) / made,
                                      fs::copy_options::overwrite_existing, ec);
                }
            }
        }
        return problems;
    }

    // (c) After File > New answered Yes, no value of the last project
    // remains: the project in hand is the one a fresh New gives.
    static std::string newLeavesNothing(Walker& w)
    {
        if (!w.newProjectStep_)
            return {};
        w.newProjectStep_ = false;
        if (!NewEmptyCheckOn())
            return {};
        w.exercised();
        // The header's seed is drawn afresh; its units name the reference.
        const std::string& all = w.post_.project;
        const std::size_t eol = std::min(all.find('\n'), all.size());
        const std::string header = all.substr(0, eol), now = all.substr(eol);
        const auto [first, inserted] = w.freshNew_.try_emplace(header.substr(std::min<std::size_t>(header.size(), 20)), now);
        if (inserted || first->second == now)
            return {};
        return "after New, the project differs from a fresh program's New, from " + FirstDifference(first->second, now);
    }

    // (a) After a step that stored into the project, the engine's input
    // reader takes the project as a run would write it.
    static std::string engineTakesProject(Walker& w)
    {
        // A chain that stored ends here even when its last step (an OK that
        // had nothing left to store) changed nothing.
        const bool chainEnds = w.engineChainStored_ && Transaction::openOnes().empty();
        if (!EngineCheckOn() || (w.pre_.project == w.post_.project && !chainEnds) || w.post_.project.empty() ||
            w.post_.project.rfind("<no save", 0) == 0)
            return {};
        // A window opened from another stores into its chain's draft, which
        // the first window's OK asks of the engine as a whole (or its Cancel
        // takes back): the chain is judged when it ends.
        // New, an Open or a sketch conversion only sets the baseline; inside
        // a chain it adds to it, since the chain's Cancel may take it back.
        const bool baseline = w.log_.empty() || EngineBaselineStep(w.log_.back()) || w.sketchConverted_;
        if (!Transaction::openOnes().empty()) {
            if (baseline)
                for (const std::string& r : EngineRefusals(Globals()))
                    if (w.engineRefusals_.count(r) == 0)
                        w.engineRefusals_.insert(r);
            // Judged at the chain's end only from a baseline known at its start.
            w.engineChainStored_ = w.engineChainStored_ || w.pre_.project == w.engineChecked_;
            return {};
        }
        // What the engine refused before this step is not this step's.
        std::multiset<std::string> now = EngineRefusals(Globals());
        const bool compare = (w.pre_.project == w.engineChecked_ || w.engineChainStored_) && !baseline;
        w.engineChainStored_ = false;
        std::string found;
        if (compare) {
            w.exercised();
            std::multiset<std::string> had = w.engineRefusals_;
            for (const std::string& r : now)
                if (const auto it = had.find(r); it != had.end())
                    had.erase(it);
                else if (found.empty())
                    found = "the engine refuses " + r;
        }
        w.engineRefusals_ = std::move(now);
        w.engineChecked_ = w.post_.project;
        return found;
    }

    // File > Save with the name and units the Save window offered writes the
    // file the captions name, in the units that file was opened or last
    // saved in; what it wrote is then the file in hand.
    static std::string saveWritesFileInHand(Walker& w)
    {
        std::vector<std::pair<fs::path, std::string>> written;
        for (const auto& [path, bytes] : ProjectFilesOnDisk(w.root_))
            if (const auto was = w.preDisk_.find(path); was == w.preDisk_.end() || was->second != bytes)
                written.emplace_back(path, bytes);
        const auto unitsOf = [](const std::string& bytes) {
            std::string head = bytes.substr(0, bytes.find('\n'));
            while (!head.empty() && (head.back() == '\r' || head.back() == ' '))
                head.pop_back();
            return head.size() >= 2 ? head.substr(head.size() - 2) : std::string();
        };
        std::string broken;
        if (w.savedAsOffered_ && !w.preFilePath_.empty() && written.empty()) {
            // The same bytes written again: the file in hand is as saved.
            w.exercised();
            const fs::path inHand = fs::path(w.preFilePath_);
            const std::string bytes = test::TempDir::read(inHand);
            if (bytes.empty())
                broken = "File > Save with what the Save window offered wrote no file, and the file in hand " +
                         inHand.filename().string() + " is not there";
            else if (!w.inHandUnits_.empty() && unitsOf(bytes) != w.inHandUnits_)
                broken = "File > Save with what the Save window offered left " + inHand.filename().string() +
                         " in " + unitsOf(bytes) + " units, but it was opened or last saved in " + w.inHandUnits_;
        } else if (w.savedAsOffered_ && !w.preFilePath_.empty()) {
            w.exercised();
            const fs::path inHand = fs::path(w.preFilePath_);
            std::error_code ec;
            if (written.size() != 1 || !fs::equivalent(written.front().first, inHand, ec))
                broken = "File > Save with what the Save window offered wrote " +
                         written.front().first.filename().string() + ", but the file in hand is " +
                         inHand.filename().string();
            else if (!w.inHandUnits_.empty() && unitsOf(written.front().second) != w.inHandUnits_)
                broken = "File > Save with what the Save window offered wrote " + inHand.filename().string() +
                         " in " + unitsOf(written.front().second) + " units, but it was opened or last saved in " +
                         w.inHandUnits_;
        }
        const ProjectGlobals& g = Globals();
        if (w.savedByWindow_ && written.size() == 1)
            w.inHandUnits_ = unitsOf(written.front().second);
        else if (g.ProjectHasFile != 1)
            w.inHandUnits_.clear();
        else if (g.ProjectFilePath != w.preFilePath_)
            w.inHandUnits_ = g.UnitsFlag == Units::SI ? "SI" : "IP";  // opened: as read
        return broken;
    }

    static std::string wayOutKeepsWork(Walker& w)
    {
        const auto& c = w.wayOut_;
        if (!c.set)
            return {};
        w.exercised();
        const std::string why = CompareWork(c.before, c.after);
        return why.empty() ? why
                           : c.window + " left by " + c.way + ": " + why +
                                 (c.way == "a refused OK" ? " (from the work before the OK)"
                                                          : " (from the work before the window opened)");
    }

    static std::string okWithoutEdit(Walker& w)
    {
        const auto& c = w.okNoEdit_;
        if (!c.set)
            return {};
        w.exercised();
        if (c.after.saveRefused && !c.before.saveRefused)
            return c.window + " left by " + c.way + " with no edit left File > Save refused (\"re-sketched\")";
        if (c.before.project == c.after.project)
            return {};
        for (const StatedChange& s : StatedChanges())
            if (c.window == s.window && Allows(s, c.before.project, c.after.project))
                return {};
        // KORVELT_WALK_DUMP names a folder for the two projects compared.
        if (const char* dump = std::getenv("KORVELT_WALK_DUMP"); dump && *dump) {
            std::ofstream(fs::path(dump) / "before.inp", std::ios::binary) << c.before.project;
            std::ofstream(fs::path(dump) / "after.inp", std::ios::binary) << c.after.project;
        }
        return c.window + " left by " + c.way + " with no edit changed the project, from " +
               FirstDifference(c.before.project, c.after.project);
    }

    // Whether a change an OK makes by design accounts for every difference.
    static bool Allows(const StatedChange& s, const std::string& before, const std::string& after)
    {
        auto lines = [](const std::string& text) {
            std::vector<std::string> out;
            std::istringstream in(text);
            for (std::string line; std::getline(in, line);) {
                while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
                    line.pop_back();
                out.push_back(line);
            }
            return out;
        };
        auto bare = [](std::string label) {
            while (!label.empty() && label.back() == ' ')
                label.pop_back();
            return label;
        };
        const std::vector<std::string> a = lines(before), b = lines(after);
        // The lines are compared without their trailing blanks: so is the
        // line the project must hold ("Location  " of a project without one).
        if (!s.beforeHolds.empty() && std::find(a.begin(), a.end(), bare(s.beforeHolds)) == a.end())
            return false;
        if (s.addsOnly) {
            // Every line before is still there, in its order.
            std::size_t j = 0;
            for (const std::string& line : b)
                if (j < a.size() && line == a[j])
                    ++j;
            return j == a.size();
        }
        if (s.spans.empty())
            return true;
        if (a.size() != b.size())
            return false;
        std::vector<bool> may(a.size(), false);
        for (const auto& [from, to] : s.spans) {
            const std::string first = bare(from), last = bare(to);
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (a[i].rfind(first, 0) != 0)
                    continue;
                std::size_t k = i;
                while (k < a.size() && a[k].rfind(last, 0) != 0)
                    ++k;
                for (std::size_t m = i; m <= k && m < a.size(); ++m)
                    may[m] = true;
                i = k;
            }
        }
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i] && !may[i])
                return false;
        return true;
    }

    static std::string nothingStoredIsTrue(Walker& w)
    {
        bool said = false;
        for (const QString& box : w.dialogs_.boxes)
            for (const char* words : {"nothing was stored", "Nothing was saved", "No changes have been applied",
                                      "No changes will be"})
                said = said || box.contains(words, Qt::CaseInsensitive);
        if (!said)
            return {};
        w.exercised();
        // Without the main window before the step there was no project in
        // hand to compare.
        if (!w.pre_.project.empty() && w.pre_.project != w.post_.project)
            return "a message said nothing was stored, but the project changed, from " +
                   FirstDifference(w.pre_.project, w.post_.project);
        for (const auto& [path, bytes] : ProjectFilesOnDisk(w.root_))
            if (const auto was = w.preDisk_.find(path); was == w.preDisk_.end() || was->second != bytes)
                return "a message said nothing was stored, but " + path.filename().string() + " was written";
        return {};
    }

    static std::string runOutcome(Walker& w)
    {
        const runsim* r = loadedForm<runsim>();
        if (!r || !r->Command3->isEnabled())
            return {};
        w.exercised();
        if (!r->lastRun().ok())
            return "Review Results is offered after a run that did not complete (" + r->lastRun().error + ")";
        for (const char* report : {"Monitor.txt", "Sim$.out"})
            if (EngineFile(w.app_ / "temp", report).empty())
                return std::string("Review Results is offered without the engine's ") + report;
        return {};
    }

    static std::string noFileLeftOpen(Walker& w)
    {
        w.exercised();
        std::string open;
        for (int n = kFirstChannel; n <= kLastChannel; ++n)
            if (ChannelIsOpen(n))
                open += " " + std::to_string(n) + " (" + ChannelPath(n).filename().string() + ")";
        if (!open.empty())
            return "channels left open:" + open;
        std::string temps = TemporariesIn(w.root_ / "home");
        const fs::path project = Globals().ProjectFilePath;
        if (!project.empty() && project.parent_path() != w.root_ / "home")
            temps += TemporariesIn(project.parent_path());
        return temps.empty() ? std::string() : "temporary files left beside the projects:" + temps;
    }

    // (d) A sketch conversion keeps every field of every zone and every
    // wall it did not remove (tags.h).
    static std::string sketchKeepsTags(Walker& w)
    {
        const long before = w.tags_.conversions();
        std::string broken = w.tags_.after();
        if (w.tags_.conversions() != before)
            w.exercised();
        return broken;
    }

    // Every value a window stored stays in the project until the user
    // types over it (stored.h).
    static std::string storedKept(Walker& w)
    {
        if (w.log_.empty())
            return {};
        const auto f = Split(w.log_.back(), '|');
        // A project replaced from the main window is another project.
        if (f.at(0) == "mainmenu" && (w.newProjectStep_ || QString::fromStdString(f.at(3)).contains(
                                                                QRegularExpression("New Project|Open|Retrieve",
                                                                                   QRegularExpression::CaseInsensitiveOption))))
            ++w.projectsReplaced_;
        if (std::string typed = w.typedBoxStored(); !typed.empty())
            return typed;
        std::vector<std::string> yesTo;
        if (w.dialogs_.questionAnsweredYes)
            for (const QString& box : w.dialogs_.boxes)
                yesTo.push_back(box.toStdString());
        std::map<std::string, std::string> untyped;
        if (f.at(0) == "projectinfo" && Globals().BuildingType != w.typeBefore_)
            untyped = w.typeDefaults(w.typeBefore_);
        const auto before = w.stored_.checkedByKind();
        std::string broken = w.stored_.after(w.post_.project, w.projectIdentity(), f.at(0),
                                             static_cast<int>(w.log_.size()), w.log_.back(), yesTo, untyped,
                                             w.wayOut_.set, w.tags_.levelsMoved());
        for (const auto& [kind, n] : w.stored_.checkedByKind()) {
            const auto was = before.find(kind);
            if (was != before.end() && was->second == n)
                continue;
            if (kind.empty())
                w.exercised();
            else
                ++w.invariantHits_[std::string(kStoredKept) + ": " + kind];
        }
        return broken;
    }

    // The sketch left by any way out, whatever sketch window was open: its
    // plan is the project's, and the project's zones, floor areas and turn
    // are the plan's.
    static std::string sketchAgrees(Walker& w)
    {
        if (!w.sketchOpenBefore_ || isLoaded<DrawForm>() || w.post_.project.empty() ||
            w.post_.project.rfind("<no save", 0) == 0)
            return {};
        w.exercised();
        if (w.sizerOpenBefore_)
            ++w.invariantHits_[std::string(kSketchAgrees) + ": left with the window sizer open"];
        const std::string sizer = w.sizerOpenBefore_ ? " (left with the window sizer open)" : "";
        if (std::string why = SketchAndProjectDisagree(w.post_.project, w.stored_.typedZoneAreas()); !why.empty()) {
            why += sizer;
            if (const char* dump = std::getenv("KORVELT_WALK_DUMP"); dump && *dump)
                std::ofstream(fs::path(dump) / "left-sketch.inp", std::ios::binary) << w.post_.project;
            return why;
        }
        const StoredValues v = ReadStoredValues(w.post_.project);
        // Left by a way that keeps the drawing, the level on screen is the
        // project's; "<< Back" over a plan erased whole converts nothing and
        // drops the screen as Cancel Changes does.
        const auto f = Split(w.log_.back(), '|');
        const bool dropped = std::any_of(w.dialogs_.boxes.begin(), w.dialogs_.boxes.end(), [](const QString& box) {
            return box.contains("no building plan will be added");
        });
        if (const std::string way = WayOut(f);
            !dropped && (LeavesAsOk(way) || f.at(3).find("Finished") != std::string::npos)) {
            const auto plan = v.fields.find("matrix|level " + std::to_string(w.shownLevel_) + "|plan");
            // Its grid, turn, floors and height, as the project's level holds them.
            for (const auto& [label, shown] : w.shownHeader_) {
                const auto held = v.fields.find("matrix|level " + std::to_string(w.shownLevel_) + "|" + label);
                if (plan != v.fields.end() && held != v.fields.end() &&
                    std::abs(QString::fromStdString(held->second).toDouble() - shown) > 1e-3)
                    return "the sketch left by " + f.at(3) + " showed " + label + " " + QString::number(shown).toStdString() +
                           " on level " + std::to_string(w.shownLevel_) + " and the project holds " + held->second + sizer;
            }
            if (plan != v.fields.end() && plan->second != w.shownPlan_)
                return "the sketch left by " + f.at(3) + " drew level " + std::to_string(w.shownLevel_) +
                       " otherwise than the project holds it" + sizer + ", from " +
                       FirstDifference(AsRows(w.shownPlan_), AsRows(plan->second));
        }
        // Each level's plan as the sketch left it in its level file.
        for (int level = 1;; ++level) {
            const auto plan = v.fields.find("matrix|level " + std::to_string(level) + "|plan");
            const fs::path file = w.app_ / "sketch" / ("bld_mtx.i" + std::to_string(level));
            if (plan == v.fields.end() || !fs::exists(file))
                break;
            const std::string drawn = PlanRows(test::TempDir::read(file));
            if (drawn != plan->second)
                return "level " + std::to_string(level) + "'s plan in the sketch is not the project's" + sizer + ", from " +
                       FirstDifference(AsRows(drawn), AsRows(plan->second));
        }
        return {};
    }

    // A ground zone's slab rows are the drawing's: an edge and an interior
    // part (or one interior row under a floor with no outside wall) add up
    // to the floor the sketch draws it, each row to its file's rounding.
    // Judged with the main window alone after a step that changed the
    // project; a zone whose rows' areas or exposures the user typed, or
    // that lost a part in the zone window, is the user's.
    static std::string slabRowsAddUp(Walker& w)
    {
        const auto windows = UsableWindows();
        if (w.ended_ || windows.size() != 1 || !dynamic_cast<mainmenu*>(windows.front()) ||
            w.post_.project.empty() || w.post_.project.rfind("<no save", 0) == 0 || w.post_.project == w.pre_.project)
            return {};
        const ProjectGlobals& g = Globals();
        const std::map<std::string, DrawnZoneArea> drawn = DrawnZoneAreas();
        const std::set<std::string> typed = w.stored_.typedRowZones();
        for (int p = 1; p <= std::min(g.ZoneCount, kMaxZones); ++p) {
            const std::size_t z = static_cast<std::size_t>(p);
            const std::string& key = g.ZoneFileIds[z];
            const auto floor = drawn.find(key);
            if (key.rfind("1-", 0) != 0 || floor == drawn.end() || typed.count(key) != 0)
                continue;
            int rows = 0, deepest = 0;
            double sum = 0;
            for (int row = 1; row <= std::min(g.ZoneSurfaceCount[z], kMaxSurfaces); ++row) {
                const int exposure = g.SurfaceExposures[z][static_cast<std::size_t>(row)];
                if (exposure != 7 && exposure <= 70)
                    continue;
                ++rows;
                deepest = std::max(deepest, exposure);
                sum += g.SurfaceAreas[z][static_cast<std::size_t>(row)];
            }
            if (rows < 2 && deepest != 76)
                continue;
            w.exercised();
            const double area = floor->second.area;
            if (std::abs(sum - area) > 0.051 * (rows + 1) + 1e-4 * area)
                return "zone " + key + "'s slab rows add up to " + NumberText(static_cast<float>(sum)) +
                       " and the sketch draws its floor " + NumberText(static_cast<float>(area));
        }
        return {};
    }

    // (e) From the state the walk is in, a turn typed in Project
    // Information and the same turn typed in the sketch's Rotation box give
    // the same project. Tried every fourth time the main window stands
    // alone with a project not tried yet; both turns start from one copy of
    // the project and its working files, which is put back after each.
    static std::string turnIsOneBuilding(Walker& w)
    {
        if (!TurnCheckOn() || w.ended_ || !isLoaded<mainmenu>() || w.post_.project.empty() ||
            w.post_.project.rfind("<no save", 0) == 0 || !Transaction::openOnes().empty())
            return {};
        const auto windows = UsableWindows();
        if (windows.size() != 1 || !dynamic_cast<mainmenu*>(windows.front()) || Globals().StepDone[Step::Sketch] == 0 ||
            !w.turnTried_.insert(w.post_.project).second || w.turnChances_++ % 4 != 0)
            return {};
        static const char* const turns[] = {"90", "30", "45", "180"};
        const QString turn = turns[(w.turnChances_ / 4) % 4];
        const ProjectGlobals saved = Globals();
        const auto files = SketchAndTempFiles(w.app_);
        // Every box answered with its default, as the step's own answers are kept.
        AnswersAside aside = setAnswersAside(w);
        auto putBack = [&] {
            for (QWidget* f : QApplication::topLevelWidgets())
                if (auto* form = dynamic_cast<Form*>(f); form && !dynamic_cast<mainmenu*>(f) && !form->isUnloaded() &&
                                                         (dynamic_cast<projectinfo*>(f) || dynamic_cast<DrawForm*>(f)))
                    FormRegistry::unload(form);
            FormRegistry::flushUnloaded();
            w.settle();
            Globals() = saved;
            PutBackFiles(w.app_, files);
        };
        std::string viaInfo, viaSketch;
        const mainmenu* menu = loadedForm<mainmenu>();
        // The main window keeps what it shows in its controls, not in the
        // project: the one the sketch shows when it is left is given the
        // shown, enabled and text state of the one the walk was in.
        struct Shown {
            bool disabled, hidden;
            QString text;
        };
        std::vector<Shown> shown;
        for (QWidget* c : menu->findChildren<QWidget*>()) {
            auto* label = qobject_cast<QLabel*>(c);
            shown.push_back({c->testAttribute(Qt::WA_Disabled), c->isHidden(), label ? label->text() : QString()});
        }
        const QString title = menu->windowTitle();
        form<mainmenu>().projectinformation_Click();
        w.settle();
        if (projectinfo* p = loadedForm<projectinfo>(); p && p->isVisible()) {
            RetypeBox(&p->projectid(ProjectField::Orientation), turn);
            p->OK_Click();
            FormRegistry::flushUnloaded();
            w.settle();
            if (!isLoaded<projectinfo>() && OpenedWindows().empty())
                viaInfo = w.projectBytes();
        }
        putBack();
        if (!viaInfo.empty() && isLoaded<mainmenu>()) {
            form<mainmenu>().buildingsketch_Click();
            w.settle();
            if (DrawForm* d = loadedForm<DrawForm>(); d && d->isVisible()) {
                RetypeBox(d->Rotation, turn);
                QTest::mouseClick(d->Exit, Qt::LeftButton);
                FormRegistry::flushUnloaded();
                w.settle();
                if (!isLoaded<DrawForm>() && OpenedWindows().empty() && isLoaded<mainmenu>())
                    viaSketch = w.projectBytes();
            }
            putBack();
        }
        // The sketch shows a new main window when it is left: one that
        // shows the project as it was put back.
        if (loadedForm<mainmenu>() != menu) {
            mainmenu& fresh = form<mainmenu>();
            const auto children = fresh.findChildren<QWidget*>();
            if (children.size() == static_cast<qsizetype>(shown.size()))
                for (std::size_t i = 0; i < shown.size(); ++i) {
                    QWidget* c = children[static_cast<qsizetype>(i)];
                    c->setEnabled(!shown[i].disabled);
                    c->setHidden(shown[i].hidden);
                    if (auto* label = qobject_cast<QLabel*>(c))
                        label->setText(shown[i].text);
                }
            fresh.setWindowTitle(title);
            if (!fresh.isVisible())
                fresh.show();
            w.settle();
        }
        putAnswersBack(w, std::move(aside));
        w.postCurrent_ = false;
        // A turn one of the windows refuses in this state is no comparison.
        if (viaInfo.empty() || viaSketch.empty())
            return {};
        w.exercised();
        // KORVELT_WALK_DUMP names a folder for the project before and the two turned ones.
        if (const char* dump = std::getenv("KORVELT_WALK_DUMP"); dump && *dump && viaInfo != viaSketch) {
            std::ofstream(fs::path(dump) / "turn-before.inp", std::ios::binary) << w.post_.project;
            std::ofstream(fs::path(dump) / "turn-info.inp", std::ios::binary) << viaInfo;
            std::ofstream(fs::path(dump) / "turn-sketch.inp", std::ios::binary) << viaSketch;
        }
        return viaInfo == viaSketch ? std::string()
                                    : "a turn to " + turn.toStdString() +
                                          " typed in Project Information and in the sketch gave two projects, from " +
                                          FirstDifference(viaInfo, viaSketch);
    }

    // (f) A drawing edit's result does not hang on a Save and Open before
    // it: the sketch's << Back or Finished Sketch, worked out from the
    // project as the step found it, from it saved and opened again, and
    // from it saved in the other units, opened, saved back and opened,
    // gives one project within the rounding of each field's print. Worked
    // out before the step (beforeAct), judged once the step converted.
    static std::string reopenedEditAgrees(Walker& w)
    {
        if (!w.reopenTried_)
            return {};
        w.reopenTried_ = false;
        std::string detail = std::move(w.reopenDetail_);
        w.reopenDetail_.clear();
        // A building-type pick: judged once the step made it.
        if (w.reopenPickType_ != 0) {
            const int type = std::exchange(w.reopenPickType_, 0);
            if (Globals().BuildingType != type)
                return {};
            w.exercised();
            return detail;
        }
        if (!w.sketchConverted_ || isLoaded<DrawForm>())
            return {};
        w.exercised();
        return detail;
    }

    // The project `g` saved in `units` and opened in the scratch program
    // folder, through the other units and back when `units` is not its own.
    static std::unique_ptr<ProjectGlobals> reopened(Walker& w, ProjectGlobals& g, int units)
    {
        const fs::path scratch = w.root_ / "scratch", first = scratch / "reopen-first.inp",
                       back = scratch / "reopen-back.inp";
        std::unique_ptr<ProjectGlobals> out;
        try {
            WriteProjectFile(g, first, units);
        } catch (const std::exception&) {
            return out;
        }
        fs::path read = first;
        if (units != g.UnitsFlag) {
            const std::string why = InScratch(first, scratch, [&](ProjectGlobals& r) {
                WriteProjectFile(r, back, g.UnitsFlag);
                return std::string();
            });
            if (!why.empty())
                return out;
            read = back;
        }
        InScratch(read, scratch, [&](ProjectGlobals& r) {
            out = std::make_unique<ProjectGlobals>(r);
            return std::string();
        });
        return out;
    }

    // What the sketch's own session holds while it stands, not the file:
    // the levels and turn as shown, the sizer's data, the floor area it
    // counts, and where the project lives.
    static void carrySession(const ProjectGlobals& from, ProjectGlobals& to)
    {
        to.BuildingRotation = from.BuildingRotation;
        to.CurrentLevel = from.CurrentLevel;
        to.LevelCount = from.LevelCount;
        to.LevelFloors = from.LevelFloors;
        to.LevelRoomHeights = from.LevelRoomHeights;
        to.SketchZone = from.SketchZone;
        to.UnitsIndex = from.UnitsIndex;
        to.SketchFloorArea = from.SketchFloorArea;
        to.BuildingFloorArea = from.BuildingFloorArea;
        to.SketchTemplateCopied = from.SketchTemplateCopied;
        to.WindowSizerApplied = from.WindowSizerApplied;
        to.SizerWindowPercent = from.SizerWindowPercent;
        to.SizerWindowInput = from.SizerWindowInput;
        to.SizerPfGround = from.SizerPfGround;
        to.SizerPfUpper = from.SizerPfUpper;
        to.SizerPfGroundSaved = from.SizerPfGroundSaved;
        to.SizerPfUpperSaved = from.SizerPfUpperSaved;
        to.SizerTypedPfGround = from.SizerTypedPfGround;
        to.SizerTypedPfUpper = from.SizerTypedPfUpper;
        to.SizerTypedWindow = from.SizerTypedWindow;
        to.ElevPfGround = from.ElevPfGround;
        to.ElevPfUpper = from.ElevPfUpper;
        to.ViewCorner = from.ViewCorner;
        to.ProjectHasFile = from.ProjectHasFile;
        to.ProjectFilePath = from.ProjectFilePath;
        to.ProjectFileName = from.ProjectFileName;
        to.StepDone = from.StepDone;
        // Opening the sketch takes every zone as not yet accepted.
        to.ZoneDone = from.ZoneDone;
        to.ZoneGlazingSized = from.ZoneGlazingSized;
        to.ZoneListed = from.ZoneListed;
    }

    // (f) A building-type pick decides after Save and Open, and after a
    // save in the other units, Open, a save back and Open, as it does on
    // the project as the step found it: it names the same values, and with
    // them kept (No), the saved project is the same, within the print of
    // each field the other units' file wrote (exactly the same otherwise).
    static void prepareReopenedPick(Walker& w, const QObject* target)
    {
        projectinfo* p = loadedForm<projectinfo>();
        ProjectGlobals& g = Globals();
        if (!ReopenCheckOn() || w.ended_ || !p || !p->isVisible() || g.ProjectHasFile != 1)
            return;
        int type = 0;
        for (int i = 1; i <= 40 && type == 0; ++i)
            if (p->building.exists(i) && target == &p->building(i))
                type = i;
        if (type == 0 || type == g.BuildingType)
            return;
        const auto saved = std::make_unique<ProjectGlobals>(g);
        const auto files = SketchAndTempFiles(w.app_);
        const std::array<std::string, 31> defaults = ZoneDefaultFields();
        const int own = saved->UnitsFlag, other = own == 1 ? 2 : 1;
        const ProjectInfoDraft boxes = p->draft();
        std::string otherPrint;
        // What the pick names (zone and field of each value) and the project
        // after it, from the project `start`.
        const auto pickFrom = [&](const ProjectGlobals& start, bool printOther) {
            g = start;
            carrySession(*saved, g);
            std::pair<std::string, std::string> out;
            try {
                std::array<std::string, 14> b = boxes.boxes;
                TypePickMade made = MakeTypePick(g, type, b, Workflow().TodayYear);
                for (const HeldZoneValue& v : made.judged.listed)
                    out.first += std::to_string(v.zone) + "|" + std::to_string(v.field) + " ";
                KeepListedValues(g, made);
                g = std::move(*made.work);
                out.second = w.projectBytes();
                if (printOther) {
                    const fs::path f = w.root_ / "scratch" / "reopen-other.inp";
                    WriteProjectFile(g, f, other);
                    otherPrint = test::TempDir::read(f);
                }
            } catch (const std::exception&) {
                out.second.clear();
            }
            g = *saved;
            ZoneDefaultFields() = defaults;
            PutBackFiles(w.app_, files);
            return out;
        };
        const auto base = pickFrom(*saved, true);
        std::pair<std::string, std::string> viaOwn, viaOther;
        if (!base.second.empty() && base.second.rfind("<no save", 0) != 0) {
            if (const auto r = reopened(w, *saved, own))
                viaOwn = pickFrom(*r, false);
            if (const auto r = reopened(w, *saved, other))
                viaOther = pickFrom(*r, false);
        }
        w.reopenTried_ = true;
        w.reopenPickType_ = type;
        w.reopenDetail_.clear();
        for (const auto& [how, made] : {std::pair<const char*, const std::pair<std::string, std::string>*>{
                                            "saved and opened again", &viaOwn},
                                        {"saved in the other units, opened and saved back", &viaOther}}) {
            if (made->second.empty() || made->second.rfind("<no save", 0) == 0)
                continue;
            const std::string pick = "the building type " + std::to_string(type) + " picked";
            if (made->first != base.first) {
                w.reopenDetail_ = pick + " in the project " + how + " named other values: [" + made->first +
                                  "] where before it named [" + base.first + "]";
                break;
            }
            const auto moved = test::ValuesMovedBeyondRounding(
                SplitLines(base.second), SplitLines(made->second),
                made == &viaOther ? SplitLines(otherPrint) : std::vector<std::string>{});
            if (moved.empty() && (made == &viaOther || made->second == base.second))
                continue;
            w.reopenDetail_ = pick + " in the project " + how + " gave another project, " +
                              (moved.empty() ? FirstDifference(base.second, made->second) : moved.front());
            break;
        }
    }

    static void prepareReopened(Walker& w, const QObject* target)
    {
        DrawForm* d = loadedForm<DrawForm>();
        ProjectGlobals& g = Globals();
        if (!ReopenCheckOn() || w.ended_ || !d || !d->isVisible() ||
            (target != d->Exit && target != d->DoneSketch) || g.BuildingFloorArea == 0 ||
            (g.WindowSizerApplied != 1 && d->editor().drawingAsHeld()) ||
            w.reopenChances_++ % kReopenEvery != 0)
            return;
        const auto saved = std::make_unique<ProjectGlobals>(g);
        const auto files = SketchAndTempFiles(w.app_);
        AnswersAside aside = setAnswersAside(w);
        const int own = saved->UnitsFlag, other = own == 1 ? 2 : 1;
        // Each question answered by its default: the typed values are kept,
        // as the question's Yes does. What the question on typed values
        // names (each line up to its value) is kept to compare too.
        std::string otherPrint;
        std::vector<std::string> asked;
        auto convertFrom = [&](const ProjectGlobals& start, bool printOther) {
            g = start;
            carrySession(*saved, g);
            std::string out;
            const std::size_t boxesBefore = w.dialogs_.boxes.size();
            asked.emplace_back();
            try {
                d->editor().writeLevelFile();
                g.Resketched = 1;
                const bool converted = d->editor().convert(true);
                for (std::size_t b = boxesBefore; b < w.dialogs_.boxes.size(); ++b)
                    for (const std::string& line : SplitLines(w.dialogs_.boxes[b].toStdString()))
                        if (const std::size_t colon = line.find(": "); line.rfind("   ", 0) == 0 && colon != line.npos)
                            asked.back() += line.substr(0, colon) + "\n";
                if (converted) {
                    ApplySketchToRecord(g);
                    out = w.projectBytes();
                    if (printOther) {
                        const fs::path p = w.root_ / "scratch" / "reopen-other.inp";
                        WriteProjectFile(g, p, other);
                        otherPrint = test::TempDir::read(p);
                    }
                }
            } catch (const std::exception&) {
                out.clear();
            }
            g = *saved;
            PutBackFiles(w.app_, files);
            return out;
        };
        const std::string base = convertFrom(*saved, true);
        std::string viaOwn, viaOther, askedOwn, askedOther;
        if (!base.empty() && base.rfind("<no save", 0) != 0) {
            if (const auto r = reopened(w, *saved, own)) {
                viaOwn = convertFrom(*r, false);
                askedOwn = asked.back();
            }
            if (const auto r = reopened(w, *saved, other)) {
                viaOther = convertFrom(*r, false);
                askedOther = asked.back();
            }
        }
        putAnswersBack(w, std::move(aside));
        w.reopenTried_ = true;
        w.reopenDetail_.clear();
        const auto baseLines = SplitLines(base);
        const std::vector<std::pair<const char*, const std::string*>> ways = {
            {"saved and opened again", &viaOwn}, {"saved in the other units, opened and saved back", &viaOther}};
        for (const auto& [how, made] : ways) {
            if (made->empty() || made->rfind("<no save", 0) == 0)
                continue;
            // The edit decides as it did before: it asks about the same values.
            if (const std::string& again = made == &viaOwn ? askedOwn : askedOther; again != asked.front()) {
                w.reopenDetail_ = std::string("the sketch's ") + (target == d->Exit ? "<< Back" : "Finished Sketch") +
                                  " from the project " + how + " asked about other values: [" + again +
                                  "] where before it asked about [" + asked.front() + "]";
                break;
            }
            const auto moved = test::ValuesMovedBeyondRounding(
                baseLines, SplitLines(*made), made == &viaOther ? SplitLines(otherPrint) : std::vector<std::string>{});
            if (moved.empty())
                continue;
            if (const char* dump = std::getenv("KORVELT_WALK_DUMP"); dump && *dump) {
                std::ofstream(fs::path(dump) / "reopen-before.inp", std::ios::binary) << w.pre_.project;
                std::ofstream(fs::path(dump) / "reopen-as-is.inp", std::ios::binary) << base;
                std::ofstream(fs::path(dump) / (made == &viaOwn ? "reopen-own.inp" : "reopen-other-back.inp"),
                              std::ios::binary)
                    << *made;
            }
            w.reopenDetail_ = std::string("the sketch's ") + (target == d->Exit ? "<< Back" : "Finished Sketch") +
                              " from the project " + how + " gave another project, " + moved.front() +
                              (moved.size() > 1 ? " (and " + std::to_string(moved.size() - 1) + " more lines)" : "");
            break;
        }
    }

    // A projection factor accepted below the code minimum with OK in
    // "PF inadequate." is on the walls of its side: in the zone window's
    // rows while the window stands, in the zone's rows once its OK stored.
    static std::string shadeAcceptedOnWalls(Walker& w)
    {
        static const std::string lead = "This PF value of ";
        std::string problems;
        const auto& boxes = w.dialogs_.boxes;
        for (std::size_t i = 0; i < boxes.size() && i < w.dialogs_.results.size(); ++i) {
            const std::string text = ToCp1252(boxes[i]);
            if (text.rfind(lead, 0) == 0 && w.dialogs_.results[i] == msg::Ok)
                problems += acceptedShadeProblem(w, TextValue(text.substr(lead.size())));
        }
        return problems;
    }

    template <typename A>
    static const auto& At(const A& table, int i)
    {
        return table[static_cast<std::size_t>(i)];
    }
    template <typename A>
    static const auto& At(const A& table, int i, int j)
    {
        return table[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    }

    static std::string acceptedShadeProblem(Walker& w, double p)
    {
        const ProjectGlobals& g = Globals();
        const int zone = g.CurrentZone;
        const zoneform* window = loadedForm<zoneform>();
        const auto near = [p](double v) { return std::abs(v - p) <= 1e-6 * std::max(1.0, std::abs(p)); };
        const auto trimmed = [](std::string s) {
            while (!s.empty() && s.back() == ' ')
                s.pop_back();
            return s;
        };
        // The side is the one whose box (or, once stored, whose factor)
        // holds the accepted value; a window left without storing took
        // nothing.
        std::string off;
        bool judged = false;
        for (int e = kNorth; e <= kWest; ++e) {
            if (!HasWallOfElevation(g, zone, e))
                continue;
            std::string factor;
            if (window) {
                const std::string box = ToCp1252(window->ElevPF(e).text());
                if (!near(TextValue(box)))
                    continue;
                factor = PfFactorText(box);
            } else {
                const float held = g.ZoneLevel == 1 ? At(g.ZoneElevPfGround, zone, e) : At(g.ZoneElevPfUpper, zone, e);
                if (!near(held))
                    continue;
                factor = PfFactorText(NumberText(held));
            }
            if (!judged)
                w.exercised();
            judged = true;
            std::string side;
            if (window) {
                ZoneDraft rewritten = window->draft();
                for (int r : RewriteShadesOfElevation(g, zone, e, factor, rewritten))
                    if (rewritten.cell(r, kColShade) != trimmed(window->draft().cell(r, kColShade)))
                        side += " row " + std::to_string(r) + " \"" + window->draft().cell(r, kColShade) + "\"";
            } else {
                for (int r = 1; r <= ZoneRowCount(g, zone); ++r)
                    if (At(g.SurfaceExposures, zone, r) < 6 && RowElevation(g, zone, r) == e &&
                        ShadeBoxRewrite(At(g.SurfaceShades, zone, r), factor) != trimmed(At(g.SurfaceShades, zone, r)))
                        side += " row " + std::to_string(r) + " \"" + At(g.SurfaceShades, zone, r) + "\"";
            }
            if (side.empty())
                return {};
            off += "; " + std::string(ElevationBoxName(e)) + ":" + side;
        }
        if (!judged)
            return {};
        return "a projection factor of" + NumberText(static_cast<float>(p)) +
               " accepted with OK in \"PF inadequate.\" is not on the walls of zone " + At(g.ZoneFileIds, zone) +
               (window ? " (the zone window's rows)" : "") + off + "; ";
    }

    static std::string clickAfterQuestion(Walker& w)
    {
        if (w.heldClickAsked_)
            w.exercised();
        w.heldClickAsked_ = false;
        return std::exchange(w.heldClickProblem_, std::string());
    }

    static std::string cityOnlyByItsButtons(Walker& w)
    {
        if (w.preCity_ == w.postCity_ || w.preCity_.empty())
            return {};
        w.exercised();
        for (const char* own : {"weather|button|Save As New", "weather|button|Save As Update", "weather|button|Delete this City"})
            if (w.cityStep_ == own)
                return {};
        std::string changed;
        for (const auto& [p, print] : w.postCity_)
            if (w.preCity_[p] != print)
                changed += " " + p.filename().string();
        return "the city database changed (" + changed.substr(1) + ") by " + w.cityStep_;
    }
};

namespace {

struct Invariant {
    const char* name;
    std::string (*check)(Walker&);
    bool afterProgramEnd;  // also checked after a step that ended the program
    bool fails;            // false: a breach is reported, and the walk goes on from a fresh start
};

// A promise that the program breaks in a way that other work is mending can
// be reported with its steps instead of failed, the walk going on from a
// fresh start, behind a switch here; each switch goes back on once its
// mend has landed. KORVELT_WALK_STRICT=1 turns them all on for a run.
constexpr bool kWayOutFails = true;
constexpr bool kOkWithoutEditFails = true;

constexpr const char* kShadeAcceptedOnWalls = "a shade accepted by OK is on the walls";
constexpr const char* kClickAfterQuestion =
    "a click that leaves a box is carried out once after the box's question, never after its Cancel";


const Invariant kInvariants[] = {
    {"a window to go on from", Checks::windowToGoOn, false, true},
    {"every save reads back and saves again the same", Checks::savesReadBack, true, true},
    // Cancel, Cancel Changes, the close box, Escape and a refused OK leave
    // the project and the working files as they were before the window
    // opened (a refused OK: before the OK).
    {kSaveInHand, Checks::saveWritesFileInHand, false, true},
    {"every way out but OK keeps the project and its working files", Checks::wayOutKeepsWork, false,
     kWayOutFails},
    // OK, << Back or Save and Continue as the window's first step keeps the
    // project but for StatedChanges, and leaves File > Save open.
    {kNoEditKeepsSave, Checks::okWithoutEdit, false, kOkWithoutEditFails},
    {"a message that nothing was stored is true", Checks::nothingStoredIsTrue, true, true},
    {"Review Results only after a completed run", Checks::runOutcome, false, true},
    {"no file left open and no temporary beside the projects", Checks::noFileLeftOpen, true, true},
    {"the city database changes only through its own Save and Delete", Checks::cityOnlyByItsButtons, true, true},
    // Promises behind a switch (see SwitchedOn).
    {"a save in the other units, reopened and saved back, keeps every value", Checks::unitsRoundTrip, true, true},
    {"after File > New no value of the last project remains", Checks::newLeavesNothing, false, true},
    {"after a step that stored, the engine's input reader takes the project", Checks::engineTakesProject, false,
     true},
    {"a sketch edit keeps every zone and wall it did not remove", Checks::sketchKeepsTags, false, true},
    {kStoredKept, Checks::storedKept, false, true},
    {kSketchAgrees, Checks::sketchAgrees, false, true},
    {kShadeAcceptedOnWalls, Checks::shadeAcceptedOnWalls, false, true},
    {kClickAfterQuestion, Checks::clickAfterQuestion, false, true},
    {kTurnIsOneBuilding, Checks::turnIsOneBuilding, false, true},
    {kReopenedEditAgrees, Checks::reopenedEditAgrees, false, true},
    {"a ground zone's slab rows add up to the floor the sketch draws", Checks::slabRowsAddUp, false, true},
};

}  // namespace

void Walker::clickAfterTyping(QObject* target)
{
    auto* widget = static_cast<QWidget*>(target);
    // Named now: the click may end its window.
    const std::string what = "the click on \"" + Clean(target->property("text").toString()) + "\" after a typing";
    QSignalSpy acted(target, qobject_cast<QAbstractButton*>(target) != nullptr ? SIGNAL(clicked(bool)) : SIGNAL(Click()));
    const std::size_t shownBefore = dialogs_.boxes.size();
    dialogs_.modal = true;
    test::ClickAsUser(widget);
    dialogs_.modal = false;
    // The last box asked as the box was left decides: OK or Yes of a
    // question lets the click act, its Cancel or No or a refusal keeps the box.
    int asked = 0;
    bool goes = true;
    for (std::size_t i = shownBefore; i < dialogs_.boxes.size(); ++i)
        if (dialogs_.leaving[i]) {
            ++asked;
            const int answer = dialogs_.results[i];
            goes = msg::ButtonsOf(dialogs_.styles[i]).size() > 1 && (answer == msg::Ok || answer == msg::Yes);
        }
    heldClickAsked_ = asked > 0;
    const int times = static_cast<int>(acted.count());
    if (times > 1)
        heldClickProblem_ = what + " was carried out " + std::to_string(times) + " times";
    else if (goes && times == 0)
        heldClickProblem_ = what + (asked > 0 ? " was lost after the question's OK" : " was lost, nothing asked");
    else if (!goes && times > 0)
        heldClickProblem_ = what + " was carried out after the question's Cancel (or a refusal)";
    else
        heldClickProblem_.clear();
}

void Walker::beforeAct(const QObject* target)
{
    reopenTried_ = false;
    reopenPickType_ = 0;
    Checks::prepareReopened(*this, target);
    Checks::prepareReopenedPick(*this, target);
}

std::vector<std::string> Walker::checkedInvariants()
{
    std::vector<std::string> out;
    for (const Invariant& inv : kInvariants)
        if ((inv.check != Checks::unitsRoundTrip || UnitsCheckOn()) &&
            (inv.check != Checks::newLeavesNothing || NewEmptyCheckOn()) &&
            (inv.check != Checks::engineTakesProject || EngineCheckOn()) &&
            (inv.check != Checks::turnIsOneBuilding || TurnCheckOn()) &&
            (inv.check != Checks::reopenedEditAgrees || ReopenCheckOn()) &&
            // The samples lie where the shade rule asks for no overhang, so
            // the fixed seeds seldom meet "PF inadequate." (nor any question
            // as an overhang box is left); replay rows (WalkFinding) put
            // these to the test.
            inv.check != Checks::shadeAcceptedOnWalls && inv.check != Checks::clickAfterQuestion)
            out.push_back(inv.name);
    // The stored values the fixed seeds must put to the test, each kind.
    for (const std::string& kind : StoredWatch::countedKinds())
        out.push_back(std::string(kStoredKept) + ": " + kind);
    out.push_back(std::string(kSketchAgrees) + ": left with the window sizer open");
    return out;
}

namespace {

bool Strict()
{
    const char* v = std::getenv("KORVELT_WALK_STRICT");
    return v && *v && *v != '0';
}

// A command that may store by design, whatever window it is in.
bool Stores(const std::string& caption)
{
    const QString c = QString::fromStdString(caption).trimmed();
    for (const char* word : {"Save", "Update", "Delete", "Convert", "Execute", "Run", "Exit", "Retrieve", "Version",
                             "All Zones"})
        if (c.contains(word, Qt::CaseInsensitive))
            return true;
    return c.startsWith("OK", Qt::CaseInsensitive) || c.isEmpty();
}

}  // namespace

bool OkStoresForGood(const std::string& window)
{
    // Get Weather's OK is the choice of the city, as its question says:
    // Project Information's Cancel keeps it.
    return window == "weather";
}

const std::vector<StatedChange>& StatedChanges()
{
    static const std::vector<StatedChange> changes = {
        {"weather", "Location  ", {}, false,
         "a project without a location takes the city the form shows: its OK is the choice of that city"},
        {"zoneform", "",
         {{"HVAC Type ", "HVAC Type "},
          {"Stat.Pres ", "Stat.Pres "},
          {"Cool SEER ", "Cool SEER "},
          {"Heat COP  ", "Heat COP  "},
          {"1st Cost  ", "1st Cost  "},
          {"Maint Cost", "Maint Cost"}},
         false,
         "a zone whose building-type defaults are pending takes the type's HVAC system, its efficiencies and "
         "costs at its first OK"},
        {"zoneform", "Int. Mass", {{"Zone No. ", "9999"}}, false,
         "a zone the sketch made, its fields still empty, takes the building type's defaults at its first OK"},
        {"SampleFileForm", "", {}, false, "its OK opens the sample picked in its list"},
        {"oldfileform", "", {}, false, "its OK opens the project picked in its list"},
        {"copytozone", "", {{"Zone No. ", "9999"}}, false,
         "its OK copies what the zone window shows (fields, glass or shades) into the zones ticked, and glass and "
         "shades into the zone itself as well"},
        {"occupprof", "", {}, true,
         "the editor opened for a profile number no profile has yet adds that profile at OK"},
    };
    return changes;
}

std::string Walker::projectIdentity() const
{
    const ProjectGlobals& g = Globals();
    return std::to_string(restarts_) + "|" + std::to_string(projectsReplaced_) + "|" + g.LoadedProjectPath + "|" +
           g.ProjectFileName + "|" + g.ProjectCaptionName;
}

WorkState Walker::workState()
{
    WorkState s;
    if (!ended_ && isLoaded<mainmenu>()) {
        s.project = projectBytes();
        s.saveRefused = Globals().Resketched == 1;
    }
    s.files = WorkingFiles(app_);
    return s;
}

void Walker::beforeStep()
{
    freezeTimers();
    // Nothing acts between two steps: the work after the last step is the
    // work before this one.
    pre_ = postCurrent_ ? post_ : workState();
    begun_.clear();
    preDisk_ = ProjectFilesOnDisk(root_);
    preFilePath_ = Globals().ProjectHasFile == 1 ? Globals().ProjectFilePath : std::string();
    const saveinputform* saveWindow = loadedForm<saveinputform>();
    saveShownBefore_ = saveWindow != nullptr && saveWindow->isVisible();
    preCity_ = CityPrint(app_);
    tags_.before();
    stored_.before(pre_.project, projectIdentity());
    sketchOpenBefore_ = isLoaded<DrawForm>();
    if (sketchOpenBefore_) {
        auto& editor = loadedForm<DrawForm>()->editor();
        shownLevel_ = editor.currentLevel();
        std::string lines;
        shownHeader_.clear();
        for (const std::string& l : LevelFileLines(editor.levelOnScreen())) {
            lines += l + "\n";
            const auto colon = l.find(':');
            for (const char* label : {"Grid Size", "Rotation", "No. of Flrs", "Room Height"})
                if (colon != std::string::npos && l.rfind(label, 0) == 0)
                    shownHeader_[label] = QString::fromStdString(l.substr(colon + 1)).trimmed().toDouble();
        }
        shownPlan_ = PlanRows(lines);
    }
    sizerOpenBefore_ = isLoaded<WinAreaSel>();
    typeBefore_ = Globals().BuildingType;
}

std::map<std::string, std::string> Walker::typeDefaults(int type)
{
    // The project in hand with every zone holding type `type`'s values.
    auto g = std::make_unique<ProjectGlobals>(Globals());
    g->BuildingType = type;
    const TypeZoneDefaults d = ProjectTypeZoneDefaults(*g);
    if (d.natVent.empty())
        return {};  // the type's record could not be read
    for (int z = 1; z <= std::min(g->ZoneCount, kMaxZones); ++z) {
        const auto p = static_cast<std::size_t>(z);
        for (std::size_t k = 4; k <= 30; ++k)
            if (k != 5 && k != 10 && !d.fields[k].empty())
                g->ZoneTable[k][p] = d.fields[k];
        if (!d.natVent.empty())
            g->ZoneNatVent[p] = d.natVent;
        if (!d.daylight.empty())
            g->ZoneDaylight[p] = d.daylight;
    }
    const fs::path file = root_ / "scratch" / "typedefaults.inp";
    std::map<std::string, std::string> out;
    try {
        WriteProjectFile(*g, file, g->UnitsFlag);
    } catch (const std::exception&) {
        return out;
    }
    for (const auto& [key, value] : ReadStoredValues(test::TempDir::read(file)).fields)
        if (key.rfind("zone|", 0) == 0)
            out[key] = value;
    return out;
}

void Walker::afterStep(const std::string& line, const void* acted)
{
    settle();
    tickTimers();
    settle();
    log_.push_back(line);
    DeathText() += "  " + line + "\n";
    const auto f = Split(line, '|');
    const ActionKind* kind = KindNamed(f.at(1));
    // Enter that pressed a button leaves as that button does.
    const bool enterPressed = WayOut(f) == "Enter" && !enterOn_.empty();
    const std::string way = enterPressed ? WayOut({f[0], "button", "", enterOn_, ""}) : WayOut(f);
    // Enter that pressed a button acts as that button, not as a key that
    // keeps the draft.
    const bool keepsDraft = kind->keepsDraft && !enterPressed;
    const std::string& actedOn = enterPressed ? enterOn_ : f[3];
    post_ = workState();
    postCurrent_ = true;
    postCity_ = CityPrint(app_);
    wayOut_ = {};
    okNoEdit_ = {};
    // The Save window is hidden, not unloaded: its visits are told apart
    // here, not by its snapshot.
    const saveinputform* saveWindow = loadedForm<saveinputform>();
    const bool saveShown = saveWindow != nullptr && saveWindow->isVisible();
    savedByWindow_ = saveWindow != nullptr && acted == saveWindow && way == "OK" && !saveShown;
    savedAsOffered_ = savedByWindow_ && !saveVisitTouched_;
    if (saveShown && (!saveShownBefore_ || acted == saveWindow))
        saveVisitTouched_ = saveShownBefore_;
    // A window closed by its OK stores what its transaction holds, some of
    // it written by earlier steps (the zone window's opening defaults, in
    // the zone list's step): the other windows' snapshots are behind it.
    const bool okClosed = way == "OK" && std::any_of(snapshots_.begin(), snapshots_.end(), [acted](const Snapshot& s) {
        return s.id == acted && (!s.window || !s.window->isVisible());
    });
    // The re-sketched mark put back is a change too: the run window's
    // Cancel takes back the mark its refused Execute cleared, and a window
    // opened meanwhile (the format sample) never saw the mark as it is.
    const bool changed = !(pre_ == post_) || okClosed || pre_.saveRefused != post_.saveRefused;
    // A window that left and changed the work as it left (the sketch's
    // << Back converts it, the run window's close box takes back its
    // opening): the windows it shows again start from the work it left.
    const bool leftChanging = !(pre_ == post_) && std::any_of(snapshots_.begin(), snapshots_.end(), [acted](const Snapshot& s) {
        return s.id == acted && (!s.window || !s.window->isVisible());
    });
    // The sketch's OK reached from another window (the exit prompt's "store
    // them") converts as its << Back does.
    sketchConverted_ = !(pre_ == post_) && std::any_of(snapshots_.begin(), snapshots_.end(), [](const Snapshot& s) {
        return s.name == "DrawForm" && (!s.window || !s.window->isVisible());
    });
    const bool yes = dialogs_.questionAnsweredYes;
    newProjectStep_ = yes && !ended_ && f[0] == "mainmenu" &&
                      QString::fromStdString(f[3]).contains("New Project", Qt::CaseInsensitive) && !post_.project.empty();
    const auto actedSnapshot = std::find_if(snapshots_.begin(), snapshots_.end(), [acted](const Snapshot& s) {
        return s.id == acted;
    });
    const bool forGood = okClosed && actedSnapshot != snapshots_.end() && OkStoresForGood(actedSnapshot->name);
    for (Snapshot& s : snapshots_) {
        const bool gone = !s.window || !s.window->isVisible();
        if (s.id != acted) {
            // Another window that stored something leaves this one's
            // snapshot behind, unless what it stored is for good and the
            // window stood as it opened: its way out then keeps that.
            if (changed && forGood && s.valid && s.state == pre_)
                s.state = post_;
            else if (changed)
                s.valid = false;
            if (gone)
                ++coverage_[s.name].left["by another window"];
            continue;
        }
        if (gone)
            ++coverage_[s.name].left[way];
        if (!ended_ && !yes && s.valid) {
            if (gone && WayOutButOk(way))
                wayOut_ = {s.name, way, s.state, post_, true};
            else if (gone && LeavesAsOk(way) && s.untouched)
                okNoEdit_ = {s.name, way, s.state, post_, true};
        }
        if (!gone && way == "OK" && !dialogs_.boxes.empty() && !yes && !ended_)
            wayOut_ = {s.name, "a refused OK", pre_, post_, true};
        s.untouched = false;
        s.valid = s.valid && (keepsDraft || !Stores(actedOn));
    }
    cityStep_ = enterOn_.empty() ? f[0] + "|" + f[1] + "|" + f[3] : f[0] + "|button|" + enterOn_;
    enterOn_.clear();
    auto loadedButHidden = [](const Snapshot& s) {
        const auto* form = dynamic_cast<const Form*>(s.window.data());
        return form != nullptr && !form->isUnloaded() && !form->isVisible();
    };
    for (Snapshot& s : parked_)
        s.valid = s.valid && !changed;
    std::erase_if(parked_, [](const Snapshot& s) {
        const auto* form = dynamic_cast<const Form*>(s.window.data());
        return form == nullptr || form->isUnloaded();
    });
    for (const Snapshot& s : snapshots_)
        if (loadedButHidden(s))
            parked_.push_back(s);
    std::erase_if(snapshots_, [](const Snapshot& s) { return !s.window || !s.window->isVisible(); });
    MakeDamagedCopies(root_ / "home");
    if (ended_ || !isLoaded<mainmenu>())
        return;
    // A window opened by this step is compared with the work before the
    // step, unless the step was a command that stores (an OK, Run, Save...:
    // then the window starts from what it stored).
    const bool command = f[1] == "button" || f[1] == "label" || f[1] == "menu" || f[1] == "shortcut";
    const bool chained = way == "OK" || way == "Enter" || (command && Stores(f[3])) || leftChanging;
    for (QWidget* w : UsableWindows()) {
        if (dynamic_cast<mainmenu*>(w) || dynamic_cast<mainform*>(w))
            continue;
        if (std::any_of(snapshots_.begin(), snapshots_.end(), [w](const Snapshot& s) { return s.id == w; }))
            continue;
        const auto back = std::find_if(parked_.begin(), parked_.end(), [w](const Snapshot& s) { return s.id == w; });
        if (back != parked_.end()) {
            snapshots_.push_back(*back);
            parked_.erase(back);
            continue;
        }
        const std::string name = PrettyName(w);
        ++coverage_[name].opened;
        // A window whose transaction began in this step took its snapshot
        // before the opening wrote anything (the zone list's "OK >>").
        const auto* form = dynamic_cast<const Form*>(w);
        const bool ownDraft = form != nullptr && form->inTransaction();
        const auto began = ownDraft ? begun_.find(form->transaction()) : begun_.end();
        snapshots_.push_back({w, w, name,
                              began != begun_.end() ? began->second : chained && !ownDraft ? post_ : pre_, true,
                              true});
    }
}

std::vector<Breach> Walker::check()
{
    std::vector<Breach> out;
    for (const Invariant& inv : kInvariants)
        if (checking_ = inv.name; !ended_ || inv.afterProgramEnd)
            if (std::string detail = inv.check(*this); !detail.empty())
                out.push_back({inv.name, detail});
    return out;
}

bool Walker::tolerate(const Breach& b)
{
    if (const KnownFault* k = KnownFaultFor(b.invariant, log_.empty() ? std::string() : log_.back(), b.detail)) {
        ++tolerated_[k->name];
        return true;
    }
    return reportOnly(b);
}

bool Walker::reportOnly(const Breach& b)
{
    for (const Invariant& inv : kInvariants)
        if (b.invariant == inv.name && !inv.fails && !Strict()) {
            std::string steps;
            for (const auto& l : log_)
                steps += "    " + l + "\n";
            reported_.push_back((replaying_ ? std::string("replay") : "seed " + std::to_string(seed_)) + ", step " +
                                std::to_string(log_.size()) + ": " + b.invariant + ": " + b.detail + "\n" + steps);
            return true;
        }
    return false;
}

// ---------------------------------------------------------------- starts

bool Walker::scripted(const std::string& line)
{
    // The line's answers are given; an empty argument is drawn at random.
    const bool was = replaying_;
    replaying_ = true;
    beforeStep();
    const bool done = replayStep(line);
    replaying_ = was;
    if (done && checkOpening_)
        checkOpeningStep();
    // What a save or an Open of the opening does to the file in hand is
    // learned, and judged, as after any step.
    if (done) {
        checking_ = kSaveInHand;
        if (const std::string detail = Checks::saveWritesFileInHand(*this); !detail.empty())
            if (Breach b{checking_, detail}; !tolerate(b))
                openingBreaches_.push_back(b);
    }
    return done;
}

bool Walker::scriptedOn(const std::string& kindName, const std::string& windowClass,
                        const std::function<QObject*(QWidget*)>& target, const std::string& arg,
                        const std::string& answers)
{
    const ActionKind* kind = KindNamed(kindName);
    for (QWidget* w : UsableWindows())
        if (ClassOf(w) == windowClass)
            if (QObject* wanted = target(w)) {
                const auto targets = TargetsOf(*kind, w, root_);
                for (std::size_t i = 0; i < targets.size(); ++i)
                    if (targets[i].object == wanted)
                        return scripted(windowClass + "|" + kindName + "|" + std::to_string(i) + "|" +
                                        Clean(targets[i].label) + "|" + arg + "|" + answers);
            }
    return false;
}

void Walker::opening(Start start)
{
    if (start == Start::StartUp)
        return;
    const bool sketch = start == Start::Sketch || start == Start::SketchLevels;
    const int sample = start == Start::Sample1 ? 0 : start == Start::Sample2 ? 1 : start == Start::Sample3 ? 2 : pick(3);
    if (!sampleOpening(sample))
        return;
    if (start == Start::OtherUnits) {
        otherUnitsOpening(sample);
        return;
    }
    if (start == Start::Turned) {
        turnedOpening();
        return;
    }
    if (start == Start::Stored) {
        checkOpening_ = true;
        storedOpening();
        checkOpening_ = false;
        return;
    }
    if (start == Start::SampleRun) {
        // A run with heating and cooling, with its hourly tables half the
        // time, then on to its results.
        const bool hourly = pick(2) == 0;
        if (!scripted("mainmenu|menu|0|Run with   A/C ||m0") ||
            (hourly && !scripted("runsim|button|3|Produce Hourly Output File||")) ||
            !scripted("runsim|button|4|Execute Run||m0,m0") || !scripted("runsim|button|5|Review Results||m0"))
            return;
        if (hourly && scripted("source|button|0|Tabular||"))
            scripted("tabular|button|0|Hourly Output||");
        return;
    }
    if (start == Start::ZoneWindow) {
        // A zone's window, then its outdoor-air box, a profile box or the
        // construction picker.
        if (!scripted("mainmenu|label|20|6. Zone Description Parameters||") ||
            !scripted("zonename|pick|0||0 1 0|m0,m0"))
            return;
        const int way = pick(3);
        if (way == 2) {
            scripted("zoneform|menu|0|Wall  Roof||");
            return;
        }
        scriptedOn("type", "zoneform",
                   [way](QWidget* w) -> QObject* { return static_cast<zoneform*>(w)->zone.get(way == 0 ? 9 : 6); },
                   "0 1", "m0");
        return;
    }
    if (start == Start::RecordedWeather) {
        // The recorded years the program folder ships, one of them viewed.
        if (!scripted("mainmenu|menu|0|Run with   A/C ||m0") || !scripted("runsim|button|2|Recorded Weather:||") ||
            !scripted("selectweth|button|0|TMY (EPW format)||"))
            return;
        scriptedOn("pick", "selectweth", [](QWidget* w) -> QObject* { return static_cast<selectweth*>(w)->files->fileList(); },
                   std::to_string(pick(3)) + " 0 1", "");
        scripted("selectweth|button|5|View||m0");
        return;
    }
    if (!sketch)
        return;
    // A sketch of a few zones, on one level or more, converted on leaving.
    if (!scripted("mainmenu|label|18|5. Building Sketch Routine||m0,m0,m0"))
        return;
    const int levels = start == Start::SketchLevels ? 2 + pick(2) : 1;
    for (int level = 1; level <= levels; ++level) {
        if (level > 1 && !scripted("DrawForm|button|0|Up^||m0,m0"))
            break;
        const int shapes = 1 + pick(4);
        for (int k = 0; k < shapes; ++k)
            scripted("DrawForm|shape|0|||");
    }
    scripted("DrawForm|button|0|<< Back||m0,m0,m0");
}

bool Walker::sampleOpening(int sample)
{
    // Units, then on to the main window and a sample.
    return scripted(std::string("mainform|button|") + (sample == 2 ? "1|SI Units" : "0|I-P Units") + "||m1") &&
           scripted("mainform|button|2|Begin >>||") && scripted("mainmenu|label|15|Retrieve a sample project||") &&
           scripted("N7korvelt14SampleFileFormE|pick|0||" + std::to_string(sample) + " 0 1|") &&
           scripted("N7korvelt14SampleFileFormE|button|0|OK||m0");
}

// The sample in hand saved in the other units as "walk" in the program
// folder (where the save box starts for a sample), saved again by File >
// Save as the Save window offers it, then opened from there
// (the project file dialog starts there too, the only project file in it).
void Walker::otherUnitsOpening(int sample)
{
    const std::string save = "N7korvelt13saveinputformE", open = "N7korvelt11oldfileformE";
    const int other = sample == 1 ? 1 : 2;  // the second sample is in SI
    if (!scripted("mainmenu|menu|2|Save Project File||") ||
        !scriptedOn("button", save, [other](QWidget* w) -> QObject* { return &static_cast<saveinputform*>(w)->savetype(other); },
                    "", "") ||
        !scriptedOn("type", save, [](QWidget* w) -> QObject* { return static_cast<saveinputform*>(w)->inputname; },
                    "17 1", "") ||
        !scripted(save + "|button|0|OK||m0,m0") ||
        // File > Save straight after: the Save window offers that file in
        // the units it was just saved in.
        !scripted("mainmenu|menu|2|Save Project File||") || !scripted(save + "|button|0|OK||m0,m0") ||
        !scripted("mainmenu|menu|1|Open Existing Project||m0"))
        return;
    if (scriptedOn("pick", open, [](QWidget* w) -> QObject* { return static_cast<oldfileform*>(w)->files->fileList(); },
                   "0 0 1", ""))
        scripted(open + "|button|0|OK||m0");
}

// A rotation of 12 or -5 degrees typed in the sketch (converted on leaving)
// or in Project Information (its OK).
void Walker::turnedOpening()
{
    const std::string text = pick(2) == 0 ? "0 1" : "3 1";
    if (pick(2) == 0) {
        if (scripted("mainmenu|label|18|5. Building Sketch Routine||m0,m0,m0") &&
            scriptedOn("type", "DrawForm", [](QWidget* w) -> QObject* { return static_cast<DrawForm*>(w)->Rotation; },
                       text, ""))
            scripted("DrawForm|button|0|<< Back||m0,m0,m0");
        return;
    }
    if (scripted("mainmenu|label|14|3. Project Information||") &&
        scriptedOn("type", "projectinfo",
                   [](QWidget* w) -> QObject* { return &static_cast<projectinfo*>(w)->projectid(ProjectField::Orientation); },
                   text, ""))
        scripted("projectinfo|button|0|OK||m0,m0");
}

// Values stored at once, each then put to the test by the steps after: a
// floor area (a plain number) and a location typed in Project Information,
// the three design temperatures typed in the run window and stored by its
// run, then a zone drawn in the sketch, its window sizer opened, and the
// sketch left by << Back with the sizer still open.
void Walker::storedOpening()
{
    // The shown number and one in its last digit: every box takes it.
    const std::string plain = std::to_string(Texts().size()) + " 1";
    auto info = [](int field) {
        return [field](QWidget* w) -> QObject* { return &static_cast<projectinfo*>(w)->projectid(field); };
    };
    if (!scripted("mainmenu|label|14|3. Project Information||") ||
        !scriptedOn("type", "projectinfo", info(ProjectField::FloorArea), plain, "") ||
        !scriptedOn("type", "projectinfo", info(ProjectField::Location), "17 1", "") ||
        !scripted("projectinfo|button|0|OK||m0,m0") || !scripted("mainmenu|menu|0|Run with   A/C ||m0"))
        return;
    for (int i = 1; i <= 3; ++i)
        scriptedOn("type", "runsim", [i](QWidget* w) -> QObject* { return &static_cast<runsim*>(w)->destemp(i); },
                   plain, "");
    if (!scripted("runsim|button|4|Execute Run||m0,m0") || !scripted("runsim|close|0|||m0") ||
        !scripted("mainmenu|label|18|5. Building Sketch Routine||m0,m0,m0") || !scripted("DrawForm|shape|0||5 20 17 8 7|") ||
        !scriptedOn("menu", "DrawForm", [](QWidget* w) -> QObject* { return static_cast<DrawForm*>(w)->WinSizer; }, "",
                    "m0,m0"))
        return;
    scripted("DrawForm|button|0|<< Back||m0,m0,m0");
}

namespace {

// What a window stores for the text typed in a box, by the program's rules:
// an emptied or 0 floor area in Project Information takes the drawing's,
// when the sketch draws one.
std::string StoredForTyped(const std::string& key, const std::string& text)
{
    double typed = 0;
    const bool none = text.empty() || (IsNumericText(text, &typed) && typed == 0);
    if (key == "info||FloorArea" && none && DrawnFloorArea() > 0)
        return NumberTextTrimmed(DrawnFloorArea());
    return text;
}

}  // namespace

std::string Walker::typedBoxStored()
{
    QPointer<QWidget> box = typedBox_;
    typedBox_ = nullptr;
    if (log_.empty())
        return {};
    const std::string window = Split(log_.back(), '|').at(0);
    const StoredValues now = ReadStoredValues(post_.project);
    auto valueOf = [](const StoredValues& v, const std::string& key) {
        const auto it = v.fields.find(key);
        return it == v.fields.end() ? std::string() : it->second;
    };
    // The value a typed box stands for.
    std::string key;
    if (auto* p = box ? dynamic_cast<projectinfo*>(box->window()) : nullptr) {
        if (box == &p->projectid(ProjectField::FloorArea))
            key = "info||FloorArea";
        else if (box == &p->projectid(ProjectField::Location))
            key = "info||Location";
    } else if (auto* r = box ? dynamic_cast<runsim*>(box->window()) : nullptr) {
        for (int i = 1; i <= 3; ++i)
            if (box == &r->destemp(i))
                key = "weather||DesTemps " + std::to_string(i);
    }
    if (!key.empty())
        typedBoxes_[key] = {ClassOf(box->window()), static_cast<QLineEdit*>(box.data())->text().trimmed().toStdString(),
                            valueOf(now, key), static_cast<int>(log_.size()), static_cast<QLineEdit*>(box.data())};
    // Undo Last sets a box back to its stored line: what it then shows is
    // what the window's OK stores, not what was typed before.
    if (const auto step = Split(log_.back(), '|'); step.size() > 3 && step[1] == "button" && step[3] == "Undo Last")
        for (auto& entry : typedBoxes_)
            if (TypedBox& t = entry.second; t.window == window && t.box)
                t.text = t.box->text().trimmed().toStdString();
    std::string broken;
    // A way out that takes the window's edits back stores nothing typed.
    const bool stored = pre_.project != post_.project && !WayOutButOk(WayOut(Split(log_.back(), '|')));
    const StoredValues before = stored ? ReadStoredValues(pre_.project) : StoredValues{};
    for (auto it = typedBoxes_.begin(); it != typedBoxes_.end();) {
        const auto& [k, t] = *it;
        // Still loaded, shown or hidden behind a window it opened.
        bool open = false;
        for (QWidget* f : QApplication::topLevelWidgets())
            if (const auto* form = dynamic_cast<const Form*>(f); form && !form->isUnloaded() && ClassOf(f) == t.window)
                open = true;
        if (stored && t.window == window && !open && broken.empty()) {
            // Stored by the window's own way out: as typed, unless another
            // window changed the value since.
            const std::string v = valueOf(now, k);
            const bool otherChanged = valueOf(before, k) != t.held;
            const std::string expected = StoredForTyped(k, t.text);
            bool ok = false;
            const double a = QString::fromStdString(expected).toDouble(&ok);
            const double b = QString::fromStdString(v).toDouble();
            const bool same = ok ? std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(a)) : v == expected;
            if (!otherChanged && !same && !expected.empty())
                broken = "\"" + t.text + "\" typed by step " + std::to_string(t.step) + " in " + t.window + " for " + k +
                         ", and its way out at step " + std::to_string(log_.size()) + " stored \"" + v + "\"" +
                         (expected == t.text ? "" : " for \"" + expected + "\"");
        }
        it = open ? std::next(it) : typedBoxes_.erase(it);
    }
    return broken;
}

void Walker::checkOpeningStep()
{
    for (auto check : {Checks::storedKept, Checks::sketchAgrees}) {
        checking_ = check == Checks::storedKept ? kStoredKept : kSketchAgrees;
        if (const std::string detail = check(*this); !detail.empty())
            if (Breach b{checking_, detail}; !tolerate(b))
                openingBreaches_.push_back(b);
    }
}

// ---------------------------------------------------------------- walks

// Taken once, before the first walk, from a fresh program: the first New a
// walk meets follows whatever project that walk had open, and would make
// the reference hang on the seeds walked before.
void Walker::takeFreshNewProjects()
{
    if (!freshNew_.empty() || !NewEmptyCheckOn())
        return;
    for (const char* units : {"0|I-P Units", "1|SI Units"}) {
        freshStart();
        if (scripted(std::string("mainform|button|") + units + "||m1") && scripted("mainform|button|2|Begin >>||") &&
            scripted("mainmenu|menu|0|New Project||m0,m0") && isLoaded<mainmenu>()) {
            const std::string all = projectBytes();
            const std::size_t eol = std::min(all.find('\n'), all.size());
            const std::string header = all.substr(0, eol);
            freshNew_.try_emplace(header.substr(std::min<std::size_t>(header.size(), 20)), all.substr(eol));
        }
    }
    endSession();
}

std::vector<Breach> Walker::walk(unsigned seed, int steps)
{
    takeFreshNewProjects();
    rng_.seed(seed);
    seed_ = seed;
    sessionsInWalk_ = 0;
    tried_.clear();
    // The turn check is offered by the walk's own count, so a seed walks the
    // same after any other.
    turnTried_.clear();
    turnChances_ = 0;
    endSession();
    newWorld();
    replaying_ = false;
    log_.clear();
    DeathText() = "walk: seed " + std::to_string(seed) + ", steps so far:\n";
    openingBreaches_.clear();
    freshStart(static_cast<Start>(seed % static_cast<unsigned>(Start::Count)));
    for (int i = static_cast<int>(log_.size()); i < steps; ++i) {
        if (!openingBreaches_.empty())
            return openingBreaches_;
        alarm(static_cast<unsigned>(StepSeconds()));
        beforeStep();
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
            freshStart(static_cast<Start>(pick(static_cast<int>(Start::Count))));
        }
    }
    return {};
}

std::vector<Breach> Walker::replay(const std::vector<std::string>& steps)
{
    replaying_ = true;
    sessionsInWalk_ = 0;
    log_.clear();
    DeathText() = "walk replay, steps so far:\n";
    endSession();
    newWorld();
    freshStart();
    for (const std::string& line : steps) {
        if (line == "(fresh start)") {
            freshStart();
            continue;
        }
        if (line == "(tag)") {
            tagProject();
            continue;
        }
        alarm(static_cast<unsigned>(StepSeconds()));
        QElapsedTimer clock;
        clock.start();
        beforeStep();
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
        std::vector<Breach> broken = check();
        std::erase_if(broken, [this](const Breach& b) { return tolerate(b); });
        if (!broken.empty())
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

// ---------------------------------------------------------------- windows left with nothing typed

namespace {

// The button a user takes as a window's OK: a caption beginning with OK, the
// sketch's << Back or the sizer's Save and Continue; -1 when it has none.
int OkTargetOf(const std::vector<Target>& buttons)
{
    for (const char* prefix : {"OK", "<< Back", "Save and Continue"})
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i].label.trimmed().startsWith(prefix, Qt::CaseInsensitive))
                return static_cast<int>(i);
    return -1;
}

std::string StepLine(const std::string& cls, const char* kind, std::size_t index, const QString& label,
                     const std::string& arg = {})
{
    return cls + "|" + kind + "|" + std::to_string(index) + "|" + Clean(label) + "|" + arg + "|";
}

}  // namespace

std::vector<Breach> Walker::leaveAllByOk(NoEditCell& cell)
{
    for (int round = 0; round < 8 && !ended_; ++round) {
        const std::vector<QWidget*> windows = OpenedWindows();
        if (windows.empty())
            return {};
        QWidget* active = QApplication::activeWindow();
        QWidget* win = std::find(windows.begin(), windows.end(), active) != windows.end() ? active : windows.back();
        const std::string cls = ClassOf(win);
        const bool closeIsOk = std::find(std::begin(kCloseBoxIsOk), std::end(kCloseBoxIsOk), cls) != std::end(kCloseBoxIsOk);
        const auto buttons = TargetsOf(*KindNamed("button"), win, root_);
        const int ok = closeIsOk ? -1 : OkTargetOf(buttons);
        const std::string name = PrettyName(win);
        std::string line;
        if (ok >= 0) {
            line = StepLine(cls, "button", static_cast<std::size_t>(ok), buttons[static_cast<std::size_t>(ok)].label);
            cell.windows.push_back(name + " (" + Clean(buttons[static_cast<std::size_t>(ok)].label) + ")");
        } else {
            line = cls + "|close|0|||";
            cell.windows.push_back(name + (closeIsOk ? " (close box)" : " (no OK: closed, not judged)"));
        }
        const QPointer<QWidget> alive(win);
        if (!scripted(line))
            return {{"a window to go on from", "the step " + line + " was not offered"}};
        if (std::vector<Breach> broken = check(); !broken.empty())
            return broken;
        // An OK that wants a choice first (a file to open) may refuse, saying
        // why: the window is then left by its close box, and the save is
        // still compared.
        if (alive && alive->isVisible() && (ok >= 0 || closeIsOk)) {
            if (dialogs_.boxes.empty())
                return {{kNoEditKeepsSave, name + " refused its OK with nothing typed, without a word"}};
            cell.windows.back() += " refused: " + Clean(dialogs_.boxes.front().left(60));
            if (!scripted(cls + "|close|0|||"))
                return {{"a window to go on from", "the close box of " + name + " was not offered"}};
            if (std::vector<Breach> broken = check(); !broken.empty())
                return broken;
        }
        if (alive && alive->isVisible())
            return {{"a window to go on from", name + " stays after its close box"}};
    }
    return OpenedWindows().empty() ? std::vector<Breach>{}
                                   : std::vector<Breach>{{"a window to go on from", "windows still open after eight OKs"}};
}

std::vector<NoEditCell> Walker::noEditTable(int sample, bool otherUnits)
{
    std::vector<NoEditCell> cells;
    rng_.seed(0);
    seed_ = 0;
    sessionsInWalk_ = 0;
    endSession();
    newWorld();
    bool atStart = false;  // the session stands as the start left it
    WorkState startState;
    auto begin = [&]() -> bool {
        if (atStart)
            return true;
        log_.clear();
        DeathText() = "the table of windows left with nothing typed, steps so far:\n";
        freshStart();
        if (!sampleOpening(sample))
            return false;
        if (otherUnits)
            otherUnitsOpening(sample);
        if (!isLoaded<mainmenu>() || !OpenedWindows().empty())
            return false;
        engineChainStored_ = false;
        engineChecked_ = workState().project;
        engineRefusals_ = EngineCheckOn() ? EngineRefusals(Globals()) : std::multiset<std::string>{};
        startState = workState();
        atStart = true;
        return true;
    };
    if (!begin())
        return {{"(start)", {}, "a window to go on from", "the sample did not open"}};
    if (!otherUnits) {
        // The sample as it ships is what a save of it writes.
        NoEditCell opened{"(the sample opened, then saved)", {}, {}, {}};
        const std::string shipped = test::TempDir::read(Globals().ProjectFilePath), saved = projectBytes();
        if (shipped != saved) {
            opened.invariant = kSampleSavedAsShipped;
            opened.problem = fs::path(Globals().ProjectFilePath).filename().string() + " saved differs from " +
                             FirstDifference(shipped, saved);
        }
        cells.push_back(std::move(opened));
    }

    // A path is the steps that open windows, each found by its caption in
    // the window shown last; a window class is expanded from the first path
    // that reaches it, to three windows deep.
    std::vector<std::vector<std::string>> queue;
    std::set<QString> captions;  // a command under a picture and its label once
    for (const char* kind : {"label", "menu", "button"}) {
        const auto targets = TargetsOf(*KindNamed(kind), &form<mainmenu>(), root_);
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const QString c = targets[i].label;
            if (c.contains("Exit", Qt::CaseInsensitive) || c.contains("New Project", Qt::CaseInsensitive) ||
                !captions.insert(c.simplified()).second)
                continue;
            queue.push_back({StepLine("mainmenu", kind, i, c)});
        }
    }
    std::set<std::string> expanded;
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const std::vector<std::string> path = queue[next];
        NoEditCell cell;
        for (const auto& l : path)
            cell.path += (cell.path.empty() ? "" : " > ") + l;
        if (!begin()) {
            cells.push_back({cell.path, {}, "a window to go on from", "the sample did not open again"});
            break;
        }
        atStart = false;
        const std::string before = projectBytes();
        bool offered = true;
        for (const std::string& line : path)
            offered = offered && scripted(line);
        const std::vector<QWidget*> opened = OpenedWindows();
        // A last step that opened no window is no cell (a command of the
        // window, or one that opens nothing here).
        if (!offered || opened.empty() || ended_)
            continue;
        QWidget* top = QApplication::activeWindow();
        if (std::find(opened.begin(), opened.end(), top) == opened.end())
            top = opened.back();
        const std::string topClass = ClassOf(top);
        const auto depth = std::count_if(path.begin(), path.end(),
                                         [](const std::string& l) { return l.find("|pick|") == std::string::npos; });
        if (depth < 3 && expanded.insert(topClass).second) {
            // The window's commands that may open another window: not its OK
            // or Cancel, nothing that stores (but a ">>" that goes on), after
            // a pick of its grid's first row where it has one.
            const auto buttons = TargetsOf(*KindNamed("button"), top, root_);
            const bool closeIsOk =
                std::find(std::begin(kCloseBoxIsOk), std::end(kCloseBoxIsOk), topClass) != std::end(kCloseBoxIsOk);
            const int ok = closeIsOk ? -1 : OkTargetOf(buttons);
            const bool hasGrid = !ChildrenOf<Grid>(top, [](Grid* g) { return g->rows() > 1 && g->cols() > 0; }).empty();
            const auto picks = TargetsOf(*KindNamed("pick"), top, root_);
            std::string pickLine;
            for (std::size_t i = 0; hasGrid && i < picks.size() && pickLine.empty(); ++i)
                if (dynamic_cast<Grid*>(picks[i].object))
                    pickLine = StepLine(topClass, "pick", i, {}, "0 1 1");
            for (const char* kind : {"button", "menu"}) {
                const auto targets = std::string(kind) == "button" ? buttons : TargetsOf(*KindNamed(kind), top, root_);
                for (std::size_t i = 0; i < targets.size(); ++i) {
                    const QString c = targets[i].label.trimmed();
                    if ((std::string(kind) == "button" && static_cast<int>(i) == ok) ||
                        c.contains("Cancel", Qt::CaseInsensitive) ||
                        (Stores(c.toStdString()) && !c.contains(">>")))
                        continue;
                    std::vector<std::string> deeper = path;
                    if (!pickLine.empty())
                        deeper.push_back(pickLine);
                    deeper.push_back(StepLine(topClass, kind, i, c));
                    queue.push_back(std::move(deeper));
                }
            }
        }
        // A deeper path counts only where its last step opened a window of
        // its own over the one it came from.
        if (path.size() > 1 && ClassOf(top) == path.back().substr(0, path.back().find('|')))
            continue;
        std::vector<Breach> broken = check();
        if (broken.empty())
            broken = leaveAllByOk(cell);
        if (broken.empty() && !ended_) {
            const std::string after = projectBytes();
            bool allowed = before == after;
            for (const StatedChange& s : StatedChanges())
                for (const std::string& w : cell.windows)
                    allowed = allowed || (w.rfind(s.window + " ", 0) == 0 && Checks::Allows(s, before, after));
            if (!allowed)
                broken.push_back({kNoEditKeepsSave, "the windows left by OK changed the project, from " +
                                                        FirstDifference(before, after)});
            else if (Globals().Resketched == 1 && !startState.saveRefused)
                broken.push_back({kNoEditKeepsSave, "the windows left by OK left File > Save refused (\"re-sketched\")"});
        }
        if (!broken.empty()) {
            cell.invariant = broken.front().invariant;
            cell.problem = broken.front().detail;
        }
        cells.push_back(std::move(cell));
        atStart = broken.empty() && !ended_ && isLoaded<mainmenu>() && OpenedWindows().empty() &&
                  workState() == startState && Globals().Resketched == (startState.saveRefused ? 1 : 0);
    }
    return cells;
}

}  // namespace korvelt::walk
