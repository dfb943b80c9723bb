// The extremes of the fields a save writes: each stands in its own columns
// without exponent and comes back, field by field, through the project
// reader and the engine's reader.
#include "projtestenv.h"

#include "gui/project/enginecheck.h"
#include "gui/project/globals.h"
#include "gui/project/projectfile.h"
#include "gui/project/projreader.h"
#include "gui/project/projwriter.h"
#include "gui/project/textconv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

using namespace korvelt;
using namespace korvelt::test;

namespace {

std::vector<std::string> LinesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    return lines;
}

// Half a unit of the last digit a field's text shows.
double HalfUnit(const std::string& field)
{
    const std::string t = TrimBlanks(field);
    const std::size_t point = t.find('.');
    return point == std::string::npos ? 0.5 : 0.5 * std::pow(10.0, -static_cast<double>(t.size() - point - 1));
}

}  // namespace

// A float the surface table holds, at the extremes the engine takes (the
// windows store what it takes), saved in either unit system.
TEST(FieldExtremes, SurfaceValuesStandApartAndComeBack)
{
    struct Row {
        const char* fixture;
        int saveUnits;      // 1 I-P, 2 SI
        std::size_t item;   // surface item 0..13
        float value;        // in the project's units
        double written;     // in the file's units
    };
    constexpr double kFt2PerM2 = 10.76391;
    const Row rows[] = {
        {"ip_two_zones.inp", 1, 1, 1e8f, 1e8},
        {"ip_two_zones.inp", 2, 1, 1e8f, 1e8 / kFt2PerM2},
        {"ip_two_zones.inp", 1, 13, 1e-7f, 1e-7},
        {"ip_two_zones.inp", 1, 11, 1e-7f, 1e-7},
        {"si_plain_walls.inp", 2, 1, 9290000.0f, 9290000.0},
        {"si_plain_walls.inp", 1, 1, 9290000.0f, 9290000.0 * kFt2PerM2},
        {"si_plain_walls.inp", 2, 10, 0.0000125f, 0.0000125},
    };
    ProjectEnv env;
    for (const Row& r : rows) {
        const std::string label = kSurfaceLabels[r.item];
        const std::string what = std::string(r.fixture) + " " + label + std::to_string(r.value) + " saved in " +
                                 (r.saveUnits == 1 ? "I-P" : "SI");
        ASSERT_TRUE(env.readFixture(r.fixture).ok) << what;
        ProjectGlobals& g = env.g();
        const int z = 1;
        const int w = 1;
        ZoneSurfaceFloats* const tables[14] = {nullptr, &g.SurfaceAreas, nullptr, nullptr, nullptr, nullptr,
                                               &g.SurfaceGlassAreas, &g.SurfaceSlopes, nullptr, nullptr,
                                               &g.SurfaceDiffuseTrans, &g.SurfaceSillHeights,
                                               &g.SurfaceGlazingTops, &g.SurfaceGroundRefl};
        ASSERT_NE(tables[r.item], nullptr) << what;
        (*tables[r.item])[static_cast<std::size_t>(z)][static_cast<std::size_t>(w)] = r.value;
        const auto path = env.dir() / "extreme.inp";
        try {
            WriteProjectFile(g, path, r.saveUnits);
        } catch (const std::exception& e) {
            ADD_FAILURE() << what << ": refused: " << e.what();
            continue;
        }
        const std::vector<std::string> lines = LinesOf(TempDir::read(path));
        // The first surface of the first zone: its line with this label.
        std::size_t at = 0;
        while (at < lines.size() && lines[at].rfind(kSurfaceLabels[0], 0) != 0) ++at;
        while (at < lines.size() && lines[at].rfind(label, 0) != 0) ++at;
        ASSERT_LT(at, lines.size()) << what;
        const std::string& line = lines[at];
        // The engine reads columns 11-20; the reader the rest of the line.
        const std::string field = line.substr(10, 10);
        EXPECT_EQ(line.find_first_not_of(' ', 20), std::string::npos) << what << ": [" << line << "]";
        EXPECT_EQ(field.find_first_of("EeDd"), std::string::npos) << what << ": [" << line << "]";
        EXPECT_TRUE(field.front() == ' ' || field.front() == '-') << what << ": [" << line << "]";
        EXPECT_NEAR(TextValue(field), r.written, HalfUnit(field) + 1e-6 * std::fabs(r.written))
            << what << ": [" << line << "]";

        // Opened again: the project reader gives the value back, and the
        // engine's reader takes the line.
        const ProjectReadResult back = env.read(TempDir::read(path), "extreme-back.inp");
        ASSERT_TRUE(back.ok) << what << ": " << back.message;
        const double read = (*tables[r.item])[static_cast<std::size_t>(z)][static_cast<std::size_t>(w)];
        EXPECT_NEAR(read, r.written, HalfUnit(field) + 1e-6 * std::fabs(r.written))
            << what;
        for (const EngineFinding& f : EngineInputErrors(g))
            EXPECT_NE(TrimBlanks(f.label), TrimBlanks(label)) << what << ": " << f.engine;
    }
}

