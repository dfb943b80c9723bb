// The project-information window: its key rule and OK checks without a
// window, and the window itself offscreen with scripted dialogs.
#include "mainwin_fixture.h"

#include "common/layoutcheck.h"
#include "gui/base/grab.h"
#include "gui/base/textbytes.h"
#include "gui/mainwin/projectinfo.h"
#include "gui/mainwin/projectinfo_rules.h"
#include "gui/mainwin/wiring.h"
#include "gui/project/indices.h"
#include "gui/project/projreader.h"
#include "gui/project/projwriter.h"
#include "gui/sketch/conversion.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

// Tests the project-information window at two levels: first the rule functions ProjectInfoKey,
// ProjectKeyMessage and CheckProjectInfo, driven by tables of box index, text and expected verdict
// or message with no widget, then the projectinfo form itself, opened over a started session and
// driven with QTest keys, mouse clicks, the clipboard and a queue of scripted dialog answers. The
// window tests seed the shared record G() before opening and check that a value reaches
// G().ProjectRecord only when OK accepts it. A refusal leaves the record and the open window as
// they were, and Cancel restores the name, title and rotation. Loops that open the window again
// call FormRegistry::flushUnloaded between cases. kNone is the empty problem list that
// LayoutProblems must return for the laid-out window.
const std::vector<std::string> kNone;

}  // namespace

// ---- Rules

TEST(ProjectInfoRules, KeyRule)
{
    // Each row gives a box index, the box's text before the key, the key's character code and the
    // verdict ProjectInfoKey must return for them.
    struct Case {
        int box;
        std::string text;
        int key;
        bool hasFile;
        ProjectKey verdict;
    };
    // Only box 0, the building type, and box 13, the code text, are refused at key time. Every
    // other row passes, including letters, a minus and a comma in number boxes and an eleventh
    // digit, so any rejection of those falls to CheckProjectInfo at OK.
    const Case cases[] = {
        {1, "", 'x', false, ProjectKey::Pass},               // names take any text
        {5, "", '#', false, ProjectKey::Pass},
        {0, "", 'a', false, ProjectKey::BuildingTypeBox},    // chosen from the menu
        {0, "", 'a', true, ProjectKey::BuildingTypeBox},     // an opened project's too
        {13, "", '1', false, ProjectKey::CodeBox},
        // Every key reaches a number box as typed; OK judges the box whole.
        {6, "20", 'a', false, ProjectKey::Pass},
        {6, "20", '-', false, ProjectKey::Pass},
        {12, "", 'a', false, ProjectKey::Pass},            // the zone box is read-only
        {9, "1800", ',', false, ProjectKey::Pass},
        {9, "", 27, false, ProjectKey::Pass},                // Escape leaves the box
        {10, "", '8', false, ProjectKey::Pass},
        {10, " 7", '5', false, ProjectKey::Pass},
        {9, "12345678901", '1', false, ProjectKey::Pass},
    };
    // The streamed text names the failing row, because the table has no row names of its own.
    for (const Case& c : cases)
        EXPECT_EQ(ProjectInfoKey(c.box, c.text, c.key), c.verdict)
            << "box " << c.box << " text '" << c.text << "' key " << c.key;
    // Only the CodeBox message is pinned here. The building-type refusal is checked by its dialog
    // title in the window tests.
    EXPECT_EQ(ProjectKeyMessage(ProjectKey::CodeBox), "Cannot be edited!");
}

