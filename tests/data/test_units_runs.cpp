// A project saved in the other units and run gives the building's results:
// the units of a file change how its values are shown, never the run.
#include "shippedfolder.h"

#include "common/unitrounding.h"

#include "../gui/sketch/sketchtest.h"

#include "gui/base/textbytes.h"
#include "gui/project/buildingtypes.h"
#include "gui/project/projreader.h"
#include "gui/project/projwriter.h"
#include "gui/project/runhandoff.h"
#include "gui/project/textconv.h"
#include "gui/sketch/conversion.h"
#include "gui/zones/zonedraft.h"
#include "gui/zones/zonelist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace korvelt;
using namespace korvelt::test;

namespace {

namespace fs = std::filesystem;

// The annual totals of a listing ("TOT" and "($)" lines), cut by the
// columns the report lays them in.
struct AnnualTotals {
    std::vector<double> energy;  // heating, solar fraction, water, cooling, fans, lights, hours x2, gas, peak, electric
    std::vector<double> cost;    // heating, water, cooling, fans, lights, gas, demand, electric x2, bill, bill per area
};

std::vector<double> Fields(const std::string& line, std::initializer_list<std::pair<int, int>> columns)
{
    std::vector<double> out;
    for (const auto& [from, width] : columns)
        out.push_back(TextValue(line.size() >= static_cast<std::size_t>(from) ? line.substr(from - 1, width) : ""));
    return out;
}

AnnualTotals TotalsOf(const std::string& report)
{
    AnnualTotals t;
    for (const std::string& l : SplitLines(report)) {
        if (l.rfind("TOT", 0) == 0 && l.size() > 3 && l[3] != 'A')
            t.energy = Fields(l, {{4, 9}, {13, 8}, {21, 10}, {31, 9}, {40, 9}, {49, 9}, {58, 7}, {65, 7}, {72, 8},
                                  {88, 7}, {95, 10}});
        if (l.rfind("($)", 0) == 0)
            t.cost = Fields(l, {{4, 9}, {21, 10}, {31, 9}, {40, 9}, {49, 9}, {80, 8}, {88, 7}, {95, 10}, {105, 9},
                                {114, 9}, {123, 7}});
    }
    return t;
}

// Runs the project in hand for a whole year as the run window hands it to
// the engine, in its own units; the engine's report.
std::string YearRun(ShippedFolder& f)
{
    fs::copy_file(fs::path(KORVELT_APP_DIR_BUILT) / "tavo", f.path() / "tavo", fs::copy_options::overwrite_existing);
    ProjectGlobals& g = f.g();
    WriteRunInputs(g, DefaultRunOptions(g), true);
    const EngineRunResult run = RunEngine();
    EXPECT_TRUE(run.ok()) << run.error;
    EXPECT_EQ(MonitorInputErrors(), 0) << [&] {
        std::string errors;
        for (const std::string& l : SplitLines(TempDir::read(f.path() / "temp/Monitor.txt")))
            if (l.find("ERROR") != std::string::npos && errors.size() < 2000)
                errors += l + "\n";
        return errors;
    }();
    return TempDir::read(f.path() / "temp/Sim$.out");
}

// A twelve-zone school drawn from scratch in SI units over the Retail
// Store's set-up (weather, libraries, economics): two rows of six
// classrooms of its own sizes, a window sizer's glass on each side.
void DrawSchool(ShippedFolder& f)
{
    OpenChannel(1, f.path() / "sample" / "Retail-Store-SI.inp", ChannelMode::Input);
    ProjectGlobals& g = f.g();
    ASSERT_TRUE(ReadProject(g).ok);
    ASSERT_EQ(g.UnitsFlag, 2);
    ConversionInput in;
    in.unitsFlag = 2;
    in.gridSize = 1;
    in.floors = {0, 1};
    in.roomHeights = {0, 3.5f};
    in.levels.push_back(LevelFileLines(MakeLevel({{1, 11, 17, 11, 19},
                                                  {2, 11, 17, 20, 27},
                                                  {3, 11, 17, 28, 37},
                                                  {4, 11, 17, 38, 44},
                                                  {5, 11, 17, 45, 53},
                                                  {6, 11, 17, 54, 61},
                                                  {7, 18, 25, 11, 20},
                                                  {8, 18, 25, 21, 29},
                                                  {9, 18, 25, 30, 36},
                                                  {10, 18, 25, 37, 46},
                                                  {11, 18, 25, 47, 53},
                                                  {12, 18, 25, 54, 61}},
                                                 3.5f, 1, 1)));
    in.rotationText = " 0";
    in.buildingType = 0;
    in.latitude = 39.8f;
    in.windowSizerApplied = 1;
    in.elevWindowFraction = {0, 0.35f, 0.3f, 0.25f, 0.3f, 0};
    in.newZone = ProjectTypeZoneDefaults(g);
    // Every zone is new: none of the store's zones is kept.
    in.heldLevels = {LevelFileLines(MakeLevel({}, 3.5f, 1, 1))};
    in.levelOrigin = {0, 1};
    const ConversionResult r = ConvertSketch(in, g);
    ASSERT_EQ(r.zones.size(), 12u);
    WriteConversion(r);
    ApplySketchToRecord(g);
    // The zone list opened, then each zone visited and left with OK, as a
    // user describes the zones the sketch made.
    g.Resketched = 1;
    const ZoneListBuild list = BuildZoneList(g);
    ASSERT_TRUE(list.ok) << list.message;
    for (int z = 1; z <= g.ZoneCount; ++z) {
        PrepareZoneForEditing(g, z);
        ZoneDraft d = LoadDraft(g, z);
        ApplyAcceptanceDefaults(g, d);
        const DraftProblem check = CheckDraft(g, d, {});
        ASSERT_FALSE(check) << "zone " << z << ": " << check.message;
        const DraftProblem stored = StoreDraft(g, d);
        ASSERT_FALSE(stored) << "zone " << z << ": " << stored.message;
    }
    WriteProjectFile(g, f.path() / "school.inp", 2);
    // Opened as a user opens it: the tables as the file gives them.
    OpenChannel(1, f.path() / "school.inp", ChannelMode::Input);
    ASSERT_TRUE(ReadProject(g).ok);
}

}  // namespace