// Degree-days of an SI project saved in I-P: twelve columns each on the
// heading line, read back as written or the save refused; no exponent.
TEST(FieldExtremes, DegreeDaysStandInTheirTwelveColumns)
{
    const struct {
        const char* hdd;
        bool written;
    } rows[] = {{"55555555555", true}, {"99999999999", false}, {"0", true}};
    ProjectEnv env;
    for (const auto& r : rows) {
        ASSERT_TRUE(env.readFixture("si_plain_walls.inp").ok);
        env.g().HddText = r.hdd;
        const auto path = env.dir() / "degree-days.inp";
        try {
            WriteProjectFile(env.g(), path, 1);
        } catch (const ProjectSaveRefused& e) {
            EXPECT_FALSE(r.written) << r.hdd << ": " << e.what();
            continue;
        }
        EXPECT_TRUE(r.written) << r.hdd;
        const std::vector<std::string> lines = LinesOf(TempDir::read(path));
        std::size_t at = 0;
        while (at < lines.size() && lines[at].rfind("WEATHER", 0) != 0) ++at;
        ASSERT_LT(at + 1, lines.size());
        const std::string& line = lines[at + 1];
        const std::string field = line.substr(16, 12);
        EXPECT_EQ(field.find_first_of("EeDd"), std::string::npos) << r.hdd << ": [" << line << "]";
        EXPECT_EQ(line.substr(28, 6), "CDD = ") << r.hdd << ": [" << line << "]";
        EXPECT_NEAR(TextValue(field), TextValue(r.hdd) * 1.8, 0.5) << r.hdd << ": [" << line << "]";
    }
}

// Texts the tables hold in exponent form (a floor area the zone list sums
// from the sketch, " 1.234568E+07"): saved in the project's own units they
// are laid into their columns as numbers, or the save is refused.
TEST(FieldExtremes, HeldTextsInExponentFormAreLaidAsNumbers)
{
    struct Row {
        const char* label;
        const char* held;
        double written;   // 0: the save is refused
    };
    const Row rows[] = {
        {"FloorArea ", " 1.234568E+07", 12345680},
        {"Flr. Area ", " 1E+07", 1e7},
        {"Disc.Rate ", "5E-02", 0.05},
        {"Flr. Area ", " 1.234568E+12", 0},
    };
    ProjectEnv env;
    for (const Row& r : rows) {
        ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
        ProjectGlobals& g = env.g();
        const std::string label = r.label;
        if (label == "FloorArea ") g.ProjectRecord[8] = r.held;
        if (label == "Flr. Area ") g.ZoneTable[3][1] = r.held;
        if (label == "Disc.Rate ") g.EconomicsRecord[3] = r.held;
        const auto path = env.dir() / "held.inp";
        try {
            WriteProjectFile(g, path, 1);
        } catch (const ProjectSaveRefused& e) {
            EXPECT_EQ(r.written, 0) << r.held << ": " << e.what();
            continue;
        }
        EXPECT_NE(r.written, 0) << r.held;
        const std::vector<std::string> lines = LinesOf(TempDir::read(path));
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(label, 0) == 0; });
        ASSERT_NE(line, lines.end()) << r.held;
        const std::string field = line->substr(10, 10);
        EXPECT_EQ(line->find_first_of("EeDd", 10), std::string::npos) << r.held << ": [" << *line << "]";
        EXPECT_EQ(line->find_first_not_of(' ', 20), std::string::npos) << r.held << ": [" << *line << "]";
        EXPECT_NEAR(TextValue(field), r.written, HalfUnit(field)) << r.held << ": [" << *line << "]";
        const ProjectReadResult back = env.read(TempDir::read(path), "held-back.inp");
        ASSERT_TRUE(back.ok) << r.held << ": " << back.message;
        for (const EngineFinding& f : EngineInputErrors(g))
            EXPECT_NE(TrimBlanks(f.label), TrimBlanks(label)) << r.held << ": " << f.engine;
    }
}

