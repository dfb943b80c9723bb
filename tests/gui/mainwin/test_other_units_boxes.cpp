// Areas typed into Project Information and the zone window, the gas and
// water costs of Economics and a station's month values typed into the
// weather form: OK stores each as typed, whatever a save in the other units
// would make of it. The units save's list names each value that does not
// come back, with what comes back, and two trips there and back give just
// that; a value that comes back is not named. Only a value the other
// units' columns have no room for is refused, naming its box.
#include "keeping_fixture.h"
#include "weather_fixture.h"

#include "gui/mainwin/economics.h"
#include "gui/mainwin/projectinfo.h"
#include "gui/mainwin/projectinfo_rules.h"
#include "gui/mainwin/weatherform.h"
#include "gui/mainwin/weatherform_rules.h"
#include "gui/project/projwriter.h"
#include "gui/project/indices.h"
#include "gui/zones/zonedraft.h"

#include "common/unitslist.h"
#include "gui/zones/zoneform.h"

#include <QTest>
#include <algorithm>
#include <fstream>
#include <map>

namespace otherunitsboxes {

using namespace korvelt;
using namespace korvelt::testing;

enum class Box { ProjectFloor, ZoneFloor, WallRow1, WallRow2, GlassRow1, GlassRow2, GasCost, WaterCost };

struct Row {
    Box box;
    const char* keys;      // stored as typed
    const char* back;      // null: comes back whole; else what the units save names and the trips give
};

// The units save's line naming a value held as `held`, or empty.
inline std::string ListedLine(const korvelt::ProjectGlobals& g, const std::string& held)
{
    return korvelt::test::ListedLineOf(korvelt::OtherUnitsRoundings(g), held);
}

class OtherUnitsBoxesTest : public KeepingTest {
protected:
    QLineEdit& BoxOf(Box b, zoneform* z)
    {
        switch (b) {
        case Box::ZoneFloor: return z->zone(kFieldArea);
        case Box::WallRow1: return z->cellBox(kColArea, 1);
        case Box::WallRow2: return z->cellBox(kColArea, 2);
        case Box::GlassRow1: return z->cellBox(kColGlass, 1);
        case Box::GlassRow2: return z->cellBox(kColGlass, 2);
        case Box::GasCost: return form<Economicsform>().economics(7);
        case Box::WaterCost: return form<Economicsform>().economics(9);
        default: return form<projectinfo>().projectid(ProjectField::FloorArea);
        }
    }

    // What the tables hold for a box, as a number.
    double Held(Box b)
    {
        switch (b) {
        case Box::ProjectFloor: return TextValue(G().ProjectRecord[ProjectField::FloorArea]);
        case Box::ZoneFloor: return TextValue(G().ZoneTable[kFieldArea][1]);
        case Box::WallRow1: return G().SurfaceAreas[1][1];
        case Box::WallRow2: return G().SurfaceAreas[1][2];
        case Box::GlassRow1: return G().SurfaceGlassAreas[1][1];
        case Box::GlassRow2: return G().SurfaceGlassAreas[1][2];
        case Box::GasCost: return TextValue(G().EconomicsRecord[7]);
        case Box::WaterCost: return TextValue(G().EconomicsRecord[9]);
        }
        return 0;
    }

    // The typed value as its table holds it: the surface table keeps floats.
    static double AsHeld(Box b, const char* keys)
    {
        const double v = TextValue(keys);
        return b == Box::ProjectFloor || b == Box::ZoneFloor || b == Box::GasCost || b == Box::WaterCost
                   ? v
                   : static_cast<float>(v);
    }

