// What the user typed is what is stored, or the user is told why not: each
// row types a form into a box of the main window's dialogs or the run
// window and presses OK (or Execute); either the box is named in a refusal
// and the saved project is byte for byte as before, or the engine reads the
// project without error.
#include "keeping_fixture.h"

#include "engine/driver/inputbounds.h"
#include "gui/project/enginecheck.h"
#include "gui/project/projwriter.h"

#include <functional>

namespace korvelt::testing {

namespace {

void Retype(QLineEdit& box, const QString& text)
{
    box.setFocus();
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, text);
}

class TypedValues : public SampleKeepingTest {
protected:
    std::string LastMessage() const
    {
        return dialogs.messages().empty() ? std::string() : dialogs.messages().back().text.toStdString();
    }

    // The message names the box (any letter case) and shows the value typed.
    static void ExpectNames(const std::string& message, const std::string& box, const std::string& typed)
    {
        EXPECT_TRUE(QString::fromStdString(message).contains(QString::fromStdString(box), Qt::CaseInsensitive))
            << "no \"" << box << "\" in: " << message;
        if (!typed.empty()) {
            EXPECT_NE(message.find("\"" + typed + "\""), std::string::npos) << "no \"" << typed << "\" in: " << message;
        }
    }

    // Project Information: `box` retyped, OK pressed. True when refused
    // (the window is then left by Cancel).
    bool ProjectInfoOk(int box, const char* typed)
    {
        form<mainmenu>().projectinformation_Click();
        projectinfo& p = form<projectinfo>();
        p.activate();
        Retype(p.projectid(box), QString::fromLatin1(typed));
        shown_ = p.projectid(box).text().toStdString();
        dialogs.clear();
        Click(p.OK);
        Flush();
        const bool refused = isLoaded<projectinfo>() && form<projectinfo>().isVisible();
        if (refused) {
            EXPECT_EQ(form<projectinfo>().projectid(box).text().toStdString(), shown_) << "the box keeps it";
            Click(form<projectinfo>().Cancel);
        }
        Flush();
        form<mainmenu>().show();
        return refused;
    }

    bool EconomicsOk(int box, const char* typed)
    {
        form<mainmenu>().economicsdata_Click();
        Economicsform& e = form<Economicsform>();
        e.activate();
        Retype(e.economics(box), QString::fromLatin1(typed));
        shown_ = e.economics(box).text().toStdString();
        dialogs.clear();
        Click(e.okey);
        Flush();
        const bool refused = isLoaded<Economicsform>() && form<Economicsform>().isVisible();
        if (refused) {
            EXPECT_EQ(form<Economicsform>().economics(box).text().toStdString(), shown_) << "the box keeps it";
            Click(form<Economicsform>().Cancel);
        }
        Flush();
        form<mainmenu>().show();
        return refused;
    }

    std::string shown_;        // the box's text when OK was pressed
    std::string comfortLine_;  // the run-control file's comfort line of the last Execute

    // The box's text after Save and Open, without its blanks.
    std::string ShownAfterSaveAndOpen(bool economics, int box)
    {
        const fs::path file = jobs_ / "shown.inp";
        Save(file, SI());
        Open(form<mainmenu>(), file);
        std::string shown;
        if (economics) {
            form<mainmenu>().economicsdata_Click();
            Economicsform& e = form<Economicsform>();
            e.activate();
            shown = TrimBlanks(e.economics(box).text().toStdString());
            Click(e.Cancel);
        } else {
            form<mainmenu>().projectinformation_Click();
            projectinfo& p = form<projectinfo>();
            p.activate();
            shown = TrimBlanks(p.projectid(box).text().toStdString());
            Click(p.Cancel);
        }
        Flush();
        form<mainmenu>().show();
        return shown;
    }

    // The run window: `edit` types, Execute is pressed with no engine to
    // run. True when Execute refused before writing the run's input.
    bool Execute(const std::function<void(runsim&)>& edit)
    {
        ShowRunWindow();
        runsim& r = form<runsim>();
        edit(r);
        dialogs.clear();
        Click(r.Command1);
        const bool refused = !fs::exists(Temp("tavo$.inp"));
        comfortLine_.clear();
        if (fs::exists(Temp("tavo$.tmp")))
            for (const std::string& l : FileLines(Temp("tavo$.tmp")))
                if (l.rfind("Comfort", 0) == 0)
                    comfortLine_ = l;
        fs::remove(Temp("tavo$.inp"));
        fs::remove(Temp("tavo$.tmp"));
        Click(r.Command2);
        Flush();
        form<mainmenu>().show();
        return refused;
    }
};

}  // namespace

