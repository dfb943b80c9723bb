// Page numbering of the input report against the engine's own count, and
// the faults the report must survive or stop on cleanly.
#include "gui/project/channels.h"
#include "gui/project/projaccess.h"
#include "gui/project/projwriter.h"
#include "gui/project/runcontrol.h"
#include "test_echo_env.h"

#include <sys/wait.h>
#include <unistd.h>

using namespace korvelt;
using namespace korvelt::test;

namespace {

// The page numbers of the report's page lines, each checked to stand at
// column 115 on a line of its own.
std::vector<int> PageNumbers(const std::vector<std::string>& lines)
{
    std::vector<int> numbers;
    for (const auto& l : lines) {
        const auto at = l.find("... PAGE ");
        if (at == std::string::npos) {
            continue;
        }
        EXPECT_EQ(at, 114u) << l;
        EXPECT_EQ(l.substr(0, 114), std::string(114, ' '));
        EXPECT_EQ(l.substr(l.size() - 4), " ...") << l;
        numbers.push_back(std::stoi(l.substr(at + 9)));
    }
    return numbers;
}

// What the engine adds to its page number before section III: 1 at its
// start, economics, walls, each zone with a floor area, the end of the zone
// list, 2 for light shelves, and section III itself.
int EngineSectionThreePage(const ProjectGlobals& g)
{
    int zones = 0;
    for (int z = 1; z <= g.ZoneCount; ++z) {
        zones += g.ZoneAreas[static_cast<std::size_t>(z)] != 0 ? 1 : 0;
    }
    return 1 + 1 + 1 + zones + 1 + (g.DaylightingUsed == 1 ? 2 : 0) + 1;
}

}  // namespace

TEST(EchoPages, PageLinesAndFormFeedsFollowTheEnginesCount)
{
    for (const char* fixture : {"echo/ip_echo.inp", "echo/si_echo.inp", "two_levels.inp"}) {
        SCOPED_TRACE(fixture);
        EchoEnv env(fixture);
        for (int run = 0; run < 2; ++run) {  // a second report numbers afresh
            const auto lines = env.echoLines();
            for (const auto& l : lines) {
                EXPECT_TRUE(l.find('\f') == std::string::npos || l == "\f") << l;
            }
            const std::vector<int> numbers = PageNumbers(lines);
            ASSERT_FALSE(numbers.empty());
            for (std::size_t i = 0; i < numbers.size(); ++i) {
                EXPECT_EQ(numbers[i], static_cast<int>(i) + 2);
            }
            EXPECT_EQ(numbers.back() + 1, EngineSectionThreePage(env.g()));
        }
    }
}

TEST(EchoPages, TwoDigitPageNumber)
{
    EchoEnv env("echo/si_echo.inp");
    ProjectGlobals& g = env.g();
    // Eight copies of the first zone make pages 5 to 14.
    for (int z = 3; z <= 8; ++z) {
        for (int f = 1; f <= kZoneFields; ++f) {
            ZoneField(g, f, z) = ZoneField(g, f, 1);
        }
        g.ZoneFileIds[static_cast<std::size_t>(z)] = "1-" + std::to_string(z);
        g.ZoneAreas[static_cast<std::size_t>(z)] = g.ZoneAreas[1];
    }
    g.ZoneCount = 8;
    const auto lines = env.echoLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(114, ' ') + "... PAGE  10 ..."), lines.end());
    EXPECT_EQ(PageNumbers(lines).back(), 12);
}

// The engine itself, run on the engine input of the same project for one
// day, numbers its section III page right behind the report's last page.
TEST(EchoPages, EngineNumbersSectionThreeAfterTheReport)
{
    const std::filesystem::path exe = std::filesystem::path(KORVELT_APP_DIR_BUILT) / "tavo";
    if (!std::filesystem::exists(exe)) {
        GTEST_SKIP() << "engine not built";
    }
    for (const char* fixture : {"echo/ip_echo.inp", "echo/si_echo.inp"}) {
        SCOPED_TRACE(fixture);
        EchoEnv env(fixture);
        const auto root = env.dir().path();
        std::filesystem::copy_file(std::filesystem::path(KORVELT_DATA_DIR) / "Codes" / "HTfuel.txt",
                                   root / "Codes" / "HTfuel.txt");
        std::filesystem::copy(std::filesystem::path(KORVELT_DATA_DIR) / "temp" / "WthSeq", root / "temp" / "WthSeq",
                              std::filesystem::copy_options::recursive);
        const std::vector<int> numbers = PageNumbers(env.echoLines());
        ASSERT_FALSE(numbers.empty());
        WriteEngineInput(env.g());
        RunControlOptions options;
        options.energyCode = env.g().EnergyCode;
        options.beginDay = 1;
        options.endDay = 1;
        // The band is in the project's unit: an SI project's in degrees C.
        if (env.g().UnitsFlag == 2) {
            options.comfortLower = 20;
            options.comfortUpper = 26;
        }
        WriteRunControlFile(options);

        const pid_t pid = fork();
        if (pid == 0) {
            if (chdir((root / "temp").c_str()) == 0) {
                execl(exe.c_str(), "tavo", static_cast<char*>(nullptr));
            }
            _exit(127);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

        int enginePage = 0;
        for (const auto& l : SplitLines(TempDir::read(root / "temp" / "Sim$.out"))) {
            if (l.starts_with("III.") && l.size() >= 126 && l.substr(114, 9) == ".... PAGE") {
                enginePage = std::stoi(l.substr(123, 3));
            }
        }
        EXPECT_EQ(enginePage, numbers.back() + 1);
    }
}
