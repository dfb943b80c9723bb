// The schedule profile editor: lines and rows, the test of an hour string,
// the keys and pastes its boxes take, and what OK stores and hands back.
#include "libtestenv.h"

#include "gui/base/grab.h"
#include "gui/libraries/occupprof.h"
#include "gui/project/textconv.h"
#include "gui/project/zoneboxes.h"

#include <QTest>

#include <map>
#include <vector>

using namespace korvelt;
using namespace korvelt::test;

namespace {

std::string Hours(int value, int count = 24)
{
    std::string s;
    for (int h = 0; h < count; ++h) {
        const std::string v = " " + std::to_string(value);
        s += std::string(4 - v.size(), ' ') + v;
    }
    return s;
}

class RecordingBoxes final : public ZoneEditorBoxes {
public:
    std::string boxText(int k) const override
    {
        auto it = texts.find(k);
        return it == texts.end() ? std::string() : it->second;
    }
    void setBoxText(int k, const std::string& text) override { texts[k] = text; }
    std::map<int, std::string> texts;
};

class ProfileTest : public LibraryEnv {
protected:
    ProfileTest()
    {
        ProfileEditorFields() = ProfileEditorState{};
        g().ProjectTitle = "Test office";
        g().CodeCaption = "90.1-2019";
        g().ProfileTypeNames[1] = "Occupancy profile (fraction of peak, percent)";
        g().ProfileTypeNames[6] = "Cooling thermostat setpoints";
        for (int p = 1; p <= 12; ++p)
            g().ScheduleTypeNames[static_cast<std::size_t>(p)] = "Group " + std::to_string(p);
        g().CurrentZone = 2;
        boxes.texts[6] = " 3";
    }
    occupprof& open(int type, int number)
    {
        g().FocusProfileType = type;
        g().FocusProfileNumber = number;
        g().ProfileEditNumber = number;
        ProfileHandOver h;
        for (int k = 1; k <= 36; ++k)
            h.viewLines[static_cast<std::size_t>(k)] = Hours(ProfileOfLine(k));
        h.zoneBoxes = &boxes;
        ShowProfileEditor(h);
        return *loadedForm<occupprof>();
    }
    RecordingBoxes boxes;
};

}  // namespace

TEST(ProfileRules, LinesRowsAndFields)
{
    EXPECT_EQ(ProfileOfLine(1), 1);
    EXPECT_EQ(ProfileOfLine(3), 1);
    EXPECT_EQ(ProfileOfLine(4), 2);
    EXPECT_EQ(ProfileOfLine(36), 12);
    EXPECT_EQ(DayOfLine(1), 1);
    EXPECT_EQ(DayOfLine(35), 2);
    EXPECT_EQ(DayOfLine(36), 3);
    EXPECT_EQ(LineOf(12, 3), 36);
    const int fields[] = {0, 6, 8, 14, 16, 17, 18, 19};
    for (int t = 1; t <= 7; ++t)
        EXPECT_EQ(ProfileZoneField(t), fields[t]);
}

