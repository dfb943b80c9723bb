// Every box a storing window lets the user type into, found at run time:
// each key form typed into it, then OK. The box is refused (the window
// stays, a message names the box or what it holds, and the save keeps
// every byte) or its text is stored as shown (the window opened again shows
// the same number or text). A box added later is walked without a new row.
#include "keeping_fixture.h"

#include "gui/base/apppaths.h"
#include "gui/base/boxgrid.h"
#include "gui/base/clickable.h"
#include "gui/base/grid.h"
#include "gui/base/textboxes.h"
#include "gui/base/textbytes.h"
#include "gui/project/textconv.h"
#include "gui/libraries/hvac.h"
#include "gui/libraries/occupprof.h"
#include "gui/sketch/drawform.h"
#include "gui/zones/zoneform.h"
#include "gui/zones/zonename.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace everybox {

using namespace korvelt;
using namespace korvelt::testing;

// Boxes known to fail the walk, as "window|box|typed": refusals whose
// message names neither the box nor what it holds, boxes that store what
// was not shown (an emptied box coming back as a default, a sizer box that
// is no stored value) and values other mends are judging. Empty now: each
// such box was mended; a box not listed fails the walk.
const std::set<std::string>& ExpectedFailures()
{
    static const std::set<std::string> known = {};
    return known;
}

const char* const kKeyForms[] = {"1,5", "abc", "", "1e3", "9999999999", "1.23456789"};

// A step of the way to a window: a command of the window shown last, found
// again by its kind, its label and its place among commands of that label.
struct WayStep {
    std::string kind;  // button, label, menu, box
    std::string label;
    int nth = 0;
    std::string key() const { return kind + "|" + label + "|" + std::to_string(nth); }
};
using Way = std::vector<WayStep>;

struct Command {
    WayStep step;
    std::function<void()> press;
};

// A window the walk reached: its class, the boxes' names that tell two
// windows of one class apart (the wall and the window catalog), and the way.
struct FoundWindow {
    std::string name;
    std::string cls;
    std::string boxes;
    Way way;
};

std::string ClassOf(const QWidget* w)
{
    std::string n = w->metaObject()->className();
    if (const auto colons = n.rfind("::"); colons != std::string::npos)
        n = n.substr(colons + 2);
    return n;
}

// The names the list of known faults uses for the first windows walked.
std::string WindowName(const std::string& cls)
{
    static const std::map<std::string, std::string> names = {{"projectinfo", "Project Information"},
                                                             {"Economicsform", "Economics"},
                                                             {"DrawForm", "Building Sketch"},
                                                             {"zoneform", "Zone Description"}};
    const auto it = names.find(cls);
    return it == names.end() ? cls : it->second;
}

// Windows whose boxes hold the name of a file to open or write, not a value
// of the project: their OK is judged by the file tests.
bool ChoosesAFile(const std::string& cls)
{
    static const std::set<std::string> choosers = {"ProjectFileDialog", "SampleFileForm", "oldfileform",
                                                   "saveinputform",     "LoadForm",       "SaveForm",
                                                   "saveoutform",       "selectweth",     "selectview"};
    return choosers.count(cls) > 0;
}

std::vector<Form*> ShownForms()
{
    std::vector<Form*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Form*>(w); f && f->isVisible() && !f->isUnloaded() && qobject_cast<mainmenu*>(f) == nullptr)
            out.push_back(f);
    return out;
}

// The rows that stand for others: the zone window's surface table, the
// weather form's months and every grid of boxes share one rule per column,
// so their first row is walked; of the profile editor, the lines of the
// profile the zone takes.
std::set<QLineEdit*> LaterRows(Form* f)
{
    std::set<QLineEdit*> later;
    if (auto* z = qobject_cast<zoneform*>(f))
        for (int c = 1; c <= kSurfaceColumns; ++c)
            for (int i = 2; i <= kVisibleRows; ++i)
                later.insert(&z->cellBox(c, i));
    for (BoxGrid* g : f->findChildren<BoxGrid*>())
        for (int r = g->firstRow() + 1; r <= g->lastRow(); ++r)
            for (int c = 0; c < g->columns(); ++c)
                later.insert(&g->box(r, c));
    if (auto* w = qobject_cast<weather*>(f))
        for (int m = 2; m <= 12; ++m) {
            for (auto& row : w->stat)
                later.insert(&row(m));
            later.insert(&w->extdb(m));
            later.insert(&w->annext(m));
        }
    if (auto* p = qobject_cast<occupprof*>(f))
        for (int k = 1; k <= kProfileLines; ++k)
            if (!p->highlighted(ProfileOfLine(k)))
                later.insert(&p->ProfVal(k));
    return later;
}

