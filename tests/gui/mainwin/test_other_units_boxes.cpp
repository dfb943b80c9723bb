// Areas typed into Project Information and the zone window, the gas and
// water costs of Economics and a station's month values typed into the
// weather form, judged by OK against a save in the other units: a value the window stores comes back
// from two trips there and back with every digit typed; one that would not
// is refused, naming its box and the text that would come back.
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
#include "gui/zones/zoneform.h"

#include <QTest>
#include <fstream>
#include <map>

namespace otherunitsboxes {

using namespace korvelt;
using namespace korvelt::testing;

enum class Box { ProjectFloor, ZoneFloor, WallRow1, WallRow2, GlassRow1, GlassRow2, GasCost, WaterCost };

struct Row {
    Box box;
    const char* keys;
    const char* kept;  // null: stored as typed; else the text the refusal names
};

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

    // Types each row's keys into its box and presses OK; judges the refusal
    // or the stored value; then the project through the other units and back
    // twice, and every value stored judged against its keys.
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
            if (r.kept != nullptr) {
                const std::string name = econ  ? (r.box == Box::GasCost ? "The gas / oil cost" : "The water cost")
                                         : info ? "Project Information, the floor area box"
                                         : r.box == Box::ZoneFloor ? "Zone Description, the floor area box"
                                                                    : "Zone Description, the ";
                EXPECT_TRUE(open) << "stored " << r.keys << "; expected a refusal naming \"" << r.kept << "\"";
                EXPECT_EQ(said.rfind(name, 0), 0u) << said;
                EXPECT_NE(said.find(std::string("holds \"") + r.keys + "\", but its field keeps what a save in " +
                                    (si ? "I-P" : "SI") + " units brings back: it would be stored as \"" + r.kept +
                                    "\""),
                          std::string::npos)
                    << said;
            } else {
                EXPECT_FALSE(open) << said;
                EXPECT_EQ(Held(r.box), AsHeld(r.box, r.keys));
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
                stored[r.box] = r.keys;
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
            EXPECT_EQ(Held(b), AsHeld(b, keys)) << keys << " came back from the other units as " << Held(b);
    }
};

// Each refused value follows one its box stored, so that a refusal missed
// shows as the stored value moved by the trips.
TEST_F(OtherUnitsBoxesTest, IpAreasComeBackFromSiOrTheirBoxNamesWhatWould)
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

TEST_F(OtherUnitsBoxesTest, SiAreasComeBackFromIpOrTheirBoxNamesWhatWould)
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

}  // namespace otherunitsboxes

namespace otherunitsmonths {

using namespace korvelt;
using namespace korvelt::testing;

// A station's month value typed into the weather form and OK clicked.
struct MonthRow {
    int row;     // the form's statistic row, 0..7
    int month;   // 1..12
    const char* keys;
    const char* kept;              // null: stored as typed; else the text the refusal names ("": no room)
    const char* after = nullptr;   // stored, the text the trips leave: the columns' limit on a minus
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
            if (r.kept != nullptr) {
                EXPECT_TRUE(open) << "stored " << r.keys << "; expected a refusal naming \"" << r.kept << "\"";
                const std::string kept = *r.kept == '\0' ? std::string("the number has no room in it")
                                                          : std::string("it would be stored as \"") + r.kept + "\"";
                EXPECT_NE(said.find("Weather Data, the " + box + " box holds \"" + r.keys +
                                    "\", but its field keeps what a save in " + (si ? "I-P" : "SI") +
                                    " units brings back: " + kept),
                          std::string::npos)
                    << said;
            } else {
                EXPECT_FALSE(open) << said;
                EXPECT_EQ(Held(r.row, r.month), r.keys);
            }
            if (open) {
                Click(w.Cancel);
                Flush();
                EXPECT_EQ(KeepingTest::Saved(), before);
            } else {
                Flush();
                expected[{r.row, r.month}] = r.after != nullptr ? r.after : r.keys;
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
// back is refused. A dew point of -13.1 F in February is -25.06 C, whose
// minus would need the first of its six columns, which stays blank after
// January: it is kept as the columns allow, -13.2 F; in January the minus
// takes that column and 10.1 F (-12.17 C) comes back whole. A solar
// radiation the form takes, 9000 Btu/ft2, has no room in SI's columns.
TEST_F(OtherUnitsMonthsTest, IpMonthsComeBackFromSiOrTheirBoxNamesWhatWould)
{
    Run("Small-Office-IP.inp", false, false, {"DB Max:     33.5  36.3  46.0  54.5  66.0  74.4  82.0",
                                              "DB Max:     33.5  36.3  46.0  54.5  66.0  74.4 82.06"},
        {
            {2, 8, "78.64", nullptr},
            {2, 8, "78.65", "78.66"},
            {4, 1, "10.1", nullptr},
            {4, 2, "-13.1", nullptr, "-13.2"},
            {6, 11, "641", nullptr},
            {6, 11, "9000", ""},  // 102209 kJ/m2 has no room in six columns
            {7, 3, "13.7", nullptr},
        });
}

// Denver in SI: a solar radiation of five digits has no partner among the
// whole Btu/ft2 of the I-P file but one in eleven.
TEST_F(OtherUnitsMonthsTest, SiMonthsComeBackFromIpOrTheirBoxNamesWhatWould)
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
TEST_F(OtherUnitsMonthsTest, TwoDecimalSiMonthsComeBackFromIpOrTheirBoxNamesWhatWould)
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