// A year shorter than its four digits is read one way in every window:
// refused, naming the box, with the project as it was.
TEST_P(TypedValues, AShortYearIsRefusedInEveryWindow)
{
    StartOn(GetParam());
    const std::string before = Saved();
    for (const char* year : {"98", "0", "1"}) {
        SCOPED_TRACE(year);
        EXPECT_TRUE(ProjectInfoOk(ProjectField::ConstructionYear, year)) << "Evaluation Year " << year << " taken";
        ExpectNames(LastMessage(), "Evaluation Year", year);
        ExpectSaved(before);
        EXPECT_TRUE(Execute([&](runsim& r) { Retype(r.Text1(2), QString::fromLatin1(year)); }));
        ExpectNames(LastMessage(), "Year box", year);
        ExpectSaved(before);
    }
    // A file that holds a short year: a run with nothing typed changes no
    // byte of the project.
    const fs::path file = jobs_ / "short-year.inp";
    Save(file, SI());
    std::string text = ReadAll(file);
    const std::size_t at = text.find("Con. Year ");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, text.find("\r\n", at) - at, "Con. Year 98");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    Open(form<mainmenu>(), file);
    const std::string shortYear = Saved();
    ASSERT_NE(shortYear.find("Con. Year 98\r\n"), std::string::npos);
    EXPECT_TRUE(Execute([](runsim&) {}));
    ExpectNames(LastMessage(), "Year box", "98");
    ExpectSaved(shortYear);
}

// The comfort band is judged at Execute in the user's units, naming the
// box: reversed, empty between, or past what the engine takes.
TEST_P(TypedValues, TheComfortBandIsJudgedAtExecute)
{
    StartOn(GetParam());
    const std::string before = Saved();
    struct Band {
        const char* lower;
        const char* upper;
        const char* box;
        const char* typed;
    };
    const std::vector<Band> bands =
        SI() ? std::vector<Band>{{"32", "15", "Lower Limit", "32"},
                                 {"21", "21", "Lower Limit", "21"},
                                 {"-60", "27", "Lower Limit", "-60"},
                                 {"20", "140", "Upper Limit", "140"},
                                 {"20,5", "27", "Lower Limit", "20,5"}}
             : std::vector<Band>{{"90", "60", "Lower Limit", "90"},
                                 {"70", "70", "Lower Limit", "70"},
                                 {"-60", "200", "Lower Limit", "-60"},
                                 {"68", "151", "Upper Limit", "151"},
                                 {"68", "79,5", "Upper Limit", "79,5"}};
    for (const Band& b : bands) {
        SCOPED_TRACE(std::string(b.lower) + " to " + b.upper);
        EXPECT_TRUE(Execute([&](runsim& r) {
            Retype(*r.Tlower, QString::fromLatin1(b.lower));
            Retype(*r.Tupper, QString::fromLatin1(b.upper));
        })) << "the band reached the run's input";
        ExpectNames(LastMessage(), b.box, b.typed);
        ExpectSaved(before);
    }
}

// The forms of the table in the two comfort boxes: refused naming the box,
// or written to the run's control file as typed.
TEST_P(TypedValues, NumberFormsInTheComfortBoxes)
{
    StartOn(GetParam());
    const std::string before = Saved();
    for (const bool upper : {false, true})
        for (const char* typed : {"", "abc", "-5", "0", "1,5", "1800,50", "1e3", "151", "66"}) {
            SCOPED_TRACE(std::string(upper ? "Upper" : "Lower") + " \"" + typed + "\"");
            const bool refused = Execute([&](runsim& r) {
                Retype(upper ? *r.Tupper : *r.Tlower, QString::fromLatin1(typed));
                fs::remove(Temp("tavo$.tmp"));
            });
            if (refused) {
                ExpectNames(LastMessage(), upper ? "Upper Limit" : "Lower Limit", "");
                ExpectSaved(before);
                continue;
            }
            // Taken: within the engine's limits in the project's unit.
            const double v = TextValue(typed);
            EXPECT_TRUE(SI() ? v >= -45.5 && v <= 65.5 : v >= -50 && v <= 150) << "taken";
            EXPECT_EQ(std::string(typed).find(','), std::string::npos) << "a decimal comma taken";
            ASSERT_GE(comfortLine_.size(), upper ? 23u : 13u) << comfortLine_;
            EXPECT_EQ(TextValue(comfortLine_.substr(upper ? 21 : 11, 10)), v) << comfortLine_;
        }
}

