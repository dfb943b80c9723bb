// The input reader's messages, read in process: a hand-edited value that
// reaches the engine is named so that the user can find and mend it, in the
// units the project is kept in.
#include "engine/driver/inputreader.h"
#include "engine/driver/storage.h"

#include "engine/driver/enginerun.h"

#include <gtest/gtest.h>

#include <memory>

using namespace enginetest;

namespace {

// The monitor of the reader over `input`, no run.
std::string readerMonitor(const std::string& input)
{
    ProgramFolder folder;
    writeBytes(folder.work / "Tavo$.inp", input);
    auto s = std::make_unique<tavo::EngineStorage>();
    s->files.workDir = folder.work;
    s->files.monitor.open("Monitor.txt", folder.work);
    tavo::readBuildingInput(*s);
    s->files.monitor.close();
    return readBytes(folder.work / "Monitor.txt");
}

struct MessageCase {
    const char* what;
    const char* fixture;
    std::vector<std::pair<std::string, std::string>> edits;  // by hand, in the engine's (I-P) input
    const char* message;
};

// Each case's edits made to its fixture, and its message in the monitor; the
// fixture unedited reads without an error.
void expectEach(const std::vector<MessageCase>& cases)
{
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string input = readBytes(fixture(c.fixture));
        ASSERT_FALSE(input.empty());
        EXPECT_EQ(readerMonitor(input).find("** ERROR **"), std::string::npos) << c.fixture;
        for (const auto& [from, to] : c.edits)
            input = replaceOnce(input, from, to);
        const std::string mon = readerMonitor(input);
        EXPECT_NE(mon.find(c.message), std::string::npos) << "no \"" << c.message << "\" in\n" << mon;
    }
}

} // namespace

// An SI project reaches the engine converted to I-P units; its messages show
// the value as the user typed it (the fewest digits that convert to what the
// input holds) and the limits in the user's units, rounded inwards so that
// the limit itself is taken.
TEST(InputMessages, AnSiProjectIsToldInItsOwnUnits)
{
    const std::vector<MessageCase> cases = {
        {"design temperature typed 999 C", "si1zone.inp", {{"DesTemps:  91 59 1 ", "DesTemps:  1830.2 59 1 "}},
         "** ERROR ** Tavo$.inp LINE 27, DESIGN TEMPERATURE: 999 C IS OUTSIDE -101.1 TO 65.5 C."},
        {"the same in an I-P project: the digits as written", "ip2zone.inp", {{"DesTemps:  91 59 1 ", "DesTemps:  1830.2 59 1 "}}, "** ERROR ** Tavo$.inp LINE 27, DESIGN TEMPERATURE: 1830.2 IS OUTSIDE -150 TO 150."},
        {"window top 0.9 m below a sill of 2.1 m", "si1zone.inp", {{"Sill High  3 \r\nWindow Ht  9 ", "Sill High  6.9\r\nWindow Ht  3"}}, "ZONE 1-2 \"Daylit Office\", WINDOW TOP HEIGHT: 0.9 M IS BELOW THE SILL HEIGHT, 2.1 M."},
        {"zone floor area 10,000,000 sq.m.", "si1zone.inp", {{"Flr. Area  1500 \r\n", "Flr. Area  107639100\r\n"}},
         "ZONE 1-2 \"Daylit Office\", FLOOR AREA: 10000000 SQ.M. IS OUTSIDE 0 TO 9290304 SQ.M."},
        {"99999 people in 41.6 sq.m.", "si1zone.inp", {{"Flr. Area  1500 \r\n", "Flr. Area  447.8\r\n"}, {"No.People  12 ", "No.People  99999"}},
         "PEOPLE: 99999 IN 41.6 SQ.M. IS MORE THAN ONE PERSON PER SQ.FT."},
        {"room height 400 m", "si1zone.inp", {{"Room Height : 13", "Room Height : 1312.3"}},
         "ROOM HEIGHT: 400 M IS OUTSIDE 0 TO 304.8 M."},
        {"cooling set point 150 C", "si1zone.inp", {{"\"M-F\"       99  99  99  99  99  99  99  76", "\"M-F\"       99  99  99  99  99  99  99 302"}}, "SET POINT OF HOUR 8: 150 C IS OUTSIDE -45 TO 93 C."},
        {"a count has no unit to convert", "si1zone.inp", {{"No.People  12 ", "No.People  2E7"}},
         "PEOPLE: 20000000 IS OUTSIDE 0 TO 10000000."},
    };
    expectEach(cases);
}

// What the run's set-up would stop on, the reader refuses, so that the front
// end's check (which asks only the reader) and Open name it: a zone whose
// key the building matrix lacks, and a profile number no profile carries.
TEST(InputMessages, TheReaderRefusesWhatTheRunWouldStopOn)
{
    const std::vector<MessageCase> cases = {
        {"zone 0-0", "ip2zone.inp", {{"Zone No.   1-1 ", "Zone No.   0-0 "}},
         "** ERROR ** Tavo$.inp LINE 121, ZONE 0-0 \"North Office\", ZONE NUMBER: 0-0 HAS NO FLOORS, FLOOR AREA OR ROOM HEIGHT; "
         "CHECK THE BUILDING MATRIX."},
        {"a level the matrix does not have", "ip2zone.inp", {{"Zone No.   2-1 ", "Zone No.   3-1 "}}, "ZONE NUMBER: 3-1 HAS NO FLOORS"},
        {"occupancy profile 13", "ip2zone.inp", {{"Occ. Prof  1 ", "Occ. Prof  13"}},
         "** ERROR ** Tavo$.inp LINE 126, ZONE 1-1 \"North Office\", PROFILE: \"13\" IS NOT AMONG THE OCCUPANCY PROFILES, "
         "WHICH ARE 1."},
        {"cooling thermostat 2", "ip2zone.inp", {{"Clg. Stat  1 ", "Clg. Stat  2 "}}, "\"2\" IS NOT AMONG THE COOLING THERMOSTAT PROFILES"},
    };
    expectEach(cases);
}
