// The random walk through the windows. By default a short walk of each
// fixed seed; KORVELT_WALK_SEEDS ("1-200" or "3,7,11") and
// KORVELT_WALK_STEPS (steps per seed) set a longer one. A failure prints the
// steps; KORVELT_WALK_REPLAY names a file of such lines to replay.
#include "walker.h"

#include "gui/base/forms.h"
#include "gui/base/testtemp.h"
#include "gui/zones/zoneform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

using namespace korvelt::walk;

namespace {

// Seeds picked so that 200 steps of each open every window of the program
// at least twice over the whole set and put every promise to the test, each
// kind of stored value the count names at least twice (the seed also picks
// where a walk starts: 11 values stored at once and the sketch left with its
// window sizer open, 15 and 38 the load window and the isometric view). A
// walk takes the same steps every time, alone or after other seeds: time
// stands still inside a step, the program's random source starts from the
// seed and the walk's folders are named alike.
const unsigned kFixedSeeds[] = {3, 7, 11, 12, 13, 15, 16, 18, 25, 29, 38, 42};

// Seeds walked besides, only when the fixed ones leave a window unopened
// (a machine whose fonts or files lead a walk elsewhere): the count then
// fails only for a window none of them reaches either.
constexpr unsigned kSpareSeedFirst = 2000, kSpareSeedCount = 20;

// Every window of the program but the start-up and main windows (always
// open), by class: the fixed seeds together must open each one.
const char* const kProgramWindows[] = {
    "ASHRAE901", "CodeOption", "Demandcharge", "DrawForm", "EUI", "Economicsform", "HelpContents", "Hourly",
    "Isometric", "Learning", "LoadForm", "MaterialsDB", "QuikTab1", "RunOptions", "SaveForm", "VentilationRate",
    "ViewOutput", "WinAreaSel", "catalog", "copytozone", "filesamp", "hvac", "occupprof", "projectinfo", "runsim",
    "saveinputform", "saveoutform", "selectview", "selectweth", "tabular", "viewweather", "wallwin", "warning",
    "weather", "zoneform", "zonename", "monthly", "peak", "source", "SampleFileForm", "oldfileform"};

// Steps per seed from which the fixed seeds must open every window.
constexpr int kCoverageSteps = 200;

bool FixedSet()
{
    const char* v = std::getenv("KORVELT_WALK_SEEDS");
    return !v || !*v;
}

std::vector<unsigned> Seeds()
{
    const char* v = std::getenv("KORVELT_WALK_SEEDS");
    if (!v || !*v)
        return {std::begin(kFixedSeeds), std::end(kFixedSeeds)};
    std::vector<unsigned> out;
    std::string item;
    std::istringstream in(v);
    while (std::getline(in, item, ',')) {
        const auto dash = item.find('-');
        const unsigned a = static_cast<unsigned>(std::stoul(item.substr(0, dash)));
        const unsigned b = dash == std::string::npos ? a : static_cast<unsigned>(std::stoul(item.substr(dash + 1)));
        for (unsigned s = a; s <= b; ++s)
            out.push_back(s);
    }
    return out;
}

int StepsPerSeed()
{
    const char* v = std::getenv("KORVELT_WALK_STEPS");
    return v && *v ? std::atoi(v) : 40;
}

}  // namespace

TEST(RandomWalk, FixedSeeds)
{
    Walker w;
    const int steps = StepsPerSeed();
    long total = 0;
    for (unsigned seed : Seeds()) {
        std::map<std::string, int> before, hitsBefore = w.invariantHits();
        for (const auto& [name, count] : w.coverage())
            before[name] = count.opened;
        const auto broken = w.walk(seed, steps);
        total += static_cast<long>(w.steps().size());
        std::cout << "seed " << seed << ": " << w.steps().size() << " steps; opens";
        for (const auto& [name, count] : w.coverage())
            if (count.opened > before[name])
                std::cout << " " << name;
        // The promises of one kind of value (after a colon) it puts to the test.
        for (const auto& [name, n] : w.invariantHits())
            if (const auto colon = name.find(": "); colon != std::string::npos && n > hitsBefore[name])
                std::cout << "; tests " << name.substr(colon + 2);
        std::cout << std::endl;
        if (std::getenv("KORVELT_WALK_VERBOSE"))
            for (const auto& l : w.steps())
                std::cout << "  " << l << "\n";
        if (!broken.empty()) {
            ADD_FAILURE() << "seed " << seed << ", " << w.report(broken.front())
                          << "replay: KORVELT_WALK_SEEDS=" << seed << " KORVELT_WALK_STEPS=" << w.steps().size();
        }
    }
    std::cout << "walked " << total << " steps over " << Seeds().size() << " seeds, " << w.restarts()
              << " sessions\n";
    std::cout << "sketch conversions the tags were followed through: " << w.tags().conversions() << " (zones "
              << w.tags().zonesCompared() << ", walls " << w.tags().wallsCompared() << ")\n";
    std::cout << "stored values learned: " << w.stored().learned() << "\n";
    for (const auto& [name, n] : w.tolerated())
        std::cout << "  tolerated (known fault " << name << "): " << n << "\n";
    for (const auto& r : w.reported())
        std::cout << "reported, not failed: " << r;

    // Windows opened, and how they were left.
    std::cout << "window coverage (opened: left by each way)\n";
    for (const auto& [name, count] : w.coverage()) {
        std::cout << "  " << std::left << std::setw(16) << name << std::right << std::setw(6) << count.opened << ":";
        for (const auto& [way, n] : count.left)
            std::cout << " " << way << " " << n << ";";
        std::cout << "\n";
    }
    auto missing = [&w] {
        std::string out;
        for (const char* name : kProgramWindows)
            if (!w.coverage().count(name))
                out += std::string(" ") + name;
        return out;
    };
    if (!missing().empty())
        std::cout << "never opened:" << missing() << "\n";
    // Promises put to the test, as windows opened.
    auto untested = [&w] {
        std::string out;
        for (const std::string& name : Walker::checkedInvariants())
            if (!w.invariantHits().count(name))
                out += " \"" + name + "\"";
        return out;
    };
    std::cout << "promises put to the test (times)\n";
    for (const auto& [name, n] : w.invariantHits())
        std::cout << "  " << std::setw(6) << n << "  " << name << "\n";
    if (!untested().empty())
        std::cout << "never put to the test:" << untested() << "\n";
    // The fixed seeds at kCoverageSteps per seed must open every window and
    // put every promise checked to the test (KORVELT_WALK_COVERAGE=0 turns
    // the counts off for a shorter walk).
    const char* coverage = std::getenv("KORVELT_WALK_COVERAGE");
    if (FixedSet() && steps >= kCoverageSteps && !(coverage && *coverage == '0')) {
        for (unsigned seed = kSpareSeedFirst;
             seed < kSpareSeedFirst + kSpareSeedCount && !(missing().empty() && untested().empty()); ++seed) {
            const auto broken = w.walk(seed, steps);
            std::cout << "spare seed " << seed << " for the counts; still never opened:" << missing()
                      << "; never put to the test:" << untested() << "\n";
            if (!broken.empty())
                ADD_FAILURE() << "seed " << seed << ", " << w.report(broken.front());
        }
        EXPECT_TRUE(missing().empty()) << "no seed opens:" << missing();
        EXPECT_TRUE(untested().empty()) << "no seed puts to the test:" << untested();
        EXPECT_GT(w.tags().wallsCompared(), 0) << "no fixed seed converts a tagged sketch";
    }
}