// The boxes a user can type into, in the window's own order.
std::vector<QLineEdit*> TypingBoxes(Form* f)
{
    const std::set<QLineEdit*> laterRows = LaterRows(f);
    std::vector<QLineEdit*> out;
    for (QLineEdit* e : f->findChildren<QLineEdit*>())
        if (e->isVisibleTo(f) && e->isEnabled() && !e->isReadOnly() && e->focusPolicy() != Qt::NoFocus &&
            e->focusPolicy() != Qt::ClickFocus && laterRows.count(e) == 0)
            out.push_back(e);
    return out;
}

std::string Describe(QLineEdit* box, std::size_t index)
{
    std::string name = ToCp1252(BoxName(box));
    if (name.empty())
        name = box->objectName().toStdString();
    return "#" + std::to_string(index) + " " + TrimBlanks(name);
}

// What tells the window apart from another of its class.
bool SameAsShown(const std::string& typed, const std::string& shown)
{
    double a = 0, b = 0;
    if (IsNumericText(typed, &a) && IsNumericText(shown, &b))
        return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a));
    return TrimBlanks(typed) == TrimBlanks(shown);
}

std::string BoxesOf(Form* f)
{
    std::string names;
    const std::vector<QLineEdit*> boxes = TypingBoxes(f);
    for (std::size_t i = 0; i < boxes.size() && i < 8; ++i)
        names += Describe(boxes[i], i) + ";";
    return names;
}

// Commands that end the session, replace the project, write files, run the
// engine, or only show help: never tried on the way to a window.
bool Skipped(const QString& label)
{
    static const char* const words[] = {"Exit", "Quit", "New Project", "Open", "Save", "Retrieve", "Sample",
                                        "Delete", "Revert", "Execute", "Print", "Help", "Tutorial", "About",
                                        "License", "Register", "FAQ", "Update", "Cancel", "Undo", "Paste",
                                        "Check for", "Learning", "Introduction", "Contents", "Reload", "Finished"};
    const QString t = label.simplified();
    if (t.isEmpty())
        return true;
    for (const char* w : words)
        if (t.contains(QLatin1String(w), Qt::CaseInsensitive))
            return true;
    return false;
}

void MenuCommands(QMenu* menu, std::vector<Command>& out, std::map<std::string, int>& seen)
{
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible() || !a->isEnabled())
            continue;
        if (a->menu() != nullptr) {
            MenuCommands(a->menu(), out, seen);
            continue;
        }
        const QString label = a->text().remove('&');
        if (Skipped(label))
            continue;
        WayStep s{"menu", label.simplified().toStdString(), 0};
        s.nth = seen[s.kind + s.label]++;
        out.push_back({s, [a] { a->trigger(); }});
    }
}