// CheckProjectInfo without a prior draft, so only the year (box 6) and the occupied days (box 10)
// are set. "20x" with "9" has both boxes bad, and the year is reported, so the year is checked
// before the days. "2020 " is refused, so the year box does not trim a trailing space. Two empty
// boxes raise no problem when no opening state is given.
TEST(ProjectInfoRules, CheckFindsTheFirstProblem)
{
    struct Case {
        std::string year, days;
        std::string message;  // empty: none
        // The expected box of the problem, -1 when no problem is expected; it is read only in rows
        // that expect a message.
        int box;
    };
    const Case cases[] = {
        {"2020", "5", "", -1},
        {"", "", "", -1},
        {"2020 ", "5",
         "Project Information, the Evaluation Year box holds \"2020 \".  You should put the construction year.", 6},
        {"2020.", "5",
         "Project Information, the Evaluation Year box holds \"2020.\".  You should put the construction year.", 6},
        {"2020", "15",
         "Project Information, the Occ. Days /week box: \"15\".  The maximum occupied days are 7 days per-week.", 10},
        {"2020", "70",
         "Project Information, the Occ. Days /week box: \"70\".  The maximum occupied days are 7 days per-week.", 10},
        {"2020", "7", "", -1},
        {"20x", "9",
         "Project Information, the Evaluation Year box holds \"20x\".  You should put the construction year.", 6},
    };
    for (const Case& c : cases) {
        // A fresh draft for each row, so a box set by one row cannot leak into the next.
        ProjectInfoDraft d;
        d.boxes[6] = c.year;
        d.boxes[10] = c.days;
        const auto p = CheckProjectInfo(d);
        if (c.message.empty()) {
            EXPECT_FALSE(p.has_value()) << c.year << "/" << c.days;
        } else {
            ASSERT_TRUE(p.has_value()) << c.year << "/" << c.days;
            EXPECT_EQ(p->message, c.message);
            EXPECT_EQ(p->title, "Error");
            EXPECT_EQ(p->box, c.box);
        }
    }
}

// With the opening state passed as the second argument, a number box that held a value may not be
// emptied, even with blanks only, while a box that was empty at opening may stay empty. Holidays
// must be under 365: 364.5 passes and 365 is refused. Padding such as " 30 " is tolerated, but an
// inner space ("12 000") and a decimal comma ("1800,50") are not.
TEST(ProjectInfoRules, NumberBoxesHoldOneNumberAndAreNotEmptied)
{
    ProjectInfoDraft stored;
    // Every box in the range holds "5", a value that passes on its own, so only the box under test
    // can raise a problem.
    for (int k = ProjectField::Orientation; k <= ProjectField::Holidays; ++k)
        stored.boxes[static_cast<std::size_t>(k)] = "5";
    // Set after the loop so the year holds a full four-digit year; "5" would be refused like "98".
    stored.boxes[ProjectField::ConstructionYear] = "2020";
    struct Case {
        int box;
        std::string typed;
        bool wasEmpty;        // the box was empty when the window opened
        std::string message;  // empty: accepted
    };
    const Case cases[] = {
        {ProjectField::Holidays, "", false, "Please enter a number for the annual holidays: the box is empty."},
        {ProjectField::Holidays, "  ", false, "Please enter a number for the annual holidays: the box is empty."},
        {ProjectField::Holidays, "", true, ""},  // still to be filled in
        {ProjectField::Holidays, "1.2.3", true, "Please enter a number for the annual holidays: \"1.2.3\" is not one."},
        {ProjectField::Holidays, "366", false,
         "Project Information, the Annual Holidays box: \"366\" leaves no working day in the year, and the "
         "simulation would count no energy for any day.  Please enter fewer than 365 days."},
        {ProjectField::Holidays, "365", false,
         "Project Information, the Annual Holidays box: \"365\" leaves no working day in the year, and the "
         "simulation would count no energy for any day.  Please enter fewer than 365 days."},
        {ProjectField::Holidays, "364.5", false, ""},
        {ProjectField::ConstructionYear, "", false,
         "Project Information, the Evaluation Year box is empty.  Please enter the year with all its digits.  "
         "Example: 2020"},
        {ProjectField::ConstructionYear, "", true, ""},  // still to be filled in
        {ProjectField::FloorArea, "12 000", false, "Please enter a number for the floor area: \"12 000\" is not one."},
        {ProjectField::ConstructionCost, "1800,50", false,
         "Please enter a number for the structural cost: \"1800,50\" is not one; decimals take a point, not a comma."},
        {ProjectField::ConstructionYear, "98", false,
         "Project Information, the Evaluation Year box: \"98\" is not a whole year.  Please enter the year with all its "
         "digits.  Example: 2020"},
        {ProjectField::ConstructionCost, "", false, "Please enter a number for the structural cost: the box is empty."},
        {ProjectField::OccupiedDays, "", false, "Please enter a number for the occupied days per week: the box is empty."},
        {ProjectField::Orientation, " 30 ", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.box) + " '" + c.typed + "'");
        ProjectInfoDraft was = stored;
        // Rows marked wasEmpty clear the tested box in the opening state too, which is what lets
        // an empty typed box pass.
        if (c.wasEmpty)
            was.boxes[static_cast<std::size_t>(c.box)] = "";
        ProjectInfoDraft d = was;
        d.boxes[static_cast<std::size_t>(c.box)] = c.typed;
        // The opening state is passed by pointer and the draft by value, so the rule can compare a
        // box with what it held when the window opened.
        const auto p = CheckProjectInfo(d, &was);
        // Comparing the message, or an empty string when there is no problem, covers accepted and
        // refused rows in one expectation.
        EXPECT_EQ(p ? p->message : std::string(), c.message);
        if (p) {
            EXPECT_EQ(p->box, c.box);
        }
    }
}