TEST(ProfileRules, HourStringsHoldExactlyTwentyFourNumbers)
{
    struct Case {
        std::string text;
        bool valid;
    } cases[] = {
        {Hours(7), true},
        {Hours(7, 23), false},
        {Hours(7, 25), false},
        {Hours(7, 23) + " 1.2.3", true},           // digits and points make one number
        {"1  2   3" + Hours(0, 21), true},         // any spacing
        {Hours(7, 23) + " 1/2", false},
        {Hours(7, 23) + " -5", false},
        {Hours(7, 23) + " 5a", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HourStringValid(c.text), c.valid) << '"' << c.text << '"';
    EXPECT_TRUE(ProfileTextAllowed(" 12 1.5"));
    EXPECT_FALSE(ProfileTextAllowed("12 x"));
}

TEST_F(ProfileTest, OpeningHighlightsTheZonesProfile)
{
    occupprof& w = open(1, 3);
    EXPECT_EQ(w.caption().toStdString(),
              g().ProfileTypeNames[1].substr(0, 37) + " ...   Test office ...   Code = 90.1-2019");
    EXPECT_TRUE(w.highlighted(3));
    EXPECT_FALSE(w.highlighted(2));
    EXPECT_EQ(w.Pnum(12).text(), " 12.");
    EXPECT_EQ(w.DayType(4).text(), "\"M-F\"");
    EXPECT_EQ(w.ProfVal(36).text().toStdString(), Hours(12));
    EXPECT_EQ(w.ProfileName->text(), "Occupancy profile (fraction of peak, percent)");
    w.unload();
    FormRegistry::flushUnloaded();
    occupprof& none = open(6, 13);
    for (int p = 1; p <= 12; ++p)
        EXPECT_FALSE(none.highlighted(p));
    EXPECT_EQ(none.ProfileName->text(), "Cooling thermostat setpoints   (deg.F)");
}

TEST_F(ProfileTest, OkStoresTheHighlightedProfileAndHandsItsNumberBack)
{
    occupprof& w = open(1, 3);
    w.Pnum_Click(5);
    EXPECT_FALSE(w.highlighted(3));
    EXPECT_EQ(g().OccupancyProfileNames[5], "");  // the selection alone stores nothing
    w.ProfVal(LineOf(5, 2)).setText(QString::fromStdString(Hours(9)));
    w.okey_Click();
    EXPECT_EQ(g().OccupancyProfileNames[5], " 5");
    EXPECT_EQ(g().OccupancyProfileHours[2][5], Hours(9));
    EXPECT_EQ(g().OccupancyProfileHours[1][5], Hours(5));
    EXPECT_EQ(g().OccupancyProfileHours[1][3], "");  // only the highlighted row
    EXPECT_EQ(g().ProfileTypeChanged[1], 1);
    EXPECT_EQ(boxes.texts[6], " 5");
    EXPECT_EQ(g().ZoneFieldChanged[6][2], 1);
    EXPECT_EQ(g().ZoneFieldTexts[6], " 3");
    EXPECT_FALSE(isLoaded<occupprof>());
}

TEST_F(ProfileTest, RefusedOkStoresNothing)
{
    occupprof& w = open(1, 3);
    w.Pnum_Click(3);
    w.ProfVal(LineOf(3, 1)).setText(QString::fromStdString(Hours(1)));
    w.ProfVal(LineOf(3, 3)).setText(QString::fromStdString(Hours(1, 23)));
    w.okey_Click();
    EXPECT_TRUE(isLoaded<occupprof>());
    EXPECT_EQ(dialogs_.messages().back().title, "Error...");
    // The refusal names the line and what it holds.
    EXPECT_EQ(dialogs_.messages().back().text.toStdString().rfind("The Sunday hours of profile 3 hold \"" +
                                                                       TrimBlanks(Hours(1, 23)) + "\".", 0),
              0u)
        << dialogs_.messages().back().text.toStdString();
    EXPECT_EQ(g().OccupancyProfileHours[1][3], "");  // not even the sound line before
    EXPECT_EQ(g().OccupancyProfileHours[3][3], "");
    EXPECT_EQ(g().ProfileTypeChanged[1], 0);
    EXPECT_EQ(boxes.texts[6], " 3");

    w.ProfVal(LineOf(3, 2)).clear();
    w.okey_Click();
    EXPECT_TRUE(isLoaded<occupprof>());
    EXPECT_TRUE(dialogs_.messages().back().text.startsWith("The Saturday hours of profile 3 are empty."))
        << dialogs_.messages().back().text.toStdString();
    w.ProfVal(LineOf(3, 2)).setText(QString::fromStdString(Hours(1)));

    w.ProfVal(LineOf(3, 3)).setText(QString::fromStdString(Hours(1)));
    w.okey_Click();
    EXPECT_EQ(g().OccupancyProfileHours[3][3], Hours(1));
}

TEST_F(ProfileTest, TypingWarnsOnceKeepsKeysAndStoresOnlyAtOk)
{
    occupprof& w = open(1, 3);
    const std::string stored = g().OccupancyProfileHours[1][3];
    QLineEdit& line = w.ProfVal(LineOf(3, 1));
    line.setFocus();
    line.setCursorPosition(3);
    QTest::keyClick(&line, Qt::Key_A);
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0].title, "Warning");
    EXPECT_EQ(line.text().toStdString(), "   a" + Hours(3).substr(3));  // kept, for OK to judge
    dialogs_.clear();
    w.okey_Click();
    ASSERT_EQ(dialogs_.messages().size(), 1u);
    EXPECT_EQ(dialogs_.messages()[0].text.toStdString().rfind("The weekday hours of profile 3 hold \"a", 0), 0u)
        << dialogs_.messages()[0].text.toStdString();
    EXPECT_EQ(g().OccupancyProfileHours[1][3], stored);
    EXPECT_TRUE(isLoaded<occupprof>());
    QTest::keyClick(&line, Qt::Key_Backspace);
    QTest::keyClick(&line, Qt::Key_1);
    EXPECT_EQ(dialogs_.messages().size(), 1u);  // warned once per box
    // "1" joined to the first number: still 24 numbers, but the project
    // keeps its line until OK; a prefix typed on the way is never stored.
    EXPECT_EQ(g().OccupancyProfileHours[1][3], stored);
    const std::string typed = line.text().toStdString();
    ASSERT_NE(typed, stored);
    w.okey_Click();
    EXPECT_EQ(g().OccupancyProfileHours[1][3], typed);
}