    // Types each row's keys into its box and presses OK; judges the stored
    // value and the units save's list; then the project through the other
    // units and back twice, and every value stored judged against what the
    // list said comes back.
    void Run(const char* sample, bool si, const std::vector<Row>& rows)
    {
        mainmenu& m = Start(si ? 2 : 1);
        OpenSample(m, sample);
        ASSERT_EQ(G().UnitsFlag, si ? 2 : 1);
        std::map<Box, const char*> stored;
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(sample) + ", " + r.keys);
            const std::string before = Saved();
            const bool info = r.box == Box::ProjectFloor;
            const bool econ = r.box == Box::GasCost || r.box == Box::WaterCost;
            zoneform* z = nullptr;
            if (econ) {
                form<mainmenu>().economicsdata_Click();
                form<Economicsform>().activate();
            } else if (info) {
                form<mainmenu>().projectinformation_Click();
                form<projectinfo>().activate();
            } else {
                z = &OpenZone(1);
            }
            QLineEdit& box = BoxOf(r.box, z);
            Click(&box);
            box.selectAll();
            QTest::keyClick(&box, Qt::Key_Backspace);
            QTest::keyClicks(&box, r.keys);
            ASSERT_EQ(box.text().toStdString(), r.keys);
            dialogs.clear();
            if (econ)
                form<Economicsform>().okey_Click();
            else if (info)
                form<projectinfo>().OK_Click();
            else
                Click(z->okey);
            Flush();
            const bool open = econ ? isLoaded<Economicsform>() : info ? isLoaded<projectinfo>() : isLoaded<zoneform>();
            const std::string said = dialogs.messages().empty() ? "" : dialogs.messages().back().text.toStdString();
            EXPECT_FALSE(open) << said;
            EXPECT_EQ(Held(r.box), AsHeld(r.box, r.keys));
            const std::string line = ListedLine(G(), r.keys);
            if (r.back != nullptr) {
                EXPECT_NE(line.find(std::string(", comes back as ") + r.back), std::string::npos)
                    << r.keys << " not named by the units save: [" << line << "]";
                if (info) {
                    EXPECT_EQ(line.rfind("Project Information, the floor area box: ", 0), 0u) << line;
                }
            } else {
                EXPECT_EQ(line, "") << r.keys << " comes back, yet the units save names it";
            }
            if (open) {
                if (econ)
                    form<Economicsform>().Cancel_Click();
                else if (info)
                    form<projectinfo>().Cancel_Click();
                else
                    Click(z->Cancel);
                Flush();
                EXPECT_EQ(Saved(), before);
            } else {
                stored[r.box] = r.back != nullptr ? r.back : r.keys;
            }
        }
        // Two trips: the other units' file opened and saved back each time.
        for (int trip = 1; trip <= 2; ++trip) {
            Save(jobs_ / ("other" + std::to_string(trip) + ".inp"), !si);
            Open(form<mainmenu>(), jobs_ / ("other" + std::to_string(trip) + ".inp"));
            Save(jobs_ / ("own" + std::to_string(trip) + ".inp"), si);
            Open(form<mainmenu>(), jobs_ / ("own" + std::to_string(trip) + ".inp"));
        }
        for (const auto& [b, keys] : stored)
            EXPECT_EQ(Held(b), AsHeld(b, keys)) << "the units save said " << keys << " comes back; it came back as "
                                                << Held(b);
    }
};

// Each value the units save names follows one that comes back whole in the
// same box, and the last of each box is judged by the trips.
TEST_F(OtherUnitsBoxesTest, IpAreasAreKeptAndTheSiSaveNamesWhatMoves)
{
    Run("Small-Office-IP.inp", false,
        {
            {Box::ProjectFloor, "23456.78", nullptr},
            {Box::ProjectFloor, "45678.91", "45678.9"},  // nine columns
            {Box::ZoneFloor, "16123.45", nullptr},
            {Box::ZoneFloor, "123456.78", "123456.8"},  // the zone list keeps a float
            {Box::WallRow1, "12345.6", nullptr},
            {Box::WallRow1, "12345.67", "12345.7"},
            {Box::WallRow2, "34567.89", nullptr},
            {Box::WallRow2, "53819.12", "53819.1"},
            {Box::GlassRow1, "7654.32", nullptr},
            {Box::GlassRow2, "12345.67", "12345.7"},
            {Box::WaterCost, "12.345", nullptr},
            {Box::WaterCost, "99.99999", "100"},
            {Box::GasCost, "1.234", nullptr},
        });
}