// A seed walks the same steps every time, also after other seeds in the
// same program: a breach a long walk finds then shows again on its seed.
// The seed between walks long enough to leave its own sessions behind.
TEST(RandomWalk, ASeedWalksTheSameAfterAnotherSeed)
{
    constexpr unsigned kSeed = 110111, kBetween = 110100;
    // No longer than the fixed seeds' walks (30 steps in the sanitizer
    // build, where a step is slow).
    const int kSteps = std::min(150, StepsPerSeed());
    Walker w;
    w.walk(kSeed, kSteps);
    const std::vector<std::string> first = w.steps();
    w.walk(kBetween, 2 * kSteps);
    w.walk(kSeed, kSteps);
    const std::vector<std::string>& again = w.steps();
    std::size_t i = 0;
    while (i < first.size() && i < again.size() && first[i] == again[i])
        ++i;
    EXPECT_TRUE(i == first.size() && i == again.size())
        << "seed " << kSeed << " walked again parts at step " << i + 1 << ":\n  first: "
        << (i < first.size() ? first[i] : "(end)") << "\n  again: " << (i < again.size() ? again[i] : "(end)");
}

TEST(RandomWalk, ReplayFile)
{
    const char* file = std::getenv("KORVELT_WALK_REPLAY");
    if (!file || !*file)
        GTEST_SKIP() << "KORVELT_WALK_REPLAY names no file of steps";
    std::vector<std::string> steps;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const auto start = line.find_first_not_of(' ');
        if (start != std::string::npos)
            steps.push_back(line.substr(start));
    }
    Walker w;
    auto broken = w.replay(steps);
    if (!broken.empty() && std::getenv("KORVELT_WALK_MINIMISE")) {
        // Fewer steps that still break the same promise (delta debugging).
        const std::string promise = broken.front().invariant;
        auto fails = [&](const std::vector<std::string>& s) {
            const auto b = w.replay(s);
            return !b.empty() && b.front().invariant == promise;
        };
        std::size_t parts = 2;
        while (steps.size() >= 2) {
            const std::size_t chunk = (steps.size() + parts - 1) / parts;
            bool cut = false;
            for (std::size_t from = 0; from < steps.size() && !cut; from += chunk) {
                std::vector<std::string> fewer(steps.begin(), steps.begin() + static_cast<long>(from));
                fewer.insert(fewer.end(), steps.begin() + static_cast<long>(std::min(steps.size(), from + chunk)),
                             steps.end());
                if (fails(fewer)) {
                    steps = fewer;
                    parts = std::max<std::size_t>(2, parts - 1);
                    cut = true;
                }
            }
            if (!cut) {
                if (parts >= steps.size())
                    break;
                parts = std::min(steps.size(), parts * 2);
            }
        }
        broken = w.replay(steps);
    }
    EXPECT_TRUE(broken.empty()) << (broken.empty() ? std::string() : w.report(broken.front()));
}