// The last hour of a line retyped as each key form, then OK: a form that
// is not one hour value is refused naming the line and its text, and the
// project keeps its hours; none is joined to the hour before it.
TEST_F(ProfileTest, TypedHourFormsAreJudgedWholeAtOk)
{
    for (const char* keys : {"1,5", "abc", "", "1e3", "-1"}) {
        SCOPED_TRACE(keys);
        occupprof& w = open(1, 3);
        const std::string stored = g().OccupancyProfileHours[2][3];
        QLineEdit& line = w.ProfVal(LineOf(3, 2));
        line.setFocus();
        line.end(false);
        QTest::keyClick(&line, Qt::Key_Backspace);  // the last hour, "3"
        QTest::keyClicks(&line, keys);
        dialogs_.clear();
        w.okey_Click();
        const auto shown = dialogs_.messages();
        ASSERT_FALSE(shown.empty());
        const std::string text = shown.back().text.toStdString();
        EXPECT_NE(text.find("Saturday hours of profile 3"), std::string::npos) << text;
        if (*keys) {
            EXPECT_NE(text.find(keys), std::string::npos) << text;
        }
        EXPECT_EQ(g().OccupancyProfileHours[2][3], stored);
        EXPECT_TRUE(isLoaded<occupprof>());
        unload<occupprof>();
        FormRegistry::flushUnloaded();
    }
}

TEST_F(ProfileTest, UnselectedEditsAreOfferedAtOk)
{
    occupprof& w = open(1, 3);
    QLineEdit& line = w.ProfVal(LineOf(7, 1));
    line.setFocus();
    line.end(false);
    QTest::keyClick(&line, Qt::Key_Backspace);
    QTest::keyClick(&line, Qt::Key_8);
    dialogs_.queueAnswer(msg::Yes);
    w.okey_Click();
    EXPECT_EQ(dialogs_.messages().back().title, "Select Profile");
    EXPECT_EQ(boxes.texts[6], " 7");
    EXPECT_EQ(g().OccupancyProfileNames[7], " 7");
    EXPECT_EQ(g().OccupancyProfileHours[1][7], Hours(7, 23) + "   8");
}

TEST_F(ProfileTest, ClipboardNeedsAPressedBoxAndPastesAsKeysWouldType)
{
    occupprof& w = open(1, 3);
    ProfileEditorFields().ClipText = "5";
    w.paste_Click();  // no box pressed yet: nothing happens
    w.copy_Click();
    w.cut_Click();
    EXPECT_EQ(ProfileEditorFields().ClipText, "5");
    for (int k = 1; k <= 36; ++k)
        EXPECT_EQ(w.ProfVal(k).text().toStdString(), Hours(ProfileOfLine(k)));

    QTest::mouseClick(&w.ProfVal(4), Qt::LeftButton);
    EXPECT_EQ(ProfileEditorFields().PressedBox, 4);
    w.ProfVal(4).setSelection(0, 8);
    w.cut_Click();
    EXPECT_EQ(ProfileEditorFields().ClipText, "   2   2");
    EXPECT_EQ(w.ProfVal(4).text().toStdString(), Hours(2, 22));
    w.ProfVal_MouseDown(7);
    w.ProfVal(7).setCursorPosition(0);
    w.paste_Click();
    EXPECT_EQ(w.ProfVal(7).text().toStdString(), "   2   2" + Hours(3));

    // Letters are pasted as keys would be typed; OK judges the line.
    ProfileEditorFields().ClipText = "12x";
    const std::size_t shown = dialogs_.messages().size();
    w.ProfVal(7).setCursorPosition(0);
    w.paste_Click();
    EXPECT_EQ(w.ProfVal(7).text().toStdString(), "12x   2   2" + Hours(3));
    EXPECT_EQ(dialogs_.messages().size(), shown);
}

