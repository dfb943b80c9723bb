// Every box a storing window lets the user type into, found at run time:
// each key form typed into it, then OK. The box is refused (the window
// stays, a message names the box or what it holds, and the save keeps
// every byte) or its text is stored as shown (the window opened again shows
// the same number or text). A box added later is walked without a new row.
#include "keeping_fixture.h"

#include "gui/base/textboxes.h"
#include "gui/base/textbytes.h"
#include "gui/project/textconv.h"
#include "gui/sketch/drawform.h"
#include "gui/zones/zoneform.h"
#include "gui/zones/zonename.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>

namespace everybox {

using namespace korvelt;
using namespace korvelt::testing;

// Boxes known to fail the walk, as "window|box|typed": refusals whose
// message names neither the box nor what it holds, boxes that store what
// was not shown (an emptied box coming back as a default, a sizer box that
// is no stored value) and values other mends are judging. Empty this list
// as they land; a box not listed fails the walk.
const std::set<std::string>& ExpectedFailures()
{
    static const std::set<std::string> known = {

        // More digits than a box shows. The sketch's narrow boxes show the
        // number they hold rounded to their width, while the sketch keeps
        // it whole; the overhang sizer's boxes store nothing outside the
        // shade rule's climate zones; the mass unit box as its other forms.
        "Building Sketch|#0 Grid Size (Feet)|1.23456789",
        "Building Sketch|#0 Grid Size (Metres)|1.23456789",
        "Building Sketch|#2 CeilingHt./ Floor|1.23456789",
        "Zone Description|#47 (N)|1.23456789",
        "Zone Description|#48 (E)|1.23456789",
        "Zone Description|#49 (S)|1.23456789",
        "Zone Description|#50 (W)|1.23456789",
        "Zone Description|#8 kg/sq.m|1.23456789",
        "Zone Description|#8 lbs/sq.ft|1.23456789",
    };
    return known;
}

const char* const kKeyForms[] = {"1,5", "abc", "", "1e3", "9999999999", "1.23456789"};

struct WalkedWindow {
    const char* name;
    std::function<void(mainmenu&)> open;  // the command that shows it
};

// The storing window shown last: the visible form that is not the main
// window and holds the most boxes (the zone window before its list).
Form* ShownWindow()
{
    Form* best = nullptr;
    int most = -1;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* f = qobject_cast<Form*>(w);
        if (f == nullptr || !f->isVisible() || f->isUnloaded() || qobject_cast<mainmenu*>(f) != nullptr)
            continue;
        const int n = static_cast<int>(f->findChildren<QLineEdit*>().size());
        if (n > most) {
            most = n;
            best = f;
        }
    }
    return best;
}

// The boxes a user can type into, in the window's own order. The rows of
// the zone window's surface table share one rule per column: its first
// row stands for the others.
std::vector<QLineEdit*> TypingBoxes(Form* f)
{
    std::set<QLineEdit*> laterRows;
    if (auto* z = qobject_cast<zoneform*>(f))
        for (int c = 1; c <= kSurfaceColumns; ++c)
            for (int i = 2; i <= kVisibleRows; ++i)
                laterRows.insert(&z->cellBox(c, i));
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

bool SameAsShown(const std::string& typed, const std::string& shown)
{
    double a = 0, b = 0;
    if (IsNumericText(typed, &a) && IsNumericText(shown, &b))
        return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a));
    return TrimBlanks(typed) == TrimBlanks(shown);
}

class EveryBoxTest : public SampleKeepingTest {
protected:
    std::vector<std::string> failures_;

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
        form<mainmenu>().show();
    }

    Form* Show(const WalkedWindow& w)
    {
        w.open(form<mainmenu>());
        Flush();
        return ShownWindow();
    }

    void Fail(const WalkedWindow& w, const std::string& box, const char* typed, const std::string& why)
    {
        const std::string key = std::string(w.name) + "|" + box + "|" + typed;
        if (ExpectedFailures().count(key) == 0)
            failures_.push_back(key + ": " + why);
        else
            std::fprintf(stderr, "known: %s: %s\n", key.c_str(), why.c_str());
    }

    static void Press(Form* f)
    {
        if (auto* sketch = qobject_cast<DrawForm*>(f))
            Click(sketch->Exit);
        else
            f->pressOk();
        Flush();
    }

    void Walk(const WalkedWindow& w)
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
                const bool refused = held && !held->isUnloaded() && held->isVisible();
                if (refused) {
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

const WalkedWindow kWindows[] = {
    {"Project Information", [](mainmenu& m) { m.projectinformation_Click(); }},
    {"Economics", [](mainmenu& m) { m.economicsdata_Click(); }},
    {"Building Sketch", [](mainmenu& m) { m.buildingsketch_Click(); }},
    {"Zone Description",
     [](mainmenu& m) {
         m.zonedescription_Click();
         zonename& list = form<zonename>();
         list.MSFlexGrid1->clickCell(1, 0);
         list.OK_Click();
     }},
};

TEST_P(EveryBoxTest, EveryBoxIsRefusedByNameOrStoredAsShown)
{
    StartOn(GetParam());
    for (const WalkedWindow& w : kWindows) {
        SCOPED_TRACE(w.name);
        const auto start = std::chrono::steady_clock::now();
        Walk(w);
        std::fprintf(stderr, "%s: walked in %.1f s\n", w.name,
                     std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::string all;
    for (const std::string& f : failures_)
        all += f + "\n";
    EXPECT_TRUE(failures_.empty()) << failures_.size() << " boxes:\n" << all;
}

INSTANTIATE_TEST_SUITE_P(Samples, EveryBoxTest, ::testing::Values("Small-Office-IP.inp", "Retail-Store-SI.inp"),
                         [](const auto& info) {
                             std::string n = info.param;
                             n = n.substr(0, n.find('.'));
                             for (char& c : n)
                                 if (c == '-')
                                     c = '_';
                             return n;
                         });

}  // namespace everybox
