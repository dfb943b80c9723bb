// Areas typed into Project Information and the zone window, and the gas and
// water costs of Economics, judged by OK
// against a save in the other units: a value the window stores comes back
// from two trips there and back with every digit typed; one that would not
// is refused, naming its box and the text that would come back.
#include "keeping_fixture.h"

#include "gui/mainwin/economics.h"
#include "gui/mainwin/projectinfo.h"
#include "gui/mainwin/projectinfo_rules.h"
#include "gui/project/projwriter.h"
#include "gui/project/indices.h"
#include "gui/zones/zonedraft.h"
#include "gui/zones/zoneform.h"

#include <QTest>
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