// Findings of the walk, each replayed from its shortest steps.
namespace {

// `strict`: the promises that are only reported for now must hold too.
void ExpectReplayKeepsPromises(const std::vector<std::string>& steps, bool strict = false)
{
    Walker w;
    const auto broken = w.replay(steps);
    EXPECT_TRUE(broken.empty()) << (broken.empty() ? std::string() : w.report(broken.front()));
    for (const auto& r : w.reported())
        if (strict)
            ADD_FAILURE() << r;
        else
            std::cout << "reported, not failed: " << r;
    for (const auto& l : w.steps())
        EXPECT_EQ(l.rfind("(not offered)", 0), std::string::npos) << "a step could not be replayed: " << l;
}


// The steps that start in I-P (units 0) or SI (1) units and open sample
// 0, 1 or 2 of the list, then the given ones.
std::vector<std::string> WithSampleOpened(int units, int sample, std::vector<std::string> steps)
{
    std::vector<std::string> all = {
        units == 1 ? "mainform|button|1|SI Units||m1" : "mainform|button|0|I-P Units||m1",
        "mainform|button|2|Begin >>||",
        "mainmenu|label|15|Retrieve a sample project||",
        "N7korvelt14SampleFileFormE|pick|0||" + std::to_string(sample) + " 0 1|",
        "N7korvelt14SampleFileFormE|button|0|OK||m0",
    };
    all.insert(all.end(), steps.begin(), steps.end());
    return all;
}

// The third sample opened in SI units, then the given steps.
std::vector<std::string> WithSampleOpenedInSi(std::vector<std::string> steps)
{
    return WithSampleOpened(1, 2, std::move(steps));
}

}  // namespace

// Leaving the zone list with no edit rewrote the project's floor area in
// the number form (" 840" for "840"): a visit changed the saved project.
// Seed 112.
TEST(WalkFinding, ZoneListVisitKeepsTheProject)
{
    ExpectReplayKeepsPromises(WithSampleOpened(0, 1,
                                               {
                                                   "mainmenu|label|23|6. Zone Description Parameters||",
                                                   "zonename|close|0|||",
                                               }),
                              true);
}

// Opening the zone window of a zone not yet described writes the building
// type's defaults, and Cancel takes them back: compared with a snapshot
// taken after the window opened, a correct Cancel looked like a change.
// Every snapshot is now the work before the step that opened the window.
TEST(WalkFinding, ZoneWindowCancelIsComparedWithTheWorkBeforeItOpened)
{
    ExpectReplayKeepsPromises(WithSampleOpenedInSi({
        "mainmenu|label|18|5. Building Sketch Routine||",
        "DrawForm|button|0|<< Back||",
        "mainmenu|label|20|6. Zone Description Parameters||",
        "zonename|pick|0||0 1 0|m0,m0",
        "zoneform|button|0|Cancel||m0,m0",
    }),
                              true);
}

// A zone window hidden behind its construction picker and shown again when
// the picker closes is the same window: its Cancel is compared with the work
// before it first opened, not with the work after its opening's defaults.
TEST(WalkFinding, AZoneWindowBackFromItsPickerKeepsItsFirstSnapshot)
{
    ExpectReplayKeepsPromises(WithSampleOpenedInSi({
        "mainmenu|label|20|6. Zone Description Parameters||",
        "zonename|pick|0||0 1 0|",
        "zoneform|menu|0|Wall  Roof||",
        "wallwin|close|0|||",
        "zoneform|button|8|Cancel||",
    }),
                              true);
}

// The zone list's "OK >>" opens a zone and stores nothing: the zone window's
// close box is compared with the work before that step.
TEST(WalkFinding, TheZoneListsOkOpensAZoneWithoutStoring)
{
    ExpectReplayKeepsPromises(WithSampleOpenedInSi({
        "mainmenu|label|23|6. Zone Description Parameters||",
        "zonename|pick|0||4 1 1|",
        "zonename|button|0|OK >>||",
        "zoneform|close|0|||",
    }),
                              true);
}

// Enter on a region's radio button presses the weather form's default
// "OK >>": the form's next opening from Project Information is a visit of
// its own, and its Cancel is compared with the work it found.
TEST(WalkFinding, EnterOnARadioButtonLeavesAsTheDefaultButton)
{
    ExpectReplayKeepsPromises(WithSampleOpened(0, 1,
                                               {
                                                   "mainmenu|label|14|3. Project Information||",
                                                   "projectinfo|button|3|Get Weather||",
                                                   "weather|button|0|USA||",
                                                   "weather|key|0||0|m0,m0",
                                                   "projectinfo|button|3|Get Weather||",
                                                   "weather|button|11|Cancel||",
                                               }),
                              true);
}

// Glass typed on a record below grade ("1e30" keeps its digits: 130) is
// not written again by a conversion, which gives such records none: a
// visit of the sketch with no edit is no breach.
TEST(WalkFinding, AConversionOwesNoGlassToARecordBelowGrade)
{
    ExpectReplayKeepsPromises(WithSampleOpenedInSi({
        "mainmenu|label|20|6. Zone Description Parameters||",
        "zonename|pick|0||0 1 0|",
        "zoneform|type|104||0 1|m0",
        "zoneform|button|6|OK||",
        "zonename|close|0|||",
        "mainmenu|label|18|5. Building Sketch Routine||",
        "DrawForm|button|2|<< Back||",
    }),
                              true);
}

// The weather form of a project without a location, left by OK with
// nothing typed, stores the city it shows: that is its stated change, which
// the walk took for a breach while it compared the location line with its
// trailing blanks. Seeds 1010011 and 1010081.
TEST(WalkFinding, TheWeatherFormsOkStoresTheShownCityOfAProjectWithoutOne)
{
    ExpectReplayKeepsPromises({
                                  "mainform|button|0|I-P Units||m1",
                                  "mainform|button|2|Begin >>||",
                                  "mainmenu|menu|0|New Project||",
                                  "mainmenu|label|11|2. Weather Data Selection               ||",
                                  "weather|button|12|OK >>||m0,m0",
                              },
                              true);
}