TEST_F(OtherUnitsBoxesTest, SiAreasAreKeptAndTheIpSaveNamesWhatMoves)
{
    Run("Retail-Store-SI.inp", true,
        {
            {Box::ProjectFloor, "845.37", nullptr},
            {Box::ProjectFloor, "98765.43", "98765.4"},
            {Box::ZoneFloor, "612.375", nullptr},
            {Box::WallRow1, "1234.567", nullptr},
            {Box::WallRow1, "98765.43", "98765.4"},
            {Box::WallRow2, "845.375", nullptr},
            {Box::GlassRow1, "54.375", nullptr},
            {Box::GlassRow2, "18.125", nullptr},
            {Box::GasCost, "0.857", nullptr},
            {Box::GasCost, "0.0123457", ".012345"},
            {Box::WaterCost, "2.645", nullptr},
        });
}

// A large building's whole floor area, typed in I-P: stored as typed (it
// was refused, "type it with fewer digits", which a whole number cannot
// be). The SI save's notice names it before anything is written, with the
// SI text and what it gives back; Cancel writes nothing and OK writes it.
TEST_F(OtherUnitsBoxesTest, TheSiSaveNamesAFloorAreaItRoundsBeforeItWrites)
{
    mainmenu& m = Start(1);
    OpenSample(m, "Small-Office-IP.inp");
    const std::vector<std::string> before = OtherUnitsRoundings(G());
    form<mainmenu>().projectinformation_Click();
    projectinfo& p = form<projectinfo>();
    p.activate();
    QLineEdit& box = BoxOf(Box::ProjectFloor, nullptr);
    Click(&box);
    box.selectAll();
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, "110000");
    dialogs.clear();
    p.OK_Click();
    Flush();
    ASSERT_FALSE(isLoaded<projectinfo>()) << (dialogs.messages().empty() ? "" : dialogs.messages()[0].text.toStdString());
    EXPECT_EQ(G().ProjectRecord[ProjectField::FloorArea], "110000");

    G().Resketched = 0;
    ShowSaveProject();
    saveinputform& s = form<saveinputform>();
    ASSERT_EQ(s.files->setFolder(QString::fromStdString(jobs_.string())), 0);
    s.savetype(2).click();
    s.inputname->setText("large.inp");
    dialogs.clear();
    dialogs.queueAnswer(msg::Cancel);
    s.okbutton_Click();
    ASSERT_EQ(Titles(), std::vector<QString>{"Unit save notice!"});
    const std::string notice = dialogs.messages()[0].text.toStdString();
    EXPECT_EQ(dialogs.messages()[0].style, msg::OkCancel);
    const std::size_t at = notice.find("Project Information, the floor area box: 110000 sq.ft, written as ");
    EXPECT_NE(at, std::string::npos) << notice;
    EXPECT_NE(notice.find(", comes back as 109999.9", at), std::string::npos) << notice;
    // What the sample itself rounds is named as before, and nothing else.
    for (const std::string& line : before) {
        if (line.rfind("Project Information, the floor area box", 0) != 0) {
            EXPECT_NE(notice.find(line), std::string::npos) << line;
        }
    }
    EXPECT_EQ(std::count(notice.begin(), notice.end(), '\n'), static_cast<long>(before.size() + 1 + 4)) << notice;
    EXPECT_FALSE(fs::exists(jobs_ / "large.inp"));

    dialogs.clear();
    s.okbutton_Click();
    EXPECT_EQ(Titles(), std::vector<QString>{"Unit save notice!"});
    ASSERT_TRUE(fs::exists(jobs_ / "large.inp"));
    Open(m, jobs_ / "large.inp");
    Save(jobs_ / "back.inp", false);
    Open(m, jobs_ / "back.inp");
    EXPECT_EQ(TextValue(G().ProjectRecord[ProjectField::FloorArea]), 109999.9);
}

}  // namespace otherunitsboxes