// ---- Window

class ProjectInfoTest : public MainwinTest {
protected:
    // Starts a session and seeds G() before the form is fetched, so the window shows these values
    // when it opens. BuildingRotation is set to 15 to match the Orientation text "15", which is
    // what the Cancel test checks against. The returned form belongs to the registry, and the main
    // menu is shown first.
    projectinfo& Open()
    {
        mainmenu& m = StartSession();
        G().EnergyCode = CodeNumber::Ashrae2019;
        G().StepDone[Step::EnergyCode] = 1;
        G().StepDone[Step::Location] = 1;
        G().ProjectRecord[ProjectField::Name] = "Old name";
        G().ProjectRecord[ProjectField::Orientation] = "15";
        G().BuildingRotation = 15;  // as a project read from its file holds it
        G().ProjectRecord[ProjectField::Holidays] = holidaysOnOpen;
        G().ProjectTitle = "Old name";
        m.show();
        projectinfo& w = form<projectinfo>();
        w.show();
        w.activate();
        return w;
    }
    // Empty unless a test sets it before calling Open, so the holidays box normally opens empty.
    std::string holidaysOnOpen;
    // Moves the cursor to the end without selecting, so the keys are appended to whatever the box
    // holds. Tests clear the box first when they mean to replace its text.
    static void Type(QLineEdit& box, const QString& text)
    {
        box.setFocus();
        box.end(false);
        QTest::keyClicks(&box, text);
    }
};

// Typing into the name box (index 1) updates ProjectTitle at once, but the rotation changes only
// when OK accepts. After OK the form is unloaded and the main menu is visible again.
TEST_F(ProjectInfoTest, TypedValuesAreStoredOnOk)
{
    projectinfo& w = Open();
    // The code box shows the label of the Ashrae2019 code that Open set.
    EXPECT_EQ(w.projectid(ProjectField::CodeText).text(), "90.1-2019 (Latest Version)");
    w.projectid(1).clear();
    Type(w.projectid(1), "Clinic");
    EXPECT_EQ(G().ProjectTitle, "Clinic");  // the captions follow at once
    Type(w.projectid(ProjectField::ConstructionYear), "2024");
    Type(w.projectid(ProjectField::OccupiedDays), "5");
    // Holds the 15 set by Open, so the check below proves that typing "30" has not turned the
    // building yet.
    const float turn = G().BuildingRotation;
    w.projectid(ProjectField::Orientation).clear();
    Type(w.projectid(ProjectField::Orientation), "30");
    // The building turns at OK, with its walls, not while the box is typed.
    EXPECT_FLOAT_EQ(G().BuildingRotation, turn);
    w.OK_Click();
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_FLOAT_EQ(G().BuildingRotation, 30.0f);
    EXPECT_EQ(G().ProjectRecord[ProjectField::Name], "Clinic");
    EXPECT_EQ(G().ProjectRecord[ProjectField::ConstructionYear], "2024");
    EXPECT_EQ(G().ProjectRecord[ProjectField::OccupiedDays], "5");
    EXPECT_EQ(G().ProjectRecord[ProjectField::Orientation], "30");
    EXPECT_EQ(G().ProjectTitle, "Clinic");
    EXPECT_FALSE(isLoaded<projectinfo>());
    EXPECT_TRUE(form<mainmenu>().isVisible());
}