TEST_F(ProfileTest, UndoLastWritesTheOpeningNumberBackUnmarked)
{
    occupprof& w = open(1, 3);
    w.Pnum_Click(5);
    w.Undo_Click();
    EXPECT_TRUE(w.highlighted(3));
    EXPECT_FALSE(w.highlighted(5));
    w.okey_Click();
    EXPECT_EQ(boxes.texts[6], " 3");
    EXPECT_EQ(g().ZoneTable[6][2], " 3");
    EXPECT_EQ(g().ZoneFieldChanged[6][2], 0);
}

TEST_F(ProfileTest, WindowLayoutAndScreenshot)
{
    occupprof& w = open(1, 3);
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(korvelt::testing::LayoutProblems(&w), std::vector<std::string>{});
    if (const char* d = std::getenv("KORVELT_SCREENSHOT_DIR"); d && *d)
        grabToPng(&w, QString("%1/profile-editor.png").arg(d));
}

// The engine's input line of a profile's hours maps to the editor's line
// of that type only: the section as the project file writes it, profile
// numbers out of order and a type with none.
TEST(ProfileRules, AnInputLineMapsToTheEditorsLineOfItsType)
{
    const std::vector<std::string> input = {
        "9999",                                     // 1
        "PROFILES    1a  2a",                       // 2
        "OCCUPANCY (percent of peak)",              // 3
        " 1  \"Office\"",                           // 4
        "\"M-F\"        0", "\"Sat\"        0", "\"Sun\"        0",  // 5-7
        " 3  \"Retail\"",                           // 8
        "\"M-F\"        0", "\"Sat\"        0", "\"Sun\"        0",  // 9-11
        "99",                                       // 12
        "HOT WATER (percent of peak)",              // 13
        "99",                                       // 14
        "LIGHTING (percent of peak)",               // 15
        " 2  \"Office\"",                           // 16
        "\"M-F\"        0", "\"Sat\"        0", "\"Sun\"        0",  // 17-19
        "99",                                       // 20
    };
    struct Case {
        int line, type, expected;
    };
    const Case cases[] = {
        {5, 1, LineOf(1, 1)},  {7, 1, LineOf(1, 3)},  {9, 1, LineOf(3, 1)}, {10, 1, LineOf(3, 2)},
        {18, 3, LineOf(2, 2)}, {18, 1, 0},            {9, 3, 0},            {4, 1, 0},
        {8, 1, 0},             {12, 1, 0},            {1, 1, 0},            {40, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProfileLineOfInput(input, c.line, c.type), c.expected) << "line " << c.line << ", type " << c.type;
}

// A thermostat hour typed is stored as typed, whatever a save in the other
// units makes of it: 72.35 F is 22.42 C in the five columns, which comes
// back 72.3 F; 71.6 F is 22 C exactly, which comes back 72 F; SI's 21.1 C
// (70 F) comes back 21. That save names each such hour, with what comes
// back (UnitWriters.EveryBoxKeepsWhatIsTypedAndTheUnitsSaveListsExactlyWhatMoves
// judges these values in a whole project).
TEST_F(ProfileTest, AThermostatHourIsStoredAsTypedWhatever)
{
    struct Case {
        int units;
        const char* keys;
        const char* back;  // null: comes back whole
    };
    const Case cases[] = {
        {1, "72.35", "72.3"}, {1, "71.6", "72"}, {1, "72.5", nullptr}, {1, "75", nullptr},
        {2, "22.35", "22.3"}, {2, "23.9", "24"}, {2, "22.5", nullptr}, {2, "21.1", "21"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        g().UnitsFlag = c.units;
        g().UnitsIndex = c.units - 1;
        for (int day = 1; day <= 3; ++day)
            g().CoolingStatProfileHours[static_cast<std::size_t>(day)][3] = Hours(ProfileOfLine(LineOf(3, day)));
        occupprof& w = open(6, 3);
        QLineEdit& line = w.ProfVal(LineOf(3, 1));
        line.setFocus();
        line.end(false);
        QTest::keyClick(&line, Qt::Key_Backspace);  // the last hour, "3"
        QTest::keyClicks(&line, c.keys);
        const std::string typed = line.text().toStdString();
        dialogs_.clear();
        w.okey_Click();
        EXPECT_FALSE(isLoaded<occupprof>())
            << (dialogs_.messages().empty() ? "" : dialogs_.messages().back().text.toStdString());
        EXPECT_EQ(g().CoolingStatProfileHours[1][3], typed);
        // Nothing is said: the save in the other units names what moves.
        EXPECT_TRUE(dialogs_.messages().empty()) << (c.back ? c.back : "");
        FormRegistry::flushUnloaded();
    }
}
