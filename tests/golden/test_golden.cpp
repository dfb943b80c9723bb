// A stored run of the shipped samples and of a few sketched buildings, kept
// to prove that reworking the code changed no byte of what it writes: the
// projects saved in I-P and SI, the engine inputs, every engine report and
// hourly table (run types 3 and 4, generated and recorded weather), and the
// files and project tables of a sketch conversion. expected.txt holds the
// SHA-256 and size of each file, made by a run before the rework.
//
// KORVELT_GOLDEN_OUT=<folder> copies every file the test made into that
// folder, to diff two builds file by file; KORVELT_GOLDEN_UPDATE=1 writes
// expected.txt anew from this build (only after a change meant to alter the
// output, with the reason in its commit).
#include "../data/shippedfolder.h"
#include "../gui/sketch/sketchtest.h"
#include "common/fixedengineclock.h"

#include "engine/app/tavo2020.h"
#include "engine/driver/storage.h"
#include "gui/mainwin/selectweth_rules.h"
#include "gui/project/projreader.h"
#include "gui/project/projwriter.h"
#include "gui/project/runhandoff.h"
#include "gui/sketch/conversion.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace korvelt;
using namespace korvelt::test;
namespace fs = std::filesystem;

namespace {

const fs::path kExpected = fs::path(KORVELT_TEST_DIR) / "expected.txt";
const char* const kSamples[] = {"Small-Office-IP.inp", "Retail-Store-SI.inp", "Office-Multilevel-IP.inp"};
const char* const kRecordedYear = "USA_MA_Boston-Logan.Intl.AP.725090_TMY3.epw";

// name -> "sha256 size"
using Digests = std::map<std::string, std::string>;

std::string Digest(const std::string& bytes)
{
    const QByteArray h = QCryptographicHash::hash(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                                  QCryptographicHash::Sha256);
    return h.toHex().toStdString() + " " + std::to_string(bytes.size());
}

// Takes a file into the digests (and into KORVELT_GOLDEN_OUT when set).
void Take(Digests& d, const std::string& name, const fs::path& file)
{
    ASSERT_TRUE(fs::exists(file)) << file;
    const std::string bytes = TempDir::read(file);
    d[name] = Digest(bytes);
    if (const char* out = std::getenv("KORVELT_GOLDEN_OUT"); out != nullptr && *out != '\0') {
        const fs::path to = fs::path(out) / name;
        fs::create_directories(to.parent_path());
        std::ofstream(to, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

std::string Stem(const std::string& name) { return fs::path(name).stem().string(); }


void OpenSample(ShippedFolder& f, const std::string& name)
{
    OpenChannel(1, f.path() / "sample" / name, ChannelMode::Input);
    const ProjectReadResult r = ReadProject(f.g());
    ASSERT_TRUE(r.ok) << name << ": " << r.message;
}

// Each sample read and saved in both units, and the engine inputs of a run
// with the run window's default options.
void ProjectFiles(Digests& d)
{
    for (const char* name : kSamples) {
        SCOPED_TRACE(name);
        ShippedFolder f;
        ASSERT_NO_FATAL_FAILURE(OpenSample(f, name));
        for (int units : {1, 2}) {
            const fs::path saved = f.path() / "saved.inp";
            WriteProjectFile(f.g(), saved, units);
            Take(d, "project/" + Stem(name) + (units == 1 ? "/saved-IP.inp" : "/saved-SI.inp"), saved);
        }
        WriteRunInputs(f.g(), DefaultRunOptions(f.g()), true);
        Take(d, "project/" + Stem(name) + "/tavo$.inp", f.path() / "temp/tavo$.inp");
        Take(d, "project/" + Stem(name) + "/tavo$.tmp", f.path() / "temp/tavo$.tmp");
    }
}

// Runs the engine in its working folder with the clock fixed and takes
// every file the run made there.
void RunAndTake(Digests& d, const std::string& prefix, const fs::path& work)
{
    std::vector<fs::path> before;
    for (const auto& e : fs::directory_iterator(work))
        before.push_back(e.path().filename());
    auto s = std::make_unique<tavo::EngineStorage>();
    {
        tavo::test::FixedEngineClock clock;
        ASSERT_EQ(tavo::runEngine(*s, work), tavo::RunOutcome::Completed);
    }
    int taken = 0;
    for (const auto& e : fs::directory_iterator(work)) {
        const std::string file = e.path().filename().string();
        if (!e.is_regular_file() || std::find(before.begin(), before.end(), e.path().filename()) != before.end())
            continue;
        Take(d, prefix + "/" + file, e.path());
        ++taken;
    }
    // The reports, the three hourly tables and the weather files at least.
    EXPECT_GE(taken, 8);
}

// One engine year of an I-P sample as the run window hands it over, with
// hourly tables, every file the engine leaves in its working folder taken.
void EngineRun(Digests& d, const std::string& name, int runType, bool recorded)
{
    const std::string what = Stem(name) + "/rt" + std::to_string(runType) + (recorded ? "-recorded" : "-generated");
    SCOPED_TRACE(what);
    ShippedFolder f;
    ASSERT_NO_FATAL_FAILURE(OpenSample(f, name));
    RunControlOptions o = DefaultRunOptions(f.g());
    o.runType = runType;
    o.hourlyOutput = 1;
    if (recorded) {
        const fs::path epw = fs::path(KORVELT_RECORDED_WEATHER_DIR) / kRecordedYear;
        const EpwHeader station = ReadEpwHeader(epw);
        ASSERT_TRUE(station.problem.empty()) << station.problem;
        fs::copy_file(epw, f.path() / "temp/tavo$.tmy");
        std::ofstream(f.path() / "temp/tmy2lines.wth", std::ios::binary) << StationFileText(station);
        o.weatherFileFormat = kFormatEpw;
    }
    WriteRunInputs(f.g(), o, true);
    RunAndTake(d, "engine/" + what, f.path() / "temp");
}

// Sketched buildings: one block, zones side by side, an L, a wing facing a
// wall, a zone on the grid edge, three levels with partial cover, a turned
// plan in the southern hemisphere, and an SI plan with the window sizer.
struct SketchCase {
    const char* name;
    std::vector<LevelData> levels;
    int units = 1;
    float rotation = 0;
    float latitude = 40;
    bool sizer = false;
};

std::vector<SketchCase> SketchCases()
{
    const Block example{1, 11, 15, 11, 20};
    LevelData upper = MakeLevel({{1, 11, 15, 11, 15}, {3, 11, 13, 16, 20}}, 9, 2);
    LevelData top = MakeLevel({{1, 12, 14, 12, 14}}, 12, 1);
    return {
        {"one-block", {MakeLevel({example})}},
        {"side-by-side", {MakeLevel({{1, 11, 15, 11, 15}, {2, 11, 15, 16, 20}})}},
        {"l-shape", {MakeLevel({{1, 11, 20, 11, 12}, {1, 19, 20, 13, 20}})}},
        {"facing-wing", {MakeLevel({{1, 11, 15, 11, 15}, {2, 11, 15, 19, 23}})}},
        {"grid-edge", {MakeLevel({{1, 1, 3, 1, 4}, {2, 5, 6, 6, 8}})}},
        {"three-levels", {MakeLevel({{1, 11, 15, 11, 20}, {2, 16, 20, 11, 20}}), upper, top}},
        {"turned-south", {MakeLevel({example, {2, 16, 18, 11, 14}})}, 1, 37, -33},
        {"si-sized", {MakeLevel({example, {2, 16, 20, 11, 20}}, 3.5f, 1, 1)}, 2, 0, 40, true},
    };
}

void SketchConversions(Digests& d)
{
    for (const SketchCase& c : SketchCases()) {
        SCOPED_TRACE(c.name);
        ShippedFolder f;
        fs::create_directories(f.path() / "sketch");
        ProjectGlobals& g = f.g();
        g.UnitsFlag = c.units;
        ConversionInput in;
        in.unitsFlag = c.units;
        in.gridSize = static_cast<float>(c.levels.front().header[kHeaderGridSize]);
        in.floors.push_back(0);
        in.roomHeights.push_back(0);
        for (const LevelData& l : c.levels) {
            in.levels.push_back(LevelFileLines(l));
            in.floors.push_back(static_cast<float>(l.header[kHeaderFloors]));
            in.roomHeights.push_back(static_cast<float>(l.header[kHeaderRoomHeight]));
        }
        in.rotation = c.rotation;
        in.rotationText = " " + std::to_string(static_cast<int>(c.rotation));
        in.latitude = c.latitude;
        if (c.sizer) {
            in.windowSizerApplied = 1;
            in.elevWindowFraction = {0, 0.4f, 0.3f, 0.2f, 0.1f, 0};
        }
        const ConversionResult r = ConvertSketch(in, g);
        ASSERT_FALSE(r.zones.empty());
        WriteConversion(r);
        std::string problems;
        for (const std::string& p : r.problems)
            problems += p + "\n";
        const fs::path listed = f.path() / "problems.txt";
        std::ofstream(listed, std::ios::binary) << problems;
        Take(d, std::string("sketch/") + c.name + "/problems.txt", listed);
        for (const char* folder : {"temp", "sketch"})
            for (const auto& e : fs::directory_iterator(f.path() / folder)) {
                const std::string file = e.path().filename().string();
                const bool made = file.rfind("temp", 0) == 0 || file == "zname.tmp" || file == "zarea.tmp"
                                  || file == "bld_mtx.all";
                if (e.is_regular_file() && made)
                    Take(d, std::string("sketch/") + c.name + "/" + file, e.path());
            }
        const fs::path saved = f.path() / "converted.inp";
        WriteProjectFile(g, saved, c.units);
        Take(d, std::string("sketch/") + c.name + "/converted.inp", saved);
    }
}

Digests ReadExpected()
{
    Digests d;
    std::ifstream in(kExpected, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        // "<sha256> <size> <name>"
        const auto a = line.find(' ');
        const auto b = line.find(' ', a + 1);
        if (a == std::string::npos || b == std::string::npos)
            continue;
        d[line.substr(b + 1)] = line.substr(0, b);
    }
    return d;
}

void WriteExpected(const Digests& d)
{
    const fs::path part = kExpected.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary);
        out << "# SHA-256, size in bytes and name of every file of the stored run (see test_golden.cpp).\n";
        for (const auto& [name, digest] : d)
            out << digest << " " << name << "\n";
    }
    fs::rename(part, kExpected);
}

// Compares the files under one prefix of the stored run, or stores them
// anew under KORVELT_GOLDEN_UPDATE=1.
void Compare(const std::string& prefix, const Digests& actual)
{
    Digests expected = ReadExpected();
    const auto under = [&](const std::string& name) { return name.rfind(prefix, 0) == 0; };
    if (const char* u = std::getenv("KORVELT_GOLDEN_UPDATE"); u != nullptr && std::string(u) == "1") {
        for (auto it = expected.begin(); it != expected.end();)
            it = under(it->first) ? expected.erase(it) : std::next(it);
        expected.insert(actual.begin(), actual.end());
        WriteExpected(expected);
        GTEST_SKIP() << "wrote " << prefix << " into " << kExpected;
    }
    std::string differ;
    int stored = 0;
    for (const auto& [name, digest] : expected) {
        if (!under(name))
            continue;
        ++stored;
        const auto it = actual.find(name);
        if (it == actual.end())
            differ += "  not written: " + name + "\n";
        else if (it->second != digest)
            differ += "  differs: " + name + " (" + it->second + ", stored " + digest + ")\n";
    }
    ASSERT_GT(stored, 0) << "nothing stored under " << prefix << " in " << kExpected;
    for (const auto& [name, digest] : actual)
        if (expected.find(name) == expected.end())
            differ += "  not stored: " + name + "\n";
    EXPECT_TRUE(differ.empty()) << "the run differs from the stored one:\n"
                                << differ << "Set KORVELT_GOLDEN_OUT to a folder to keep the files and compare.";
}

// Run types 3 and 4 of an I-P sample, on generated and on recorded weather.
void SampleYears(const std::string& name)
{
    Digests actual;
    for (int runType : {3, 4})
        for (bool recorded : {false, true})
            ASSERT_NO_FATAL_FAILURE(EngineRun(actual, name, runType, recorded));
    Compare("engine/" + Stem(name) + "/", actual);
}

}  // namespace

TEST(GoldenRun, ProjectsSavedAndHandedToTheEngine)
{
    Digests actual;
    ASSERT_NO_FATAL_FAILURE(ProjectFiles(actual));
    Compare("project/", actual);
}

TEST(GoldenRun, SmallOfficeYears) { SampleYears("Small-Office-IP.inp"); }

TEST(GoldenRun, OfficeMultilevelYears) { SampleYears("Office-Multilevel-IP.inp"); }

// The engine's limits: 98 zones, 400 surfaces, every HVAC system type
// (the project bench/engine_year makes), with and without a system.
TEST(GoldenRun, LimitsProjectYears)
{
    Digests actual;
    for (int runType : {3, 4}) {
        SCOPED_TRACE(runType);
        ShippedFolder f;
        fs::copy_file(fs::path(KORVELT_TEST_DIR) / "limits-98-zones.inp", f.path() / "temp/tavo$.inp");
        std::ofstream(f.path() / "temp/tavo$.tmp", std::ios::binary)
            << "Run type  :  " << runType << "\r\nWthr type :  0\r\n1st day   :  4 \r\nRun begin :  1\r\n"
            << "Run end   :  365\r\nHourly out:  1 \r\nCode Num  :  1 \r\nSkip month: \r\n"
            << "Comfort   :  68       79 \r\n";
        ASSERT_NO_FATAL_FAILURE(RunAndTake(actual, "engine/limits-98-zones/rt" + std::to_string(runType), f.path() / "temp"));
    }
    Compare("engine/limits-98-zones/", actual);
}

TEST(GoldenRun, SketchConversions)
{
    Digests actual;
    ASSERT_NO_FATAL_FAILURE(SketchConversions(actual));
    Compare("sketch/", actual);
}