// The results windows close the main window, so no project is read while
// they are open: the project read again on the way back was taken as all
// stored by that step, and the building type's defaults a later pick gives
// anew (never typed) as lost. Seeds 1010014, 1010082, 1010086, 1010090.
TEST(WalkFinding, ResultsWindowsStoreNothingAndAPickReplacesOnlyDefaults)
{
    ExpectReplayKeepsPromises(WithSampleOpened(1, 2,
                                               {
                                                   "mainmenu|menu|0|Run with   A/C ||m0",
                                                   "runsim|button|0|Simulated Weather (Default Option):||",
                                                   "runsim|button|4|Execute Run||",
                                                   "runsim|button|4|Review Results||",
                                                   "source|button|2|Ann. Heating||",
                                                   "peak|button|3|Monthly HC||",
                                                   "monthly|button|2|Ann. Heating||",
                                                   "peak|button|8|Main Menu||m2",
                                                   "peak|button|4|Utility Costs||",
                                                   "monthly|button|5|Breakdown||",
                                                   "source|button|8|Main Menu||m1",
                                                   "mainmenu|label|13|3. Project Information||",
                                                   "projectinfo|menu|13|Grocery Store||m0",
                                               }),
                              true);
}

// The promise on stored values judged on the small office: a value stored
// by one window, then changed by a later step of another. A window whose
// business the value is types over it; the sketch owns a zone's geometry and
// glass; a turn keeps a wall's orientation less the building's turn; a
// question answered yes that names the zone lets its values go.
TEST(WalkFinding, AStoredValueIsLostOnlyByAWindowWhoseBusinessItIs)
{
    const std::string sample = korvelt::test::TempDir::read(fs::path(KORVELT_DATA_DIR) / "sample" / "Small-Office-IP.inp");
    // The text with the n-th occurrence of each `from` replaced.
    auto with = [&sample](std::vector<std::pair<std::string, std::string>> edits) {
        std::string t = sample;
        for (const auto& [from, to] : edits) {
            const auto at = t.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            if (at != std::string::npos)
                t.replace(at, from.size(), to);
        }
        return t;
    };
    const std::string massTyped = with({{"Int. Mass 10", "Int. Mass 12"}});
    const std::string glassTyped = with({{"Win. Area  480 ", "Win. Area  500 "}});
    const std::string orientationTyped = with({{"WallOrien  270 ", "WallOrien  280 "}});
    const std::string areaTyped = with({{"FloorArea 6000", "FloorArea 6500"}});
    const std::string priceTyped = with({{"Elec.Cost 0.11", "Elec.Cost .15"}});
    // The building turned a quarter: every wall of the small office turns.
    auto turned = [](std::string t) {
        for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
                 {"Orient.   0", "Orient.   90"}, {"Rotation    : 0", "Rotation    : 90"}}) {
            t.replace(t.find(from), from.size(), to);
        }
        std::string out;
        std::istringstream in(t);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind("WallOrien", 0) == 0 && i + 1 < lines.size() && lines[i + 1].rfind("Surf Exp.  2 ", 0) == 0) {
                const int o = std::stoi(lines[i].substr(10));
                lines[i] = "WallOrien  " + std::to_string((o + 90) % 360) + " ";
            }
            out += lines[i] + "\n";
        }
        return out;
    };
    struct Case {
        const char* why;
        const char* storedBy;
        std::string stored;
        const char* changedBy;
        std::string changed;
        std::vector<std::string> yesTo;
        const char* lost;  // the breach names this; "" none
    };
    const Case cases[] = {
        {"a zone's field put back by the sketch", "zoneform", massTyped, "DrawForm", sample, {}, "zone|1-1|Int. Mass"},
        {"a zone's glass sized by the sketch", "zoneform", glassTyped, "DrawForm", sample, {}, ""},
        {"a zone's glass put back by Project Information", "zoneform", glassTyped, "projectinfo", sample, {},
         "Win. Area"},
        {"a zone's field put back after a question named the zone", "zoneform", massTyped, "projectinfo", sample,
         {"Zone 1-1 North Office takes the building type's defaults. Continue?"}, ""},
        {"a wall's orientation through a turn", "zoneform", orientationTyped, "projectinfo", turned(orientationTyped),
         {}, ""},
        {"a floor area typed over in Project Information", "projectinfo", areaTyped, "projectinfo", sample, {}, ""},
        {"a typed floor area put back by the sketch", "projectinfo", areaTyped, "DrawForm", sample, {},
         "info||FloorArea"},
        {"a typed floor area put back by the zone window", "projectinfo", areaTyped, "zoneform", sample, {},
         "info||FloorArea"},
        {"an Economics price put back by a building-type pick after its alert alone", "Economicsform", priceTyped,
         "projectinfo", sample, {"### Changing the building type is unusual and may cause new issues"},
         "econ||Elec.Cost"},
        {"an Economics price put back after a question named it", "Economicsform", priceTyped, "projectinfo",
         sample, {"### Changing the building type", "Economics: electricity cost .15 -> 0.11"}, ""},
    };
    for (const Case& c : cases) {
        StoredWatch watch;
        watch.before(sample, "p");
        EXPECT_EQ(watch.after(c.stored, "p", c.storedBy, 1, "stored", {}), "") << c.why;
        watch.before(c.stored, "p");
        const std::string lost = watch.after(c.changed, "p", c.changedBy, 2, "changed", c.yesTo);
        if (*c.lost)
            EXPECT_NE(lost.find(c.lost), std::string::npos) << c.why << ": " << lost;
        else
            EXPECT_EQ(lost, "") << c.why;
    }
    // Erase All removed level 1 and the sketch was converted: the zone of
    // level 2 is 1-1 now and its values go with it; a new 2-1 (a level
    // added again) owes nothing of the old one. Lost at its key now, it is
    // named unless a question named it by the key it had.
    {
        const std::vector<int> levelTwoDown = {0, 2, 0};
        auto renamed = [](std::string t, const std::string& from, const std::string& to) {
            t.replace(t.find("Zone No.  " + from), 10 + from.size(), "Zone No.  " + to);
            return t;
        };
        const std::string upperTyped = renamed(massTyped, "1-1", "2-1");
        const std::string moved = renamed(massTyped, "1-2", "2-1"), movedUntyped = renamed(sample, "1-2", "2-1");
        struct Moved {
            const char* why;
            std::string changed;
            std::vector<int> origin;
            std::vector<std::string> yesTo;
            const char* lost;
        };
        const Moved movedCases[] = {
            {"kept by the zone moved down", moved, levelTwoDown, {"Zone 1-1 North Office"}, ""},
            {"judged by the key it had", moved, {}, {}, "zone|2-1|Int. Mass 12"},
            {"lost by the zone moved down", movedUntyped, levelTwoDown, {"Zone 1-1 North Office"},
             "zone|1-1|Int. Mass 12"},
            {"named by the key it had", movedUntyped, levelTwoDown, {"Zone 2-1 North Office"}, ""},
        };
        for (const Moved& c : movedCases) {
            StoredWatch watch;
            watch.before(sample, "p");
            EXPECT_EQ(watch.after(upperTyped, "p", "zoneform", 1, "stored", {}), "") << c.why;
            watch.before(upperTyped, "p");
            const std::string lost = watch.after(c.changed, "p", "DrawForm", 2, "back", c.yesTo, {}, false, c.origin);
            if (*c.lost)
                EXPECT_NE(lost.find(c.lost), std::string::npos) << c.why << ": " << lost;
            else
                EXPECT_EQ(lost, "") << c.why;
        }
    }
    // A stretch of steps with no project to read (the results windows)
    // stores nothing when the project is read again; a building-type pick
    // replaces a value that was the old type's default, and no other.
    for (const char* oldDefault : {"12", "10"}) {
        StoredWatch watch;
        watch.before(sample, "p");
        EXPECT_EQ(watch.after(massTyped, "p", "zoneform", 1, "typed", {}), "");
        for (int step : {2, 3}) {
            const std::string project = step == 2 ? "" : massTyped;
            watch.before(step == 2 ? massTyped : "", "p");
            EXPECT_EQ(watch.after(project, "p", "peak", step, "results", {}), "");
        }
        watch.before(massTyped, "p");
        const std::string lost =
            watch.after(sample, "p", "projectinfo", 4, "picked", {}, {{"zone|1-1|Int. Mass", oldDefault}});
        if (std::string(oldDefault) == "12")
            EXPECT_EQ(lost, "") << "the old type's default";
        else
            EXPECT_NE(lost.find("zone|1-1|Int. Mass 12 stored by step 1 (typed)"), std::string::npos) << lost;
    }
}

