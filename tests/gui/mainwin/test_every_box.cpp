// Every box a storing window lets the user type into, found at run time:
// each key form typed into it as key events, then OK. The box is judged
// against the keys, never against its own text after typing (a filter that
// drops a key makes the box lie): it is refused (the window stays, a message
// names the box or what it holds, and the save keeps every byte) or the
// number the keys spell is stored (the window opened again shows it) and the
// engine's input reader takes the project. A box that shows other than the
// keys typed is a filter, itself a fault. A box added later is walked
// without a new row.
#include "keeping_fixture.h"

#include "gui/base/apppaths.h"
#include "gui/base/boxgrid.h"
#include "gui/base/clickable.h"
#include "gui/base/grid.h"
#include "gui/base/textboxes.h"
#include "gui/base/textbytes.h"
#include "gui/project/sketchfiles.h"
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
#include <sstream>

namespace everybox {

using namespace korvelt;
using namespace korvelt::testing;

// Boxes known to fail the walk, as "window|box|typed" ("*" for every form,
// "long" for the text one longer than the box holds), each with why. An
// entry whose box now passes is printed as "no longer fails" (the test does
// not fail on it), so that the list can be pruned. Empty now: every box
// found is judged, and one that fails fails the walk.
const std::map<std::string, std::string>& ExpectedFailures()
{
    static const std::map<std::string, std::string> known;
    return known;
}

// Boxes where a stored minus means something (a text, a temperature, a
// place, an angle); in any other a minus stored is a fault.
bool MayBeNegative(const std::string& windowBox)
{
    static const std::set<std::string> boxes = {
        "weather|#0 Country, Province or State", "weather|#1 City", "weather|#2 WMO #", "weather|#3 Latitude",
        "weather|#4 Longitude", "weather|#5 Time Zone", "weather|#6 Elevation", "weather|#10 Dry Bulb Ave: Jan",
        "weather|#12 Dry Bulb Max: Jan", "weather|#14 Dewpoint Ave: Jan", "weather|#18 Extreme Dry Bulb: Jan",
        "weather|#19 Mean Ann. Extreme Jan", "Project Information|#0 Project Name",
        "Project Information|#1 Project Description", "Project Information|#2 Location",
        "Project Information|#3 Design Stage", "Project Information|#4 Scheme Number",
        "Building Sketch|#3 Bldg. Rotation", "Zone Description|#1 Zone Name",
        "Zone Description|#29 Orientation (degrees from North", "catalog [Walls, Roofs, Floors, Doors]|#1 Description",
        "catalog [Windows and Skylights]|#1 Description", "wallwin|#0 1", "runsim|#3 Summer Dry-Bulb", "runsim|#4 Summer Wet-Bulb",
        "runsim|#5 Winter Dry-Bulb", "runsim|#6 Lower Limit",
        // A price may fall: the escalations take a minus.
        "Economics|#4 Building Cost Escalation", "Economics|#6 Escalation", "Economics|#8 Escalation",
        "Economics|#10 Escalation", "Project Information|#6 Building Rotation"};
    if (windowBox.rfind("Building Sketch|", 0) == 0 && windowBox.find(" Name of zone ") != std::string::npos)
        return true;
    return boxes.count(windowBox) > 0;
}

// An emptied floor area gives the drawing's back: the building's in Project
// Information, the zone's in the zone window.
bool DrawingsAreaBack(const std::string& windowBox, const std::string& keys, const std::string& stored)
{
    const double v = TextValue(stored);
    if (!TrimBlanks(keys).empty() || v <= 0)
        return false;
    if (windowBox == "Project Information|#7 Floor Area")
        return std::fabs(v - DrawnFloorArea()) < 0.01;
    if (windowBox != "Zone Description|#2 Floor Area")
        return false;
    for (const auto& [key, drawn] : DrawnZoneAreas())
        if (std::fabs(v - drawn.area) < 0.01)
            return true;
    return false;
}

// The forms typed; "long" stands for a text one longer than the box holds.
// Those a box mostly refuses come first: a refusal leaves the window open,
// and the next form is typed into it again.
const char* const kKeyForms[] = {"1,5", "abc", "1e3", "-1", "9999999999", "long", "", "1.23456789"};

// A text one longer than the box keeps (its maxLength), or where it sets
// none, longer than any field of the project's lines: digits, so that a
// number box and a text box both have to judge it, and a cut shows.
std::string LongText(const QLineEdit* box)
{
    const int kept = box->maxLength() < 32767 ? box->maxLength() : 80;
    return "1" + std::string(static_cast<std::size_t>(kept), '0');
}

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
// so their first row (of a grid, the first holding a value) is walked; of
// the profile editor, the lines of the profile the zone takes.
std::set<QLineEdit*> LaterRows(Form* f)
{
    std::set<QLineEdit*> later;
    if (auto* z = qobject_cast<zoneform*>(f))
        for (int c = 1; c <= kSurfaceColumns; ++c)
            for (int i = 2; i <= kVisibleRows; ++i)
                later.insert(&z->cellBox(c, i));
    for (BoxGrid* g : f->findChildren<BoxGrid*>()) {
        // The first row holding a value: an empty row of a picker is no
        // construction and takes no key.
        int walked = -1;
        for (int r = g->firstRow(); r <= g->lastRow() && walked < 0; ++r)
            for (int c = 0; c < g->columns() && walked < 0; ++c)
                if (!g->text(r, c).trimmed().isEmpty())
                    walked = r;
        if (walked < 0)
            walked = g->firstRow();
        for (int r = g->firstRow(); r <= g->lastRow(); ++r)
            for (int c = 0; c < g->columns() && r != walked; ++c)
                later.insert(&g->box(r, c));
    }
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

// The stored text holds what the keys spell: the same number where the
// keys spell one, else the same text (letter case aside: the city boxes
// show capitals).
bool HoldsKeys(const std::string& keys, const std::string& stored)
{
    double a = 0, b = 0;
    if (IsNumericText(keys, &a))
        return IsNumericText(stored, &b) && std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a));
    return QString::fromStdString(TrimBlanks(keys)).compare(QString::fromStdString(TrimBlanks(stored)),
                                                            Qt::CaseInsensitive) == 0;
}