// A window's commands that may open another window: buttons (not the OK
// of a window with boxes, nor what stores or ends), clickable labels and
// pictures, menu items, and boxes whose click opens a dialog.
std::vector<Command> CommandsOf(Form* f)
{
    std::vector<Command> out;
    std::map<std::string, int> seen;
    const bool hasBoxes = !TypingBoxes(f).empty();
    auto add = [&](const char* kind, const QString& label, std::function<void()> press) {
        WayStep s{kind, label.simplified().toStdString(), 0};
        s.nth = seen[s.kind + s.label]++;
        out.push_back({s, std::move(press)});
    };
    for (QPushButton* b : f->findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(f) || !b->isEnabled())
            continue;
        const QString t = b->text().remove('&').trimmed();
        if (Skipped(t) || (hasBoxes && (t.startsWith("OK", Qt::CaseInsensitive) || t.startsWith("<<"))))
            continue;
        add("button", t, [b] { b->click(); });
    }
    for (ClickLabel* l : f->findChildren<ClickLabel*>()) {
        if (!l->isVisibleTo(f) || !l->isEnabled())
            continue;
        QString t = l->text();
        if (t.trimmed().isEmpty())
            t = l->toolTip();
        if (t.trimmed().isEmpty())
            t = l->accessibleName();
        if (Skipped(t))
            continue;
        add("label", t, [l] { l->click(); });
    }
    if (QMenuBar* bar = f->menuBar())
        for (QAction* a : bar->actions())
            if (a->menu() != nullptr && a->isVisible() && a->isEnabled())
                MenuCommands(a->menu(), out, seen);
    // A box shown read-only may still open the dialog that writes it.
    if (hasBoxes)
        for (QLineEdit* e : f->findChildren<QLineEdit*>())
            if (e->isVisibleTo(f) && e->isEnabled() && (IsDialogBox(e) || std::ranges::count(TypingBoxes(f), e) > 0))
                add("box", BoxName(e), [e] { QTest::mouseClick(e, Qt::LeftButton); });
    return out;
}

// A window holding a list picks its first row before any command, as a
// user choosing the first zone does.
void PickFirstRow(Form* f)
{
    for (Grid* g : f->findChildren<Grid*>())
        if (g->isVisibleTo(f) && g->rows() > 1 && g->cols() > 0)
            g->clickCell(1, 0);
}

// The scripted answers, but for the offer to keep typed weather values in
// the city database first: the walk goes on to what OK stores.
class WalkDialogs final : public DialogServices {
public:
    explicit WalkDialogs(ScriptedDialogs& inner) : inner_(inner) {}
    int messageBox(const QString& text, int style, const QString& title) override
    {
        if (text.contains("Save new data now?"))
            inner_.queueAnswer(msg::No);
        return inner_.messageBox(text, style, title);
    }
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        return inner_.inputBox(prompt, title, defaultText);
    }
    void beep() override { inner_.beep(); }
    QString chooseOpenFile(const QString& title, const QString& folder, const QString& filter) override
    {
        return inner_.chooseOpenFile(title, folder, filter);
    }
    QString chooseSaveFile(const QString& title, const QString& startPath, const QString& filter) override
    {
        return inner_.chooseSaveFile(title, startPath, filter);
    }

private:
    ScriptedDialogs& inner_;
};

class EveryBoxTest : public SampleKeepingTest {
protected:
    std::vector<std::string> failures_;
    std::vector<FoundWindow> found_;

    // The sample as the walk began: opened again, its zone list opened once.
    void Reload()
    {
        OpenSample(form<mainmenu>(), GetParam());
        form<mainmenu>().zonedescription_Click();
        UnloadAllButMain();
    }