// The units check of a sample with texts replaced: its problem, or "".
TEST(WalkFinding, TheUnitsCheckTakesWhatTheFieldsPrintAllows)
{
    struct Case {
        const char* why;
        const char* sample;
        std::vector<std::pair<std::string, std::string>> replaced;
    };
    const Case cases[] = {
        // The station line's time zone and elevation are fixed columns that
        // may touch ("  -71649.9"); the converting writer keeps a blank
        // before the elevation ("  -7  1650"). Split at blanks the two
        // looked like different values. Seed 40030.
        {"touching station fields",
         "Retail-Store-SI.inp",
         {{"725650 39.83-104.7  -105  1650", "725650 39.83-104.7    -71649.9"}}},
        // Walls of 91.5 and 242.2 ft2 are printed 9 and 23 m2 (whole square
        // metres in a save in SI of an I-P project) and come back 96.9 and
        // 247.6: half a square metre, which the factor guessed from the
        // rounded print (91.5 / 9) made too much. Seeds 70112 and 40035.
        {"areas rounded to whole square metres",
         "Small-Office-IP.inp",
         {{"Wall Area  1200 ", "Wall Area  91.5 "}, {"Wall Area  1600 ", "Wall Area  242.2 "}}},
        // An outdoor-air rate of .6095999 l/s per m2 is .12 cfm/sq.ft in
        // I-P, which comes back .61: the units save names it, so it is no
        // breach. A catalog cost of 99999 $/m2 comes back whole.
        {"values the units save names",
         "Retail-Store-SI.inp",
         {{"OA lit/s  CS1.184", "OA lit/s  CS.6095999"}, {"Ins. Cost  48.44", "Ins. Cost  99999"}}},
        // An elevation of 999.9 m is 3281 ft, which comes back 1000 m.
        {"an elevation the units save names",
         "Retail-Store-SI.inp",
         {{"725650 39.83-104.7  -105  1650", "725650 39.83-104.7  -105 999.9"}}},
    };
    Walker w;
    const fs::path scratch = w.root() / "scratch";
    for (const Case& c : cases) {
        std::string text = korvelt::test::TempDir::read(scratch / "sample" / c.sample);
        for (const auto& [from, to] : c.replaced) {
            const auto at = text.find(from);
            ASSERT_NE(at, std::string::npos) << c.why << ": " << from;
            text.replace(at, from.size(), to);
        }
        const fs::path file = scratch / "replaced.inp";
        std::ofstream(file, std::ios::binary) << text;
        EXPECT_EQ(UnitsRoundTripProblem(file, scratch), "") << c.why;
    }
}