namespace otherunitsmonths {

using namespace korvelt;
using namespace korvelt::testing;

// A station's month value typed into the weather form and OK clicked.
struct MonthRow {
    int row;     // the form's statistic row, 0..7
    int month;   // 1..12
    const char* keys;
    const char* back;  // null: comes back whole; "": refused, no room there; else named by the units save
};

class OtherUnitsMonthsTest : public WeatherFormSession {
protected:
    // The month's text in the project's statistic line.
    std::string Held(int row, int month)
    {
        const std::string& line = G().WeatherLines[static_cast<std::size_t>(row + 4)];
        const std::size_t at = static_cast<std::size_t>(6 * (month - 1));
        return line.size() < at + 6 ? std::string() : TrimBlanks(line.substr(at, 6));
    }

    // `sample` opened (saved in the other units and opened first with
    // `otherFirst`; its saved text changed by `edit` when given), each row
    // typed and OK clicked, then the project through the other units and
    // back twice: every month value keeps its text, a typed one the keys or
    // the row's `after`.
    void Run(const char* sample, bool sampleSi, bool otherFirst, const std::pair<std::string, std::string>& edit,
             const std::vector<MonthRow>& rows)
    {
        const bool si = otherFirst ? !sampleSi : sampleSi;
        mainmenu& m = Start(sampleSi ? 2 : 1);
        BuildStationIndex(Stations(), app_);
        OpenSample(m, sample);
        if (otherFirst || !edit.first.empty()) {
            std::string text = Saved("first.inp", si);
            if (!edit.first.empty()) {
                const std::size_t at = text.find(edit.first);
                ASSERT_NE(at, std::string::npos) << edit.first;
                text.replace(at, edit.first.size(), edit.second);
                std::ofstream(jobs_ / "first.inp", std::ios::binary | std::ios::trunc) << text;
            }
            Open(m, jobs_ / "first.inp");
        }
        ASSERT_EQ(G().UnitsFlag, si ? 2 : 1);
        std::map<std::pair<int, int>, std::string> expected;
        for (int r = 0; r < kStatRows; ++r)
            for (int k = 1; k <= kMonths; ++k)
                expected[{r, k}] = Held(r, k);
        for (const MonthRow& r : rows) {
            const std::string box = std::string(kStatRowHeadings[r.row]) + " " + kMonthHeadings[r.month - 1];
            SCOPED_TRACE(box + " " + r.keys);
            const std::string before = KeepingTest::Saved();
            weather& w = ShowWeather();
            QLineEdit& edit1 = w.stat[static_cast<std::size_t>(r.row)](r.month);
            TypeInto(edit1, r.keys);
            ASSERT_EQ(edit1.text().toStdString(), r.keys);
            dialogs.clear();
            dialogs.queueAnswer(msg::No);   // not saved into the database
            dialogs.queueAnswer(msg::Yes);  // the design temperatures drawn anew
            Click(w.OK);
            const bool open = w.isVisible();
            const std::string said = Shown();
            const bool noRoom = r.back != nullptr && *r.back == '\0';
            if (noRoom) {
                EXPECT_TRUE(open) << "stored " << r.keys << "; expected a refusal: no room in the other units";
                EXPECT_NE(said.find("Weather Data, the " + box + " box holds \"" + r.keys +
                                    "\", but its field keeps what a save in " + (si ? "I-P" : "SI") +
                                    " units can write: the number has no room in it.  Please type a smaller number"),
                          std::string::npos)
                    << said;
            } else {
                EXPECT_FALSE(open) << said;
                EXPECT_EQ(Held(r.row, r.month), r.keys);
                std::string line;
                for (const std::string& l : OtherUnitsRoundings(G()))
                    if (l.find(std::string(" ") + kMonthHeadings[r.month - 1] + " box: " + r.keys + " ") !=
                        std::string::npos)
                        line = l;
                if (r.back != nullptr)
                    EXPECT_NE(line.find(std::string(", comes back as ") + r.back), std::string::npos)
                        << r.keys << " not named by the units save: [" << line << "]";
                else
                    EXPECT_EQ(line, "") << r.keys << " comes back, yet the units save names it";
            }
            if (open) {
                Click(w.Cancel);
                Flush();
                EXPECT_EQ(KeepingTest::Saved(), before);
            } else {
                Flush();
                expected[{r.row, r.month}] = r.back != nullptr ? r.back : r.keys;
            }
        }
        for (int trip = 1; trip <= 2; ++trip) {
            Save(jobs_ / ("other" + std::to_string(trip) + ".inp"), !si);
            Open(m, jobs_ / ("other" + std::to_string(trip) + ".inp"));
            Save(jobs_ / ("own" + std::to_string(trip) + ".inp"), si);
            Open(m, jobs_ / ("own" + std::to_string(trip) + ".inp"));
        }
        for (const auto& [at, text] : expected)
            EXPECT_EQ(TextValue(Held(at.first, at.second)), TextValue(text))
                << kStatRowHeadings[at.first] << " " << kMonthHeadings[at.second - 1] << " " << text
                << " came back from the other units as " << Held(at.first, at.second);
    }
};

// Boston's months, its July daily maximum given two decimals by the file:
// the row keeps two, and a value of two that SI's columns cannot bring
// back is kept and named by the SI save. A dew point of -13.1 F in
// February is -25.06 C, whose minus would need the first of its six
// columns, which stays blank after January: it is kept as typed and named,
// -13.2 F coming back; in January the minus takes that column and 10.1 F
// (-12.17 C) comes back whole. A solar radiation the form takes, 9000
// Btu/ft2, has no room in SI's columns, and is refused.
TEST_F(OtherUnitsMonthsTest, IpMonthsAreKeptAndTheSiSaveNamesWhatMoves)
{
    Run("Small-Office-IP.inp", false, false, {"DB Max:     33.5  36.3  46.0  54.5  66.0  74.4  82.0",
                                              "DB Max:     33.5  36.3  46.0  54.5  66.0  74.4 82.06"},
        {
            {2, 8, "78.64", nullptr},
            {2, 8, "78.65", "78.66"},
            {4, 1, "10.1", nullptr},
            {4, 2, "-13.1", "-13.2"},
            {6, 11, "641", nullptr},
            {6, 11, "9000", ""},  // 102209 kJ/m2 has no room in six columns
            {7, 3, "13.7", nullptr},
        });
}

// Denver in SI: a solar radiation of five digits has no partner among the
// whole Btu/ft2 of the I-P file but one in eleven; it is kept as typed.
TEST_F(OtherUnitsMonthsTest, SiMonthsAreKeptAndTheIpSaveNamesWhatMoves)
{
    Run("Retail-Store-SI.inp", true, false, {},
        {
            {6, 7, "24008", nullptr},
            {6, 7, "24000", "23996"},
            {2, 7, "35.5", nullptr},
            {4, 2, "-12.3", nullptr},
            {7, 3, "7.3", nullptr},
        });
}

// Boston saved in SI and opened: rows of two decimals, whose values the
// I-P file's tenths do not all bring back.
TEST_F(OtherUnitsMonthsTest, TwoDecimalSiMonthsAreKeptAndTheIpSaveNamesWhatMoves)
{
    Run("Small-Office-IP.inp", false, true, {},
        {
            {0, 7, "23.41", nullptr},
            {0, 7, "23.39", "23.4"},
            {7, 7, "5.33", nullptr},
            {7, 7, "5.32", "5.3"},
        });
}

}  // namespace otherunitsmonths