    void UnloadAllButMain()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<Form*>(w); f && !f->isUnloaded() && qobject_cast<mainmenu*>(f) == nullptr)
                f->unload();
        Flush();
        // Shown again, the main window is active, and its commands stand
        // as the project allows.
        form<mainmenu>().show();
        form<mainmenu>().activate();
    }

    // Takes the way from the main window; the window of its last step, or
    // null when a step was not offered or opened nothing.
    Form* Follow(const Way& way)
    {
        Form* at = &form<mainmenu>();
        for (const WayStep& step : way) {
            PickFirstRow(at);
            const std::vector<Command> commands = CommandsOf(at);
            const auto it = std::find_if(commands.begin(), commands.end(),
                                         [&](const Command& c) { return c.step.key() == step.key(); });
            if (it == commands.end()) {
                if (std::getenv("KORVELT_EVERYBOX_VERBOSE"))
                    std::fprintf(stderr, "not offered: %s in %s\n", step.key().c_str(), ClassOf(at).c_str());
                return nullptr;
            }
            const std::vector<Form*> before = ShownForms();
            it->press();
            Flush();
            Form* opened = nullptr;
            for (Form* f : ShownForms())
                if (std::find(before.begin(), before.end(), f) == before.end() &&
                    (opened == nullptr || TypingBoxes(f).size() > TypingBoxes(opened).size()))
                    opened = f;
            if (opened == nullptr) {
                if (std::getenv("KORVELT_EVERYBOX_VERBOSE"))
                    std::fprintf(stderr, "opened nothing: %s in %s\n", step.key().c_str(), ClassOf(at).c_str());
                return nullptr;
            }
            at = opened;
        }
        return at;
    }

    // Every window the main window's commands open, and the windows their
    // own commands open, to three windows deep; each window (class and
    // boxes) is kept with the first way that reached it.
    void Discover()
    {
        std::vector<Way> queue{{}};
        std::set<std::string> expanded, kept;
        for (std::size_t next = 0; next < queue.size(); ++next) {
            const Way way = queue[next];
            const std::string before = Saved();
            Form* at = Follow(way);
            if (at == nullptr || (!way.empty() && !expanded.insert(ClassOf(at) + BoxesOf(at)).second)) {
                UnloadAllButMain();
                continue;
            }
            const std::size_t count = CommandsOf(at).size();
            bool mainGone = false;
            for (std::size_t i = 0; i < count; ++i) {
                if (at == nullptr) {
                    UnloadAllButMain();
                    if (mainGone || Saved() != before)
                        Reload();
                    mainGone = false;
                    at = Follow(way);
                    if (at == nullptr)
                        break;
                }
                PickFirstRow(at);
                const std::vector<Command> commands = CommandsOf(at);
                if (i >= commands.size())
                    break;
                const std::vector<Form*> shown = ShownForms();
                QPointer<Form> held(at);
                QPointer<mainmenu> main(loadedForm<mainmenu>());
                commands[i].press();
                Flush();
                Form* opened = nullptr;
                for (Form* f : ShownForms())
                    if (std::find(shown.begin(), shown.end(), f) == shown.end() && f != at &&
                        (opened == nullptr || TypingBoxes(f).size() > TypingBoxes(opened).size()))
                        opened = f;
                if (std::getenv("KORVELT_EVERYBOX_VERBOSE"))
                    std::fprintf(stderr, "try: %zu %s > %s -> %s\n", way.size(), held ? ClassOf(held).c_str() : "(gone)",
                                 commands[i].step.key().c_str(), opened ? ClassOf(opened).c_str() : "-");
                mainGone = main.isNull() || main->isUnloaded();
                if (mainGone || !held || held->isUnloaded() || !held->isVisible())
                    at = nullptr;
                if (opened == nullptr)
                    continue;
                Way deeper = way;
                deeper.push_back(commands[i].step);
                const std::string cls = ClassOf(opened), boxes = BoxesOf(opened);
                if (!TypingBoxes(opened).empty() && !ChoosesAFile(cls) && kept.insert(cls + boxes).second)
                    found_.push_back({WindowName(cls), cls, boxes, deeper});
                if (deeper.size() < 3)
                    queue.push_back(deeper);
                at = nullptr;  // opened again for the next command
            }
            UnloadAllButMain();
            if (mainGone || Saved() != before)
                Reload();
        }
        // Two windows of one class are told apart by the command that opens them.
        for (FoundWindow& w : found_)
            if (std::count_if(found_.begin(), found_.end(), [&w](const FoundWindow& o) { return o.cls == w.cls; }) > 1)
                w.name += " [" + w.way.back().label + "]";
    }

    Form* Show(const FoundWindow& w)
    {
        Form* f = Follow(w.way);
        // Results of a run wait to be saved: the run command offers to save
        // them first, and its Run Anyway opens the run window.
        if (f != nullptr && w.cls == "runsim" && ClassOf(f) != w.cls)
            for (QPushButton* b : f->findChildren<QPushButton*>())
                if (b->isVisibleTo(f) && b->text().remove('&').trimmed() == "Run Anyway") {
                    b->click();
                    Flush();
                    f = loadedForm<runsim>();
                    break;
                }
        return f != nullptr && ClassOf(f) == w.cls ? f : nullptr;
    }

    void Fail(const FoundWindow& w, const std::string& box, const char* typed, const std::string& why)
    {
        const std::string key = w.name + "|" + box + "|" + typed;
        if (ExpectedFailures().count(key) == 0)
            failures_.push_back(key + ": " + why);
        else
            std::fprintf(stderr, "known: %s: %s\n", key.c_str(), why.c_str());
    }

    // The window's OK: its own, the sketch's << Back, a button called OK,
    // or the run window's Execute.
    static void Press(Form* f)
    {
        if (auto* sketch = qobject_cast<DrawForm*>(f)) {
            Click(sketch->Exit);
        } else if (!f->pressOk()) {
            for (QPushButton* b : f->findChildren<QPushButton*>())
                if (b->isVisibleTo(f) && b->isEnabled() &&
                    (b->text().trimmed() == "OK" || b->text().startsWith("Execute"))) {
                    b->click();
                    break;
                }
        }
        Flush();
    }

    // A window refused its OK: it stays, and the run window ran nothing.
    static bool Refused(const QPointer<Form>& held)
    {
        if (!held || held->isUnloaded() || !held->isVisible())
            return false;
        if (auto* r = qobject_cast<runsim*>(held.data()))
            return !r->lastRun().ok();
        return true;
    }

    // The HVAC catalog's OK wrote its listing and stays open, as it says.
    bool ListingWritten(const QPointer<Form>& held) const
    {
        if (!held || qobject_cast<hvac*>(held.data()) == nullptr || !held->isVisible())
            return false;
        for (const auto& m : dialogs.messages())
            if (m.text.contains("listing has been written"))
                return true;
        return false;
    }

    // The listing's first line after its three headings.
    static std::string FirstListedSystem()
    {
        std::ifstream in(AppPath("\\temp\\tcool9.dat"), std::ios::binary);
        std::string line;
        for (int k = 0; k < 4 && std::getline(in, line); ++k) {
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        return line;
    }

    // The windows the walked one was opened from are left by their OK, so
    // that what it handed them is stored; a refusal there is named.
    std::string LeaveByOk()
    {
        for (int round = 0; round < 4; ++round) {
            const std::vector<Form*> open = ShownForms();
            const auto storing = std::find_if(open.rbegin(), open.rend(), [](Form* f) {
                return f->canPressOk() || qobject_cast<DrawForm*>(f) != nullptr;
            });
            if (storing == open.rend())
                return {};
            Form* top = *storing;
            dialogs.clear();
            QPointer<Form> held(top);
            Press(top);
            if (held && !held->isUnloaded() && held->isVisible()) {
                std::string said;
                for (const auto& m : dialogs.messages())
                    said += ToCp1252(m.text) + " / ";
                return ClassOf(top) + " refused its OK: " + said;
            }
        }
        return {};
    }

    void Walk(const FoundWindow& w)
    {
        const std::string before = Saved();
        Form* first = Show(w);
        ASSERT_NE(first, nullptr) << w.name << " did not open";
        const std::size_t count = TypingBoxes(first).size();
        ASSERT_GT(count, 0u) << w.name << " shows no box";
        UnloadAllButMain();
        for (std::size_t i = 0; i < count; ++i)
            for (const char* typed : kKeyForms) {
                Form* f = Show(w);
                std::vector<QLineEdit*> boxes = f ? TypingBoxes(f) : std::vector<QLineEdit*>{};
                if (i >= boxes.size()) {
                    Fail(w, "#" + std::to_string(i), typed, "the window opened again shows fewer boxes");
                    UnloadAllButMain();
                    continue;
                }
                QLineEdit* box = boxes[i];
                const std::string name = Describe(box, i);
                box->setFocus();
                box->selectAll();
                QTest::keyClick(box, Qt::Key_Backspace);
                QTest::keyClicks(box, typed);
                const std::string shown = ToCp1252(box->text());
                dialogs.clear();
                QPointer<Form> held(f);
                Press(f);
                if (ListingWritten(held)) {
                    // The HVAC catalog stores nothing in the project and opens
                    // on the code's table again: what it took is looked for in
                    // the listing its OK wrote, on the first system's line.
                    const std::string line = FirstListedSystem();
                    const bool idEmptied = i == 0 && TrimBlanks(shown).empty();  // the system left out
                    if (idEmptied ? line.rfind("      1 ", 0) == 0 : line.find(TrimBlanks(shown)) == std::string::npos)
                        Fail(w, name, typed, "taken as \"" + shown + "\", listed as \"" + line + "\"");
                    Press(held);
                    if (held && held->isVisible())
                        Fail(w, name, typed, "the second OK left the window open");
                    UnloadAllButMain();
                    if (const std::string now = Saved(); now != before) {
                        Fail(w, name, typed, "listed, but the save changed: " + FirstDifference(before, now));
                        Reload();
                    }
                    continue;
                }
                if (Refused(held)) {
                    std::string said;
                    for (const auto& m : dialogs.messages())
                        said += ToCp1252(m.text) + " / ";
                    const std::string lower = QString::fromStdString(said).toLower().toStdString();
                    const std::string label = QString::fromStdString(TrimBlanks(ToCp1252(BoxName(box)))).toLower().toStdString();
                    const bool named = (!TrimBlanks(shown).empty() && said.find(TrimBlanks(shown)) != std::string::npos) ||
                                       (TrimBlanks(shown).empty() && lower.find("empty") != std::string::npos) ||
                                       (!label.empty() && lower.find(label) != std::string::npos);
                    if (said.empty())
                        Fail(w, name, typed, "OK stayed without a word");
                    else if (!named)
                        Fail(w, name, typed, "refused without naming the box: " + said);
                    UnloadAllButMain();
                    if (const std::string now = Saved(); now != before) {
                        Fail(w, name, typed, "refused, but the save changed: " + FirstDifference(before, now));
                        Reload();
                    }
                    continue;
                }
                if (const std::string parent = LeaveByOk(); !parent.empty())
                    Fail(w, name, typed, "taken, then " + parent);
                UnloadAllButMain();
                // Taken: the window opened again shows what was shown.
                Form* again = Show(w);
                std::vector<QLineEdit*> now = again ? TypingBoxes(again) : std::vector<QLineEdit*>{};
                if (i >= now.size())
                    Fail(w, name, typed, "taken; the window opened again shows fewer boxes");
                else if (const std::string back = ToCp1252(now[i]->text()); !SameAsShown(shown, back))
                    Fail(w, name, typed, "taken as \"" + shown + "\", shown again as \"" + back + "\"");
                UnloadAllButMain();
                Reload();
            }
    }
};