// Letters typed or pasted into number boxes stay in them, with no dialog at key time. Only the
// building-type box refuses a key, with a "Building Type" message. At OK the year is reported and
// the window stays open.
TEST_F(ProjectInfoTest, NumericBoxesKeepTypedAndPastedTextForOkToJudge)
{
    projectinfo& w = Open();
    QLineEdit& year = w.projectid(ProjectField::ConstructionYear);
    Type(year, "20a2");
    EXPECT_EQ(year.text(), "20a2");
    EXPECT_TRUE(dialogs.messages().empty());

    // Pasting goes through the same rule.
    QApplication::clipboard()->setText("4x5");
    QLineEdit& area = w.projectid(ProjectField::FloorArea);
    area.setFocus();
    // Ctrl+V pastes the clipboard text, the same path a user's paste takes.
    QTest::keyClick(&area, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(area.text(), "4x5");

    // The type box is chosen from the menu, never typed.
    dialogs.clear();
    Type(w.projectid(ProjectField::BuildingType), "x");
    // The refused key leaves the building-type box empty.
    EXPECT_EQ(w.projectid(ProjectField::BuildingType).text(), "");
    ASSERT_FALSE(dialogs.messages().empty());
    EXPECT_EQ(dialogs.messages()[0].title, "Building Type");

    // OK refuses the year first, naming the box and keeping the window.
    dialogs.clear();
    w.OK_Click();
    // The floor area "4x5" is also bad, yet only one message appears, because the year's problem
    // is the first one found.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text,
              "Project Information, the Evaluation Year box: \"20a2\" is not one year.  Please enter a construction "
              "year of at most four digits.");
    EXPECT_TRUE(isLoaded<projectinfo>());
    // OccupiedDays was typed nowhere and Open never set it, so it stays empty. This shows that no
    // box is stored when OK refuses.
    EXPECT_EQ(G().ProjectRecord[ProjectField::OccupiedDays], "");
}