// What tells the window apart from another of its class.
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
            // Shown, a window is the active one, as on a desktop: some
            // fill their boxes only then.
            QEvent activated(QEvent::WindowActivate);
            QApplication::sendEvent(opened, &activated);
            Flush();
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

    // The list's entry for a box and form: its own, or the box's "*".
    static const std::string* Listed(const std::string& windowBox, const std::string& form)
    {
        for (const std::string& key : {windowBox + "|" + form, windowBox + "|*"})
            if (const auto it = ExpectedFailures().find(key); it != ExpectedFailures().end())
                return &it->first;
        return nullptr;
    }

    void Fail(const FoundWindow& w, const std::string& box, const char* typed, const std::string& why)
    {
        const std::string key = w.name + "|" + box + "|" + typed;
        if (const std::string* listed = Listed(w.name + "|" + box, typed)) {
            failed_.insert(*listed);
            std::fprintf(stderr, "known: %s: %s\n", key.c_str(), why.c_str());
        } else {
            failures_.push_back(key + ": " + why);
        }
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

    // The keys typed as a user types them: the old text selected and typed
    // over, one key event a character; emptied by Backspace.
    static void TypeInto(QLineEdit* box, const std::string& keys)
    {
        box->setFocus();
        box->selectAll();
        if (keys.empty())
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClicks(box, QString::fromStdString(keys));
    }

    // Lower-case words of a text, one blank between them: a label
    // "Structural Cost: *" is found in "... for the structural cost: ...".
    static std::string Words(const std::string& text)
    {
        std::string out;
        for (const QChar c : QString::fromStdString(text).toLower()) {
            if (c.isLetterOrNumber() || c == '.' || c == '/')
                out += c.toLatin1();
            else if (!out.empty() && out.back() != ' ')
                out += ' ';
        }
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        return out;
    }

    // A refusal names the box, the keys or what the box showed.
    static bool NamesIt(const std::string& said, const std::string& keys, const std::string& shown,
                        const std::string& label)
    {
        for (const std::string& t : {TrimBlanks(keys), TrimBlanks(shown)})
            if (!t.empty() && said.find(t) != std::string::npos)
                return true;
        const std::string words = Words(said);
        if ((TrimBlanks(keys).empty() || TrimBlanks(shown).empty()) && words.find("empty") != std::string::npos)
            return true;
        const std::string name = Words(label);
        return !name.empty() && words.find(name) != std::string::npos;
    }

    std::string Said() const
    {
        std::string said;
        for (const auto& m : dialogs.messages())
            said += ToCp1252(m.title) + ": " + ToCp1252(m.text) + " / ";
        return said;
    }

    // The same text but for letter case: the city boxes show capitals.
    static bool SameButCase(const std::string& a, const std::string& b)
    {
        return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
    }

    // Where a value was stored: the engine's own input reader takes the
    // project (the run window's Execute ran the engine itself).
    void JudgeByEngine(const FoundWindow& w, const std::string& name, const char* form)
    {
        const auto start = std::chrono::steady_clock::now();
        if (const std::string errors = Errors(); !errors.empty())
            Fail(w, name, form, "stored, and the engine's reader finds: " + errors);
        engineSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // Each box takes every form in turn. A refusal leaves the window open
    // and the next form is typed into it; a take is read back from the
    // window opened again, which then takes the next form: the sample is
    // opened again only once a box, so each refusal is judged against the
    // save as the form before it left it.
    void Walk(const FoundWindow& w)
    {
        const std::string before = Saved();
        Form* first = Show(w);
        ASSERT_NE(first, nullptr) << w.name << " did not open";
        const std::size_t count = TypingBoxes(first).size();
        ASSERT_GT(count, 0u) << w.name << " shows no box";
        UnloadAllButMain();
        for (std::size_t i = 0; i < count; ++i) {
            Form* f = nullptr;
            std::string base = before;  // the save as the last form left it
            std::string name = "#" + std::to_string(i);
            const char* refused = nullptr;  // the last form, when the window holds it refused
            for (const char* form : kKeyForms) {
                refused = form;
                if (f == nullptr)
                    f = Show(w);
                const std::vector<QLineEdit*> boxes = f ? TypingBoxes(f) : std::vector<QLineEdit*>{};
                if (i >= boxes.size()) {
                    Fail(w, name, form, "the window opened again shows fewer boxes");
                    UnloadAllButMain();
                    f = nullptr;
                    continue;
                }
                QLineEdit* box = boxes[i];
                name = Describe(box, i);
                const std::string keys = std::string(form) == "long" ? LongText(box) : std::string(form);
                walked_.insert(w.name + "|" + name + "|" + form);
                const std::string label = ToCp1252(BoxName(box));
                const std::string old = ToCp1252(box->text());
                dialogs.clear();
                TypeInto(box, keys);
                const std::string shown = ToCp1252(box->text());
                if (shown != keys && shown == old) {
                    // Every key refused as it was typed, the box as it was:
                    // judged as a refusal; the window takes the next form.
                    if (const std::string said = Said(); said.empty())
                        Fail(w, name, form, "every key dropped without a word, the box kept \"" + old + "\"");
                    else if (!NamesIt(said, keys, "", label))
                        Fail(w, name, form, "every key refused without naming the box: " + said);
                    continue;
                }
                if (shown != keys && !SameButCase(shown, keys))
                    Fail(w, name, form, "the keys \"" + keys + "\" show \"" + shown + "\": a filter; " + Said());
                dialogs.clear();
                QPointer<Form> held(f);
                Press(f);
                if (ListingWritten(held)) {
                    // The HVAC catalog stores nothing in the project and opens
                    // on the code's table again: what it took is looked for in
                    // the listing its OK wrote, on the first system's line.
                    const std::string line = FirstListedSystem();
                    const bool idEmptied = i == 0 && TrimBlanks(keys).empty();  // the system left out
                    bool listed = TrimBlanks(keys).empty();
                    std::istringstream words(line);
                    for (std::string word; !listed && words >> word;)
                        listed = HoldsKeys(keys, word);
                    if (idEmptied ? line.rfind("      1 ", 0) == 0 : !listed)
                        Fail(w, name, form, "the keys \"" + keys + "\" listed as \"" + line + "\"");
                    Press(held);
                    if (held && held->isVisible())
                        Fail(w, name, form, "the second OK left the window open");
                    UnloadAllButMain();
                    f = nullptr;
                    if (const std::string now = Saved(); now != base) {
                        Fail(w, name, form, "listed, but the save changed: " + FirstDifference(base, now));
                        base = now;
                    }
                    continue;
                }
                if (Refused(held)) {
                    const std::string said = Said();
                    if (said.empty())
                        Fail(w, name, form, "OK stayed without a word");
                    else if (!NamesIt(said, keys, shown, label))
                        Fail(w, name, form, "refused without naming the box: " + said);
                    if (const std::string now = Saved(); now != base) {
                        Fail(w, name, form, "refused, but the save changed: " + FirstDifference(base, now));
                        base = now;
                    }
                    continue;
                }
                refused = nullptr;
                if (const std::string parent = LeaveByOk(); !parent.empty())
                    Fail(w, name, form, "taken, then " + parent);
                UnloadAllButMain();
                // Taken: the window opened again shows what the keys spell.
                f = Show(w);
                const std::vector<QLineEdit*> now = f ? TypingBoxes(f) : std::vector<QLineEdit*>{};
                double value = 0;
                if (i >= now.size())
                    Fail(w, name, form, "taken; the window opened again shows fewer boxes");
                else if (const std::string back = ToCp1252(now[i]->text());
                         !HoldsKeys(keys, back) && !DrawingsAreaBack(w.name + "|" + name, keys, back))
                    Fail(w, name, form, "the keys \"" + keys + "\" stored as \"" + back + "\"");
                else if (IsNumericText(keys, &value) && value < 0 && !MayBeNegative(w.name + "|" + name))
                    Fail(w, name, form, "a minus stored where the value cannot be negative");
                if (const std::string saved = Saved(); saved != base) {
                    JudgeByEngine(w, name, form);
                    base = saved;
                }
            }
            UnloadAllButMain();
            // Leaving the run window after a refused Execute puts back the
            // weather seed its opening read from the project's file.
            if (w.cls == "runsim" && refused != nullptr) {
                const std::string now = Saved();
                base = now.substr(0, now.find('\n')) + base.substr(std::min(base.find('\n'), base.size()));
            }
            if (const std::string now = Saved(); refused != nullptr && now != base)
                Fail(w, name, refused, "leaving the window with its keys refused changed the save: " +
                                           FirstDifference(base, now));
            if (Saved() != before)
                Reload();
        }
    }

    std::set<std::string> walked_;  // window|box|form, as judged in this sample
    std::set<std::string> failed_;
    double engineSeconds_ = 0;
};

TEST_P(EveryBoxTest, EveryBoxIsRefusedByNameOrStoresTheKeysTyped)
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
    std::fprintf(stderr, "engine's reader: %.1f s\n", engineSeconds_);
    // A listed box walked in this sample that passed: once it passes in
    // every sample, the list can lose it.
    for (const auto& [key, why] : ExpectedFailures()) {
        const bool anyForm = key.size() > 2 && key.compare(key.size() - 2, 2, "|*") == 0;
        const auto from = walked_.lower_bound(anyForm ? key.substr(0, key.size() - 1) : key);
        const bool walked = from != walked_.end() && (anyForm ? from->rfind(key.substr(0, key.size() - 1), 0) == 0 : *from == key);
        if (walked && failed_.count(key) == 0)
            std::fprintf(stderr, "no longer fails in %s: %s\n", GetParam(), key.c_str());
    }
    std::string all;
    for (const std::string& f : failures_)
        all += f + "\n";
    EXPECT_TRUE(failures_.empty()) << failures_.size() << " boxes:\n" << all;
}

INSTANTIATE_TEST_SUITE_P(Samples, EveryBoxTest, ::testing::Values("Small-Office-IP.inp", "Retail-Store-SI.inp"),
                         SampleTestName);

}  // namespace everybox