// Each sample and a school drawn from scratch, saved in the other units
// through the save's own writers, opened and run: every annual total of the
// listing within 0.1 % of the original's run (or, for a small total, half
// a digit of each listing's print).
TEST(UnitsRuns, ASaveInTheOtherUnitsRunsTheSameBuilding)
{
    const char* const projects[] = {"Small-Office-IP.inp", "Retail-Store-SI.inp", "Office-Multilevel-IP.inp", "school"};
    for (const char* name : projects) {
        SCOPED_TRACE(name);
        ShippedFolder f;
        if (std::string(name) == "school") {
            ASSERT_NO_FATAL_FAILURE(DrawSchool(f));
        } else {
            OpenChannel(1, f.path() / "sample" / name, ChannelMode::Input);
            ASSERT_TRUE(ReadProject(f.g()).ok);
        }
        const int own = f.g().UnitsFlag;
        const fs::path other = f.path() / "other-units.inp";
        WriteProjectFile(f.g(), other, own == 1 ? 2 : 1);
        const AnnualTotals a = TotalsOf(YearRun(f));

        ShippedFolder copy;
        OpenChannel(1, other, ChannelMode::Input);
        ASSERT_TRUE(ReadProject(copy.g()).ok);
        ASSERT_NE(copy.g().UnitsFlag, own);
        const AnnualTotals b = TotalsOf(YearRun(copy));

        ASSERT_EQ(a.energy.size(), 11u);
        ASSERT_EQ(b.energy.size(), 11u);
        ASSERT_EQ(a.cost.size(), 11u);
        ASSERT_EQ(b.cost.size(), 11u);
        // The SI listing gives heat in GJ and the bill per square metre.
        const double gj = 1.055056, perM2 = 10.76391;
        const bool siFirst = own == 2;
        auto compare = [&](const char* what, std::size_t k, double x, double y, double xUnit, double yUnit,
                           double xHalf, double yHalf) {
            const double xs = x / xUnit, ys = y / yUnit;
            const double within = std::max(0.001 * std::abs(xs), xHalf / xUnit + yHalf / yUnit);
            EXPECT_NEAR(ys, xs, within) << what << " total " << k + 1 << ": " << x << " in the original's listing, "
                                        << y << " in the other units' listing";
        };
        for (std::size_t k = 0; k < 11; ++k) {
            const bool heat = k == 0 || k == 2 || k == 8;
            const double half = k == 0 ? 0.05 : k == 1 ? 0.005 : 0.5;
            compare("energy", k, a.energy[k], b.energy[k], heat && siFirst ? gj : 1, heat && !siFirst ? gj : 1, half,
                    half);
            const bool perArea = k == 10;
            compare("cost", k, a.cost[k], b.cost[k], perArea && siFirst ? perM2 : 1, perArea && !siFirst ? perM2 : 1,
                    perArea ? 0.005 : 0.5, perArea ? 0.005 : 0.5);
        }
    }
}

// The school drawn in SI, saved in I-P, opened and saved back in SI: every
// value of every line within half the last digit its SI print shows, and
// the same glass in all.
TEST(UnitsRuns, ASchoolDrawnInSiComesBackFromIp)
{
    ShippedFolder f;
    ASSERT_NO_FATAL_FAILURE(DrawSchool(f));
    WriteProjectFile(f.g(), f.path() / "school-ip.inp", 1);
    ShippedFolder copy;
    OpenChannel(1, f.path() / "school-ip.inp", ChannelMode::Input);
    ASSERT_TRUE(ReadProject(copy.g()).ok);
    WriteProjectFile(copy.g(), copy.path() / "school-back.inp", 2);
    const auto own = SplitLines(TempDir::read(f.path() / "school.inp"));
    const auto middle = SplitLines(TempDir::read(f.path() / "school-ip.inp"));
    const auto back = SplitLines(TempDir::read(copy.path() / "school-back.inp"));
    const auto moved = ValuesMovedBeyondRounding(own, back, middle);
    for (const std::string& m : moved)
        ADD_FAILURE() << m;
    auto glass = [](const std::vector<std::string>& lines) {
        double sum = 0;
        for (const std::string& l : lines)
            if (l.rfind("Win. Area ", 0) == 0)
                sum += TextValue(l.substr(10));
        return sum;
    };
    EXPECT_GT(glass(own), 20);
    EXPECT_NEAR(glass(back), glass(own), 0.005 * 12 * 4) << "m2 of glass";
}