// Converted labelled fields at the extremes the engine takes, an I-P project
// saved in SI: each stands in its ten columns without exponent and, opened
// and saved in I-P again, gives back the value it had to the seven
// significant digits of single precision.
TEST(FieldExtremes, ConvertedFieldsComeBackThroughTheOtherUnits)
{
    struct Row {
        const char* label;
        const char* held;   // I-P
    };
    const Row rows[] = {
        {"FloorArea ", "100000000"}, {"Con. Cost ", "123456.78"}, {"Gas  Cost ", "999999.99"},
        {"WaterCost ", "0.001"},     {"Flr. Area ", "99999999"},  {"Int. Mass ", "9999.9"},
        {"HW/person ", "0.1"},       {"Watt/sqft ", "0.01"},      {"Cost/sqft ", "999999"},
    };
    ProjectEnv env;
    for (const Row& r : rows) {
        ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
        ProjectGlobals& g = env.g();
        const std::string label = r.label;
        std::string* held = nullptr;
        if (label == "FloorArea ") held = &g.ProjectRecord[8];
        if (label == "Con. Cost ") held = &g.ProjectRecord[9];
        if (label == "Gas  Cost ") held = &g.EconomicsRecord[7];
        if (label == "WaterCost ") held = &g.EconomicsRecord[9];
        if (label == "Flr. Area ") held = &g.ZoneTable[3][1];
        if (label == "Int. Mass ") held = &g.ZoneTable[4][1];
        if (label == "HW/person ") held = &g.ZoneTable[7][1];
        if (label == "Cost/sqft ") held = &g.ZoneTable[12][1];
        if (label == "Watt/sqft ") held = &g.ZoneTable[13][1];
        ASSERT_NE(held, nullptr) << label;
        *held = r.held;
        const std::string what = label + r.held;
        const auto si = env.dir() / "extreme-si.inp";
        try {
            WriteProjectFile(g, si, 2);
        } catch (const ProjectSaveRefused& e) {
            ADD_FAILURE() << what << ": refused: " << e.what();
            continue;
        }
        const std::vector<std::string> lines = LinesOf(TempDir::read(si));
        // The SI label may differ; the line is found by its place among the
        // I-P file's lines.
        const std::vector<std::string> ipLines = LinesOf(SavedIp(env, "extreme-ip.inp"));
        const auto at = std::find_if(ipLines.begin(), ipLines.end(), [&](const std::string& l) { return l.rfind(label, 0) == 0; });
        ASSERT_NE(at, ipLines.end()) << what;
        const std::string& line = lines.at(static_cast<std::size_t>(at - ipLines.begin()));
        EXPECT_EQ(line.find_first_of("EeDd", 10), std::string::npos) << what << ": [" << line << "]";
        EXPECT_EQ(line.find_first_not_of(' ', 20), std::string::npos) << what << ": [" << line << "]";
        EXPECT_TRUE(line.size() <= 10 || line[10] == ' ') << what << ": [" << line << "]";
        const ProjectReadResult back = env.read(TempDir::read(si), "extreme-back.inp");
        ASSERT_TRUE(back.ok) << what << ": " << back.message;
        const std::vector<std::string> again = LinesOf(SavedIp(env, "extreme-again.inp"));
        const std::string& round = again.at(static_cast<std::size_t>(at - ipLines.begin()));
        // Within the seven significant digits a single-precision value holds.
        const double v = TextValue(r.held);
        const double seventh = 0.5 * std::pow(10.0, std::floor(std::log10(v)) - 6);
        EXPECT_NEAR(TextValue(round.substr(10)), v, seventh) << what << ": SI [" << line << "], I-P again [" << round << "]";
    }
}

// The design temperatures as held, in exponent form: the line carries them
// as numbers the readers take back.
TEST(FieldExtremes, DesignTemperaturesInExponentForm)
{
    ProjectEnv env;
    ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
    ProjectGlobals& g = env.g();
    g.DesignTemps[1] = "1E+02";
    g.DesignTemps[3] = " -1.5E+01";
    const std::vector<std::string> lines = LinesOf(SavedIp(env, "temps.inp"));
    const auto line = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("DesTemps:", 0) == 0; });
    ASSERT_NE(line, lines.end());
    EXPECT_EQ(line->find_first_of("EeDd", 10), std::string::npos) << "[" << *line << "]";
    ASSERT_TRUE(env.read(JoinLines(lines), "temps-back.inp").ok);
    EXPECT_EQ(TextValue(g.DesignTemps[1]), 100) << "[" << *line << "]";
    EXPECT_EQ(TextValue(g.DesignTemps[3]), -15) << "[" << *line << "]";
    for (const EngineFinding& f : EngineInputErrors(g))
        EXPECT_NE(f.label.rfind("DesTemps", 0), 0u) << f.engine;
}

// Demand-charge steps as held, in exponent form, likewise.
TEST(FieldExtremes, DemandStepsInExponentForm)
{
    ProjectEnv env;
    ASSERT_TRUE(env.readFixture("ip_two_zones.inp").ok);
    ProjectGlobals& g = env.g();
    g.DemandCharge = " Y";
    g.DemandStepCount = 2;
    g.DemandStepKw[1] = "5E+01";
    g.DemandStepCost[1] = " 1.25E+01";
    g.DemandStepKw[2] = "100";
    g.DemandStepCost[2] = "10";
    const std::vector<std::string> lines = LinesOf(SavedIp(env, "demand.inp"));
    const auto line = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("DemChgRate", 0) == 0; });
    ASSERT_NE(line, lines.end());
    EXPECT_EQ(line->find_first_of("EeDd", 10), std::string::npos) << "[" << *line << "]";
    ASSERT_TRUE(env.read(JoinLines(lines), "demand-back.inp").ok);
    EXPECT_EQ(TextValue(g.DemandStepKw[1]), 50) << "[" << *line << "]";
    EXPECT_EQ(TextValue(g.DemandStepCost[1]), 12.5) << "[" << *line << "]";
    for (const EngineFinding& f : EngineInputErrors(g))
        EXPECT_NE(f.label.rfind("DemChgRate", 0), 0u) << f.engine;
}