TEST_P(EveryBoxTest, EveryBoxIsRefusedByNameOrStoredAsShown)
{
    StartOn(GetParam());
    // The run window's Execute runs the engine on what it was given.
    InstallEngine();
    WalkDialogs answers(dialogs);
    DialogScope scope(answers);
    auto start = std::chrono::steady_clock::now();
    Discover();
    std::string names;
    for (const FoundWindow& w : found_) {
        std::string way;
        for (const WayStep& s : w.way)
            way += " > " + s.label;
        std::fprintf(stderr, "found: %s:%s\n", w.name.c_str(), way.c_str());
        names += w.cls + " ";
    }
    std::fprintf(stderr, "found in %.1f s\n",
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    // The main window's commands lead to these storing windows at least: a
    // walk that found fewer has lost its way.
    for (const char* cls : {"projectinfo", "Economicsform", "Demandcharge", "DrawForm", "WinAreaSel", "zoneform",
                            "VentilationRate", "occupprof", "wallwin", "weather", "runsim", "catalog", "hvac"})
        EXPECT_NE(names.find(std::string(cls) + " "), std::string::npos) << cls << " was not reached";
    for (const FoundWindow& w : found_) {
        SCOPED_TRACE(w.name);
        start = std::chrono::steady_clock::now();
        Walk(w);
        std::fprintf(stderr, "%s: walked in %.1f s\n", w.name.c_str(),
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::string all;
    for (const std::string& f : failures_)
        all += f + "\n";
    EXPECT_TRUE(failures_.empty()) << failures_.size() << " boxes:\n" << all;
}

INSTANTIATE_TEST_SUITE_P(Samples, EveryBoxTest, ::testing::Values("Small-Office-IP.inp", "Retail-Store-SI.inp"),
                         SampleTestName);

}  // namespace everybox