// In SI a value whose I-P form the engine's field cannot hold is refused
// naming its box, in the project's units.
TEST_P(TypedValues, AValueTooLargeForTheEngineIsRefusedNamingTheBox)
{
    StartOn(GetParam());
    struct Row {
        int box;
        const char* name;
        const char* typed;
    };
    for (const Row& row : {Row{ProjectField::FloorArea, "Floor Area", "99999999"},
                           Row{ProjectField::FloorArea, "Floor Area", "999999999"}}) {
        SCOPED_TRACE(row.typed);
        const std::string before = Saved();
        if (!ProjectInfoOk(row.box, row.typed)) {
            // Within what the engine takes in these units.
            EXPECT_FALSE(SI()) << row.name << " taken";
            EXPECT_EQ(Errors(), "");
            continue;
        }
        ExpectNames(LastMessage(), row.name, row.typed);
        EXPECT_EQ(LastMessage().find("COULD NOT BE CHECKED"), std::string::npos) << LastMessage();
        // A floor area is never refused for what a save in the other units
        // would make of it: that save names what it rounds.
        EXPECT_EQ(LastMessage().find(SI() ? "I-P units" : "SI units"), std::string::npos) << LastMessage();
        ExpectSaved(before);
    }
}

// The forms of the table, in the boxes of Project Information and
// Economics: each is refused naming its box with the project as it was, or
// taken and read by the engine without error.
TEST_P(TypedValues, NumberFormsInProjectInformationAndEconomics)
{
    StartOn(GetParam());
    struct Box {
        bool economics;
        int index;
        const char* name;
    };
    const Box boxes[] = {
        {false, ProjectField::ConstructionCost, "Structural Cost"},
        {false, ProjectField::Holidays, "Annual Holidays"},
        {true, 0, "Economic Life"},
        {true, 5, "Electric cost"},
    };
    for (const Box& b : boxes)
        for (const char* typed : {"", "abc", "-5", "0", "1,5", "1800,50", "1e3", "1001", "1E12"}) {
            SCOPED_TRACE(std::string(b.name) + " \"" + typed + "\"");
            const std::string before = Saved();
            const bool refused = b.economics ? EconomicsOk(b.index, typed) : ProjectInfoOk(b.index, typed);
            if (refused) {
                ExpectNames(LastMessage(), b.name, "");
                ExpectSaved(before);
            } else {
                EXPECT_EQ(Errors(), "") << "taken at OK";
                const std::string atOk = TrimBlanks(shown_);
                EXPECT_EQ(ShownAfterSaveAndOpen(b.economics, b.index), atOk);
            }
            // A decimal comma is never a number, and the box keeps it all.
            if (std::string(typed).find(',') != std::string::npos) {
                EXPECT_EQ(shown_, typed);
                EXPECT_TRUE(refused);
                ExpectNames(LastMessage(), b.name, typed);
            }
        }
}

// The Building Type box is chosen from its menu: no key goes in, and the
// window opens with the keyboard in the first box that takes typing.
TEST_P(TypedValues, TheBuildingTypeBoxTakesNoKey)
{
    StartOn(GetParam());
    const std::string before = Saved();
    form<mainmenu>().projectinformation_Click();
    projectinfo& p = form<projectinfo>();
    p.activate();
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), &p.projectid(ProjectField::BuildingType));
    EXPECT_EQ(QApplication::focusWidget(), &p.projectid(ProjectField::Name));
    const QString type = p.projectid(ProjectField::BuildingType).text();
    p.projectid(ProjectField::BuildingType).setFocus();
    QTest::keyClicks(&p.projectid(ProjectField::BuildingType), "1234");
    EXPECT_EQ(p.projectid(ProjectField::BuildingType).text(), type);
    Click(p.OK);
    Flush();
    form<mainmenu>().show();
    ExpectSaved(before);
}

// Escape leaves a number box without a number check; a decimal comma is
// kept whole in the box and refused at OK by name.
TEST_P(TypedValues, EscapeLeavesANumberBoxAndACommaIsRefusedByName)
{
    StartOn(GetParam());
    form<mainmenu>().economicsdata_Click();
    Economicsform& e = form<Economicsform>();
    e.activate();
    dialogs.clear();
    e.economics(3).setFocus();
    QTest::keyClick(&e.economics(3), Qt::Key_Escape);
    EXPECT_EQ(LastMessage(), "") << "Economics";
    Click(e.Cancel);
    Flush();
    form<mainmenu>().show();

    const std::string before = Saved();
    form<mainmenu>().zonedescription_Click();
    zonename& list = form<zonename>();
    list.MSFlexGrid1->clickCell(1, 0);
    list.OK_Click();
    ASSERT_TRUE(isLoaded<zoneform>());
    zoneform& z = form<zoneform>();
    dialogs.clear();
    z.zone(3).setFocus();
    QTest::keyClick(&z.zone(3), Qt::Key_Escape);
    EXPECT_EQ(LastMessage(), "") << "zone window";
    // A decimal comma goes in whole and OK refuses it, naming the box.
    Retype(z.zone(3), "1800,50");
    EXPECT_EQ(z.zone(3).text(), "1800,50");
    dialogs.clear();
    Click(z.okey);
    Flush();
    ASSERT_TRUE(isLoaded<zoneform>());
    ExpectNames(LastMessage(), "floor area", "1800,50");
    Click(form<zoneform>().Cancel);
    Flush();
    ExpectSaved(before);
}