// With the main window alone and a sketched project in hand, the walk turns
// the building once in Project Information and once in the sketch, from
// one copy of the state it is in, and compares the two projects; the walk
// then goes on from the state it was in.
namespace {

// The steps replayed with one of the walk's checks switched off and on: the
// check was made at least once, found nothing, and the walk went on from
// the project the steps store without it.
void ExpectCheckMade(const std::vector<std::string>& steps, const char* off, const std::string& promise,
                     const std::string& what)
{
    Walker w;
    setenv(off, "0", 1);
    w.replay(steps);
    const std::string alone = w.projectBytes();
    unsetenv(off);
    const auto broken = w.replay(steps);
    EXPECT_TRUE(broken.empty()) << (broken.empty() ? std::string() : w.report(broken.front()));
    const auto hits = w.invariantHits().find(promise);
    EXPECT_TRUE(hits != w.invariantHits().end() && hits->second >= 1) << what << ": not compared";
    EXPECT_TRUE(w.projectBytes() == alone) << what << ": the step stored otherwise";
}

}  // namespace

TEST(WalkFinding, ATurnIsComparedFromTheStateTheWalkIsIn)
{
    const std::vector<std::string> steps = WithSampleOpened(0, 0,
                                                            {
                                                                "mainmenu|label|14|3. Project Information||",
                                                                "projectinfo|button|0|OK||",
                                                            });
    // The walk goes on from the state it was in before the turns.
    ExpectCheckMade(steps, "KORVELT_WALK_TURN",
                    "a turn typed in Project Information is the same turn typed in the sketch", "the turns");
}

// The small office moved to a city where the shade rule asks for
// overhangs, its first zone's window open.
std::vector<std::string> RuleCityZoneWindow(std::vector<std::string> then)
{
    std::vector<std::string> steps = {
        "mainmenu|label|14|3. Project Information||",
        "projectinfo|button|3|Get Weather||",
        "weather|button|0|USA||",
        "weather|pick|0||0 0 1|",
        "weather|pick|1||0 0 1|",
        "weather|button|12|OK >>||m0,m0,m0",
        "projectinfo|button|0|OK||",
        "mainmenu|label|23|6. Zone Description Parameters||",
        "zonename|pick|0||0 1 1|",
        "zonename|button|0|OK >>||",
    };
    steps.insert(steps.end(), then.begin(), then.end());
    return WithSampleOpened(0, 2, steps);
}

// The small office moved to a city where the shade rule asks for
// overhangs; in its first zone an East factor that meets the minimum, then
// one below it accepted with OK after Enter (judged on the zone window's
// rows), then another accepted at the window's OK (judged on the zone's
// stored rows). Before, the walls kept the .5 of the first while the box
// showed .4.
TEST(WalkFinding, AFactorAcceptedBelowTheMinimumIsOnTheWalls)
{
    const std::vector<std::string> steps = RuleCityZoneWindow({
        "zoneform|type|202||4 1|",
        "zoneform|key|0||0|",
        "zoneform|type|202||19 1|",
        "zoneform|key|0||0|m0",
        "zoneform|type|202||19 1|",
        "zoneform|button|6|OK||m0",
    });
    Walker w;
    const auto broken = w.replay(steps);
    EXPECT_TRUE(broken.empty()) << (broken.empty() ? std::string() : w.report(broken.front()));
    for (const auto& l : w.steps())
        EXPECT_EQ(l.rfind("(not offered)", 0), std::string::npos) << "a step could not be replayed: " << l;
    const auto hits = w.invariantHits().find("a shade accepted by OK is on the walls");
    EXPECT_TRUE(hits != w.invariantHits().end() && hits->second >= 2) << "no factor accepted below the minimum was judged";
    EXPECT_FALSE(korvelt::isLoaded<korvelt::zoneform>()) << "the zone window's OK did not store";
}

// The same office and zone: a factor typed in an overhang box, then a
// click straight on a copy button or on a switch, the question answered OK
// or Cancel (a refused factor too). The click is
// carried out once after OK and never after Cancel. Before, "PF
// inadequate." took the click: nothing was copied after its OK.
TEST(WalkFinding, AClickThatLeavesABoxIsCarriedOutOnceAfterItsQuestion)
{
    // One zone window throughout; the copy dialog the last click opens ends
    // the list.
    const std::vector<std::vector<std::string>> lists = {
        {"zoneform|leave|0|All Zones and Floors|1 0|m0", "zoneform|leave|0|All Zones and Floors|1 1|m1",
         "zoneform|leave|9||1 2|m1", "zoneform|leave|0|All Zones and Floors|1 3|m0",
         "zoneform|leave|0|Selected Zones ...|1 1|m0"},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.front());
        Walker w;
        const auto broken = w.replay(RuleCityZoneWindow(list));
        EXPECT_TRUE(broken.empty()) << (broken.empty() ? std::string() : w.report(broken.front()));
        for (const auto& l : w.steps())
            EXPECT_EQ(l.rfind("(not offered)", 0), std::string::npos) << "a step could not be replayed: " << l;
        const auto hits = w.invariantHits().find(
            "a click that leaves a box is carried out once after the box's question, never after its Cancel");
        const auto leaving = std::count_if(list.begin(), list.end(),
                                           [](const std::string& l) { return l.find("|leave|") != std::string::npos; });
        EXPECT_TRUE(hits != w.invariantHits().end() && hits->second >= leaving)
            << "a question was not judged (" << (hits == w.invariantHits().end() ? 0 : hits->second) << ")";
    }
}