// Key forms typed into each number box, then OK, judged against the keys:
// refused naming the box with the project as it was, or stored as typed.
// "8" days, "75" days and a twelfth character were dropped by keys once.
TEST_F(ProjectInfoTest, TypedFormsAreStoredAsTypedOrRefusedByName)
{
    // Each row gives the box, the keys typed into its emptied box, and either a fragment of the
    // expected refusal or null when OK must accept and store the keys.
    struct Case {
        int box;
        const char* keys;
        const char* refusal;  // a piece of the message; null: stored as typed
    };
    // Length limits follow the field size: "12345678901" has 11 characters against a field of 10
    // and is refused, while the 10-character cost "9999999999" is stored. Exponent forms such as
    // "1e3" and "2e3" are refused, and a negative value is refused everywhere except the
    // orientation.
    const Case cases[] = {
        {ProjectField::OccupiedDays, "8", "Occ. Days /week box: \"8\".  The maximum occupied days are 7"},
        {ProjectField::OccupiedDays, "75", "Occ. Days /week box: \"75\".  The maximum occupied days are 7"},
        {ProjectField::OccupiedDays, "-1", "the occupied days per week box holds \"-1\", but the occupied days per "
                                           "week cannot be negative"},
        {ProjectField::OccupiedDays, "5", nullptr},
        {ProjectField::FloorArea, "1,5", "floor area: \"1,5\" is not one; decimals take a point"},
        {ProjectField::FloorArea, "abc", "floor area: \"abc\" is not one."},
        {ProjectField::FloorArea, "-100", "the floor area cannot be negative"},
        {ProjectField::FloorArea, "12345678901",
         "the floor area box holds \"12345678901\", 11 characters, but its field holds 10."},
        {ProjectField::FloorArea, "1e3", "floor area: \"1e3\" is not one."},
        {ProjectField::FloorArea, "2500.5", nullptr},
        {ProjectField::ConstructionCost, "-1", "the structural cost cannot be negative"},
        {ProjectField::ConstructionCost, "9999999999", nullptr},
        {ProjectField::Holidays, "-3", "the annual holidays cannot be negative"},
        {ProjectField::Orientation, "-30", nullptr},  // a building turns either way
        {ProjectField::ConstructionYear, "20a2", "Evaluation Year box: \"20a2\""},
        {ProjectField::ConstructionYear, "abc",
         "Project Information, the Evaluation Year box holds \"abc\".  You should put the construction year."},
        {ProjectField::ConstructionYear, "2e3", "Evaluation Year box: \"2e3\" is not one year."},
        {ProjectField::ConstructionYear, "2030", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " in box " + std::to_string(c.box));
        // A fresh window per row, because an accepted OK unloads the form and a refused one is
        // cancelled below.
        projectinfo& w = Open();
        // The record's value before typing; a refusal must leave exactly this value.
        const std::string before = G().ProjectRecord[static_cast<std::size_t>(c.box)];
        QLineEdit& box = w.projectid(c.box);
        box.setFocus();
        box.selectAll();
        // Select-all and Backspace empty the box whatever Open put in it, unlike Type, which
        // appends.
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, c.keys);
        // Every key reaches the box, so no character is dropped at key time.
        EXPECT_EQ(box.text(), c.keys);
        dialogs.clear();
        w.OK_Click();
        if (c.refusal != nullptr) {
            ASSERT_FALSE(dialogs.messages().empty());
            const std::string text = dialogs.messages().back().text.toStdString();
            EXPECT_NE(text.find(c.refusal), std::string::npos) << text;
            EXPECT_TRUE(isLoaded<projectinfo>());
            EXPECT_EQ(G().ProjectRecord[static_cast<std::size_t>(c.box)], before);
            // Closes the refused window so the next row's Open starts from a new form.
            w.Cancel_Click();
        } else {
            EXPECT_FALSE(isLoaded<projectinfo>())
                << (dialogs.messages().empty() ? std::string() : dialogs.messages().back().text.toStdString());
            EXPECT_EQ(G().ProjectRecord[static_cast<std::size_t>(c.box)], c.keys);
        }
        // Discards the unloaded form so the next form<projectinfo>() call builds a new one.
        FormRegistry::flushUnloaded();
    }
}