INSTANTIATE_TEST_SUITE_P(Samples, TypedValues, ::testing::Values("Small-Office-IP.inp", "Retail-Store-SI.inp"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param).substr(0, std::string(i.param).find('-'));
                         });

// A freshly installed program folder has no building sketch yet: the first
// project's windows are judged by the engine all the same.
TEST_F(KeepingTest, AFreshProgramFolderIsCheckedByTheEngine)
{
    Start();
    ASSERT_FALSE(fs::exists(app_ / "sketch" / "bld_mtx.all"));
    form<mainmenu>().economicsdata_Click();
    Economicsform& e = form<Economicsform>();
    e.activate();
    Retype(e.economics(0), "5000");
    dialogs.clear();
    QTest::mouseClick(e.okey, Qt::LeftButton);
    FormRegistry::flushUnloaded();
    ASSERT_TRUE(isLoaded<Economicsform>() && form<Economicsform>().isVisible()) << "Economic Life 5000 taken";
    const std::string message =
        dialogs.messages().empty() ? std::string() : dialogs.messages().back().text.toStdString();
    EXPECT_NE(message.find("Economic Life"), std::string::npos) << message;
    EXPECT_NE(message.find("\"5000\""), std::string::npos) << message;
    QTest::mouseClick(form<Economicsform>().Cancel, Qt::LeftButton);
    FormRegistry::flushUnloaded();
    EXPECT_EQ(G().EconomicsRecord[0].find("5000"), std::string::npos);

    form<mainmenu>().projectinformation_Click();
    projectinfo& p = form<projectinfo>();
    p.activate();
    Retype(p.projectid(ProjectField::Orientation), "720");
    dialogs.clear();
    QTest::mouseClick(p.OK, Qt::LeftButton);
    FormRegistry::flushUnloaded();
    ASSERT_TRUE(isLoaded<projectinfo>()) << "Building Rotation 720 taken";
    const std::string turned =
        dialogs.messages().empty() ? std::string() : dialogs.messages().back().text.toStdString();
    EXPECT_NE(turned.find("Building Rotation"), std::string::npos) << turned;
    EXPECT_NE(turned.find("\"720\""), std::string::npos) << turned;
    QTest::mouseClick(form<projectinfo>().Cancel, Qt::LeftButton);
    FormRegistry::flushUnloaded();
    EXPECT_NE(TrimBlanks(G().ProjectRecord[ProjectField::Orientation]), "720");
    EXPECT_FALSE(fs::exists(app_ / "sketch" / "bld_mtx.all")) << "the check wrote a sketch";
}

// A file edited by hand with a value removed: Open names the empty field
// (or refuses the file naming its line) rather than filling it with 0
// without a word.
TEST_P(TypedValues, OpenNamesAnEmptyFieldItWouldFill)
{
    StartOn(GetParam());
    const fs::path saved = jobs_ / "whole.inp";
    Save(saved, SI());
    const std::vector<std::string> lines = FileLines(saved);
    for (const char* label : {"Bld. Type", "Orient.", "Disc.Rate", "Sill High"}) {
        SCOPED_TRACE(label);
        std::size_t at = 0;
        while (at < lines.size() && lines[at].rfind(label, 0) != 0)
            ++at;
        ASSERT_LT(at, lines.size());
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i)
            text += (i == at ? lines[i].substr(0, 10) : lines[i]) + "\r\n";
        const fs::path file = jobs_ / "emptied.inp";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        dialogs.clear();
        form<mainmenu>().retrieveitem_Click();
        oldfileform& f = form<oldfileform>();
        ASSERT_EQ(f.files->setFolder(QString::fromStdString(jobs_.string())), 0);
        f.retrievefile->setText("emptied.inp");
        f.okbutton_Click();
        Flush();
        std::string all;
        for (const auto& m : dialogs.messages())
            all += m.text.toStdString() + "\n";
        const std::string number = std::to_string(at + 1);
        const std::size_t line = all.find("ine " + number);
        const std::size_t parenthesised = all.find("units) " + number);
        EXPECT_TRUE(line != std::string::npos || parenthesised != std::string::npos)
            << "line " << number << " not named in: " << all;
        if (f.isVisible())
            QTest::mouseClick(f.CancelButton, Qt::LeftButton);
        Flush();
        form<mainmenu>().show();
    }
}

}  // namespace korvelt::testing