// A results window stands in for the main window, so the walk has no
// project in hand while it is open; the step that closes it stored nothing.
// Taken as the base of that step, nothing was held before it, and every
// value of the sample looked stored by it: the roof a level copied on top
// covers (nothing typed on it) was then a lost value. Seeds 1010030 and
// 1010091.
TEST(WalkFinding, AProjectSeenAgainAfterAResultsWindowWasNotStoredByIt)
{
    ExpectReplayKeepsPromises(WithSampleOpened(0, 1,
                                               {
                                                   "mainmenu|menu|0|Run with   A/C ||m0",
                                                   "runsim|button|4|Execute Run||",
                                                   "runsim|button|5|Review Results||",
                                                   "source|button|3|Ann. Cooling||",
                                                   "peak|close|0|||",
                                                   "mainmenu|label|16|5. Building Sketch Routine||",
                                                   "DrawForm|button|0|Up^||m0",
                                                   "DrawForm|button|2|<< Back||",
                                               }),
                              true);
}

// "<< Back" over a plan erased whole (and read back from the empty sheet)
// converts nothing ("Building plan not drawn."): the grid typed before the
// erase goes with the screen, and the project keeps the drawing it held.
// Seeds 1010031 and 1010047.
TEST(WalkFinding, ABackOverAnErasedPlanKeepsTheProjectsDrawing)
{
    for (int units : {0, 1})
        ExpectReplayKeepsPromises(WithSampleOpened(units, units + 1,
                                                   {
                                                       "mainmenu|label|18|5. Building Sketch Routine||",
                                                       "DrawForm|type|0||26 1|",
                                                       "DrawForm|menu|10|Erase All||m0,m0,m0",
                                                       "DrawForm|menu|8|Dashed Guidelines||",
                                                       "DrawForm|canvas|0||1 138 145 153 37|",
                                                       "DrawForm|button|2|<< Back||m0",
                                                   }),
                                  true);
}

// Project Information's building type pick stores its boxes (a floor area
// typed one over the drawing's among them) and Cancel puts the project
// back as it was before the window opened: the walk took the drawing's
// area put back as stored by the Cancel, then called the drawing's area
// after two levels added above a typed value lost. Seed 1010064.
TEST(WalkFinding, ACancelThatPutsTheProjectBackStoresNothing)
{
    ExpectReplayKeepsPromises(WithSampleOpened(1, 2,
                                               {
                                                   "(tag)",
                                                   "mainmenu|label|15|3. Project Information||",
                                                   "projectinfo|menu|13|Grocery Store||m0,m1",
                                                   "projectinfo|key|0||2|",
                                                   "projectinfo|type|7||18 1|",
                                                   "projectinfo|menu|27|Penitentiary||m0,m1",
                                                   "projectinfo|button|1|Cancel||",
                                                   "mainmenu|label|18|5. Building Sketch Routine||",
                                                   "DrawForm|button|0|Up^||m0",
                                                   "DrawForm|button|0|Up^||m0",
                                                   "DrawForm|button|2|<< Back||",
                                               }),
                              true);
}

// Undo Last sets the last box typed back to the project's line, and OK (with
// the name typed, so that it stores) then keeps that line: the walk kept the
// text typed before the undo as the one OK owed. Seeds 1030027 (the location) and 1030051 (the floor area).
TEST(WalkFinding, UndoLastTakesATypedBoxBackToTheStoredLine)
{
    ExpectReplayKeepsPromises(WithSampleOpened(0, 1,
                                               {
                                                   "mainmenu|label|14|3. Project Information||",
                                                   "projectinfo|type|7||19 1|",
                                                   "projectinfo|button|2|Undo Last||",
                                                   "projectinfo|type|2||6 1|",
                                                   "projectinfo|button|2|Undo Last||",
                                                   "projectinfo|type|0||1 0|",
                                                   "projectinfo|button|0|OK||",
                                               }),
                              true);
}

// A floor area typed 0 in Project Information takes the drawing's, by the
// program's rule (as an emptied box does): the walk called the drawing's
// area stored for "0" a value lost. Seed 6221.
TEST(WalkFinding, AFloorAreaOfZeroIsStoredAsTheDrawings)
{
    // "12" stored first, so that the drawing's area is a change; then "0".
    ExpectReplayKeepsPromises(WithSampleOpened(0, 1,
                                               {
                                                   "mainmenu|label|14|3. Project Information||",
                                                   "projectinfo|type|7||0 1|",
                                                   "projectinfo|button|0|OK||",
                                                   "mainmenu|label|14|3. Project Information||",
                                                   "projectinfo|type|7||1 1|",
                                                   "projectinfo|button|0|OK||",
                                               }),
                              true);
}