// The climate zone is the location's (the weather line keeps it): the box
// shows it and takes neither keys nor a paste, so nothing typed there is
// dropped at OK.
TEST_F(ProjectInfoTest, TheClimateZoneBoxShowsTheLocationsZoneAndTakesNoTyping)
{
    projectinfo& w = Open();
    // The zone is set after Open, and activate is called again so the box picks up the new record
    // value.
    G().ClimateZone = "4 A";
    G().ProjectRecord[ProjectField::ClimateZone] = "4 A";
    w.activate();
    QLineEdit& zone = w.projectid(ProjectField::ClimateZone);
    ASSERT_EQ(zone.text().toStdString(), "4 A");
    struct Case {
        const char* typed;
        bool paste;
    };
    // Four typed forms, the empty one being only the Backspace, plus one paste. The box must still
    // read "4 A" with no dialog after each.
    for (const Case& c : {Case{"5", false}, Case{"abc", false}, Case{"1,5", false}, Case{"", false},
                          Case{"7 B", true}}) {
        SCOPED_TRACE(std::string(c.paste ? "pasted " : "typed ") + c.typed);
        dialogs.clear();
        zone.setFocus();
        zone.selectAll();
        QTest::keyClick(&zone, Qt::Key_Backspace);
        if (c.paste) {
            QApplication::clipboard()->setText(c.typed);
            QTest::keyClick(&zone, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(&zone, c.typed);
        }
        EXPECT_EQ(zone.text().toStdString(), "4 A");
        EXPECT_TRUE(dialogs.messages().empty());
    }
    // A real mouse click on the OK button, unlike the direct OK_Click calls above.
    QTest::mouseClick(w.OK, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_FALSE(isLoaded<projectinfo>());
    EXPECT_EQ(G().ClimateZone, "4 A");
    EXPECT_EQ(G().ProjectRecord[ProjectField::ClimateZone], "4 A");
    // Reopening shows the zone unchanged, so neither the keys nor OK altered it.
    projectinfo& again = form<projectinfo>();
    again.show();
    again.activate();
    EXPECT_EQ(again.projectid(ProjectField::ClimateZone).text().toStdString(), "4 A");
}

TEST_F(ProjectInfoTest, AnEmptiedHolidaysBoxIsRefused)
{
    // A non-empty value at opening, so emptying the box counts as removing a value and is refused.
    holidaysOnOpen = "10";  // as a project with a file gives it
    projectinfo& w = Open();
    QLineEdit& holidays = w.projectid(ProjectField::Holidays);
    ASSERT_EQ(holidays.text(), "10");
    holidays.setFocus();
    holidays.selectAll();
    QTest::keyClick(&holidays, Qt::Key_Backspace);
    ASSERT_EQ(holidays.text(), "");
    dialogs.clear();
    // OK refuses the emptied box with the exact message the rule tests expect, keeps the window
    // open and keeps "10" in the record.
    QTest::mouseClick(w.OK, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Please enter a number for the annual holidays: the box is empty.");
    EXPECT_TRUE(isLoaded<projectinfo>());
    EXPECT_EQ(G().ProjectRecord[ProjectField::Holidays], "10");

    // The box is empty here, so the appended "12" is its whole text.
    Type(holidays, "12");
    dialogs.clear();
    QTest::mouseClick(w.OK, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(G().ProjectRecord[ProjectField::Holidays], "12");
}

// Type appends " changed" to "Old name", and the title follows at once. Cancel then restores the
// name, the title, the rotation 15 and the orientation text "15".
TEST_F(ProjectInfoTest, CancelUndoesTypedNameAndRotation)
{
    projectinfo& w = Open();
    Type(w.projectid(1), " changed");
    w.projectid(ProjectField::Orientation).clear();
    Type(w.projectid(ProjectField::Orientation), "90");
    EXPECT_EQ(G().ProjectTitle, "Old name changed");
    w.Cancel_Click();
    EXPECT_EQ(G().ProjectRecord[ProjectField::Name], "Old name");
    EXPECT_EQ(G().ProjectTitle, "Old name");
    EXPECT_FLOAT_EQ(G().BuildingRotation, 15.0f);
    EXPECT_EQ(G().ProjectRecord[ProjectField::Orientation], "15");
    EXPECT_FALSE(isLoaded<projectinfo>());
}

// setText on boxes 8 and 9 sets LastEditedBox to 9. Each undo puts the box back to its
// ProjectRecord value ("55", then "1000") and moves LastEditedBox down one index, so two undos end
// at 7.
TEST_F(ProjectInfoTest, UndoLastWalksDownTheBoxes)
{
    projectinfo& w = Open();
    G().ProjectRecord[8] = "1000";
    G().ProjectRecord[9] = "55";
    w.projectid(8).setText("2000");
    w.projectid(9).setText("66");
    EXPECT_EQ(w.LastEditedBox, 9);
    w.undobutton_Click();
    EXPECT_EQ(w.projectid(9).text(), "55");
    w.undobutton_Click();
    EXPECT_EQ(w.projectid(8).text(), "1000");
    EXPECT_EQ(w.LastEditedBox, 7);
}

TEST_F(ProjectInfoTest, SiLabelsSketchValuesAndLayout)
{
    // The first window is opened and unloaded, and then flushed, so the next form is built with
    // the SI and sketch state set below.
    Open().unload();
    FormRegistry::flushUnloaded();
    // Opened again, back from a new sketch of an SI project, which left its
    // rotation and floor area on the project's lines.
    G().UnitsFlag = Units::SI;
    G().Resketched = 1;
    G().OrientationText = "45";
    G().SketchFloorArea = 1250.5f;
    // Copies the sketch's rotation and floor area into the record. The boxes then show "45" and "
    // 1250.5", the area with a leading space.
    ApplySketchToRecord(G());
    projectinfo& w = form<projectinfo>();
    w.show();
    w.activate();
    EXPECT_EQ(w.Label12->text(), "sq.m.");
    EXPECT_EQ(w.Label13->text(), "$/sq.m.");
    EXPECT_EQ(w.projectid(ProjectField::Orientation).text(), "45");
    EXPECT_EQ(w.projectid(ProjectField::FloorArea).text(), " 1250.5");

    const char* v = std::getenv("KORVELT_SCREENSHOT_DIR");
    // An unset or empty variable both fall back to the shots folder under the app directory.
    const fs::path dir = v && *v ? fs::path(v) : app_ / "shots";
    fs::create_directories(dir);
    // Lets pending layout and paint events run before the window is grabbed.
    QApplication::processEvents();
    ASSERT_TRUE(grabToPng(&w, QString::fromStdString((dir / "projectinfo.png").string())));
    // Compared with an empty list, so any layout problem fails the test and is printed.
    EXPECT_EQ(LayoutProblems(&w), kNone);
}

// The help caption joins the window heading and ProjectCaptionName. With no energy code, a
// building-type click warns once instead of offering types.
TEST_F(ProjectInfoTest, TutorialAndBuildingTypeWarning)
{
    projectinfo& w = Open();
    G().ProjectCaptionName = "Clinic.inp";
    w.tutorial_Click();
    EXPECT_EQ(helpCaption, "PROJECT INFORMATION -- Clinic.inp");
    EXPECT_FALSE(helpText.isEmpty());
    G().EnergyCode = CodeNumber::None;
    w.btype_Click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Energy code not specified..");
}

// A box Open would refuse is refused by OK and by a building-type pick (which
// stores every box), and the saved project stays as it was.
TEST_F(ProjectInfoTest, NoBoxTheReaderRefusesIsStoredByOkOrByABuildingTypePick)
{
    mainmenu& m = StartSession();
    OpenChannel(1, app_ / "sample" / "Small-Office-IP.inp", ChannelMode::Input);
    ASSERT_TRUE(ReadProject(G()).ok);
    G().ProjectHasFile = 1;
    const fs::path saved = app_ / "saved.inp";
    WriteProjectFile(G(), saved, G().UnitsFlag);
    const std::string before = FileText(saved);
    // The building type before the rows; a refused pick must leave it unchanged.
    const int type = G().BuildingType;

    struct Case {
        int box;
        const char* typed;
        bool pick;  // a building type picked (answered Yes) instead of OK
        const char* message;
    };
    const Case cases[] = {
        {ProjectField::Orientation, ".", true, "Please enter a number for the building rotation: \".\" is not one."},
        {ProjectField::ConstructionYear, " 2", false,
         "Project Information, the Evaluation Year box: \"2020 2\" is not one year.  Please enter a construction year "
         "of at most four digits."},
        {ProjectField::ConstructionYear, "9", false,
         "Project Information, the Evaluation Year box: \"20209\" is not one year.  Please enter a construction year "
         "of at most four digits."},
        {ProjectField::FloorArea, ".", false, "Please enter a number for the floor area: \".\" is not one."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The menu is shown again each time because each row's Cancel unloads the window.
        m.show();
        projectinfo& w = form<projectinfo>();
        w.show();
        w.activate();
        // The year is typed after "2020" ("2020 2", "20209"); the others alone.
        if (c.box != ProjectField::ConstructionYear)
            w.projectid(c.box).clear();
        Type(w.projectid(c.box), c.typed);
        dialogs.clear();
        if (c.pick) {
            // The queued Yes answers the pick's question, so any refusal comes from the box check
            // rather than a No.
            dialogs.queueAnswer(msg::Yes);
            w.building(5).trigger();
        } else {
            QTest::mouseClick(w.OK, Qt::LeftButton);
        }
        ASSERT_FALSE(dialogs.messages().empty());
        EXPECT_EQ(dialogs.messages().back().text.toStdString(), c.message);
        EXPECT_EQ(G().BuildingType, type);
        ASSERT_TRUE(isLoaded<projectinfo>());
        QTest::mouseClick(w.Cancel, Qt::LeftButton);
        FormRegistry::flushUnloaded();
        // Rewriting from G() and comparing with the baseline shows that neither the refused
        // attempt nor Cancel changed any stored value.
        WriteProjectFile(G(), saved, G().UnitsFlag);
        EXPECT_TRUE(FileText(saved) == before);
    }
}