// A name typed in the Save window and cancelled is not what the next
// File > Save writes: OK on what the window offers writes the file in hand.
TEST(WalkFinding, FileSaveAfterACancelledNameWritesTheFileInHand)
{
    const std::string save = "N7korvelt13saveinputformE";
    ExpectReplayKeepsPromises(WithSampleOpened(0, 1,
                                               {
                                                   "mainmenu|menu|2|Save Project File||",
                                                   save + "|type|0||17 1|",
                                                   save + "|button|1|Cancel||",
                                                   "mainmenu|menu|2|Save Project File||",
                                                   save + "|button|0|OK||m0,m0",
                                               }),
                              true);
}

// A city applied by the weather form's OK from Get Weather is the
// project's: Project Information's Cancel keeps it, and nothing else.
TEST(WalkFinding, ACityChosenByGetWeatherStaysThroughProjectInformationsCancel)
{
    ExpectReplayKeepsPromises(WithSampleOpened(0, 1,
                                               {
                                                   "mainmenu|label|14|3. Project Information||",
                                                   "projectinfo|button|3|Get Weather||",
                                                   "weather|button|0|USA||",
                                                   "weather|button|12|OK >>||m0,m0,m0,m0",
                                                   "projectinfo|button|1|Cancel||",
                                               }),
                              true);
}

namespace {

// The steps replayed with the reopen check and without it: the check worked
// the last step out again from the project saved and opened, found it
// agree, and the step itself stored what it stores without the check.
void ExpectReopenCompared(const std::vector<std::string>& steps, const std::string& what)
{
    ExpectCheckMade(steps, "KORVELT_WALK_REOPEN", kReopenedEditAgrees, what);
}

}  // namespace

// The sketch's << Back worked out again from the project saved and opened
// (in its units and through the other units) is compared, and the walk
// goes on from the state it was in: the step converts as it does with the
// comparison switched off.
TEST(WalkFinding, ASketchExitIsComparedFromTheProjectSavedAndOpened)
{
    for (int units : {0, 1})
        ExpectReopenCompared(WithSampleOpened(units, 1,
                                              {
                                                  "mainmenu|label|18|5. Building Sketch Routine||",
                                                  "DrawForm|button|0|Up^||m0",
                                                  "DrawForm|button|2|<< Back||m0",
                                              }),
                             "units " + std::to_string(units));
}

// A building type picked in Project Information is worked out again from
// the project saved and opened, and from it saved in the other units,
// opened, saved back and opened: the same values named, the same project.
TEST(WalkFinding, ABuildingTypePickIsComparedFromTheProjectSavedAndOpened)
{
    ExpectReopenCompared(WithSampleOpened(0, 1,
                                          {
                                              "mainmenu|label|13|3. Project Information||",
                                              "projectinfo|menu|13|Grocery Store||m0",
                                          }),
                         "Grocery Store picked");
}

// Erase All removed level 1 whole: level 2's zones became 1-1 and 1-2 with
// their values, and Up^ then copied the plan as a new level 2 whose zones
// 2-1 and 2-2 are new. The walk held the values of the old 2-1 by its key
// and called them lost; it now follows them to the key the zone has now,
// as it follows the tags. Seed 94.
TEST(WalkFinding, ValuesFollowTheirZoneWhenErasingALevelMovesItDown)
{
    ExpectReplayKeepsPromises(WithSampleOpened(0, 1,
                                               {
                                                   "mainmenu|label|18|5. Building Sketch Routine||",
                                                   "DrawForm|button|0|Up^||m0",
                                                   "DrawForm|button|0|<< Back||",
                                                   "(tag)",
                                                   "mainmenu|label|19|5. Building Sketch Routine||",
                                                   "DrawForm|shortcut|10|Ctrl+A Erase All||m0,m0",
                                                   "DrawForm|shape|0||2 19 19 0 4|",
                                                   "DrawForm|button|0|Up^||m0",
                                                   "DrawForm|button|2|<< Back||m0,m0",
                                               }),
                              true);
}

// The run window's Execute, refused for want of a weather file, clears the
// re-sketched mark in its draft, and its Cancel puts the mark back: File >
// Save refuses again as it did before the run window opened. The format
// sample opened from the weather dialog in between stores nothing; its OK
// was blamed for the mark its opening never saw.
TEST(WalkFinding, TheRunWindowsCancelPutsBackTheReSketchedMarkNotTheFormatSample)
{
    ExpectReplayKeepsPromises(WithSampleOpenedInSi({
                                  "mainmenu|label|18|5. Building Sketch Routine||",
                                  "DrawForm|shape|0||0 49 16 5 8|",
                                  "DrawForm|button|0|<< Back||",
                                  "mainmenu|label|15|3. Project Information||",
                                  "projectinfo|button|1|Cancel||",
                                  "mainmenu|shortcut|5|Ctrl+P Run w/out A/C (Passive)||m0,m0",
                                  "runsim|button|2|Recorded Weather:||",
                                  "selectweth|button|6|Cancel||",
                                  "runsim|button|4|Execute Run||m0",
                                  "runsim|button|2|Recorded Weather:||",
                                  "selectweth|menu|3|Custom||",
                                  "selectweth|button|6|Cancel||",
                                  "runsim|button|5|Cancel||",
                                  "filesamp|button|0|OK||",
                              }),
                              true);
}
