// The damaged inputs a fuzzing pass found, kept as regression fixtures
// (faults/): each one ends with an input error naming its line, or runs
// normally where the value is legal. The built engine runs each case as
// the front end starts it, with a time limit, and nothing may reach its
// error output (the sanitizer build reports there).
#include "enginerun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace enginetest;

namespace {

fs::path faultDir() { return fs::path(KORVELT_TEST_DIR) / "faults"; }

struct TimedRun {
    int status = -1;        // exit status, -1 when killed or not started
    bool timedOut = false;
    std::string stderrText;
};

// The built engine in `work`, killed after `limit`.
TimedRun runTavoTimed(const fs::path& work, std::chrono::seconds limit)
{
    TimedRun r;
    const std::string exe = std::string(KORVELT_APP_DIR_BUILT) + "/tavo";
    const fs::path errFile = work / "stderr.txt";
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(work.c_str()) != 0)
            _exit(126);
        int fd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0)
            dup2(fd, 2);
        execl(exe.c_str(), "tavo", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0)
        return r;
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        pid_t w = waitpid(pid, &status, WNOHANG);
        if (w == pid)
            break;
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            r.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!r.timedOut && WIFEXITED(status))
        r.status = WEXITSTATUS(status);
    r.stderrText = readBytes(errFile);
    fs::remove(errFile);
    return r;
}

// A program folder with the shipped code tables and weather tables.
struct FaultFolder {
    fs::path root, work;
    FaultFolder()
    {
        std::random_device rd;
        root = fs::temp_directory_path() / ("tavo-fault-" + std::to_string(rd()) + std::to_string(rd()));
        work = root / "temp";
        const fs::path data(KORVELT_DATA_DIR);
        fs::create_directories(work);
        fs::copy(data / "Codes", root / "Codes", fs::copy_options::recursive);
        fs::copy(data / "temp", work, fs::copy_options::recursive);
    }
    ~FaultFolder()
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // The case's files under the names the engine reads; a case without an
    // engine input runs with the small-office input.
    void load(const std::string& name) const
    {
        const std::pair<const char*, const char*> kinds[] = {
            {".inp", "tavo$.inp"}, {".tmp", "tavo$.tmp"}, {".epw", "tavo$.tmy"}, {".wth", "tmy2lines.wth"}};
        for (const auto& [ext, target] : kinds)
            if (fs::exists(faultDir() / (name + ext)))
                fs::copy_file(faultDir() / (name + ext), work / target, fs::copy_options::overwrite_existing);
        if (!fs::exists(work / "tavo$.inp"))
            fs::copy_file(faultDir() / "small-office.inp", work / "tavo$.inp");
    }
};

struct FaultCase {
    const char* name;
    int status;           // 0 a normal run, 1 refused input
    const char* message;  // a text the monitor file must hold
};

std::string monitorText(const fs::path& work) { return readBytes(work / "Monitor.txt"); }

class FaultFixture : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultFixture, EndsWithItsMessageWithinSeconds)
{
    const FaultCase& c = GetParam();
    ASSERT_TRUE(fs::exists(faultDir() / (std::string(c.name) + ".tmp"))) << (faultDir() / c.name);
    FaultFolder f;
    f.load(c.name);
    TimedRun r = runTavoTimed(f.work, std::chrono::seconds(60));
    ASSERT_FALSE(r.timedOut) << c.name << " did not end";
    EXPECT_EQ(r.stderrText, "") << c.name;
    EXPECT_EQ(r.status, c.status) << c.name;
    const std::string mon = monitorText(f.work);
    EXPECT_NE(mon.find(c.message), std::string::npos) << c.name << ": no \"" << c.message << "\" in\n" << mon;
    if (c.status == 0)
        EXPECT_NE(mon.find("$$ Program ended successfully $$"), std::string::npos) << c.name;
    else
        EXPECT_EQ(mon.find("$$ Program ended successfully $$"), std::string::npos) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultFixture, ::testing::Values(
    FaultCase{"tavo-inp-924978b3", 1, "Tavo$.inp LINE 126, LIGHTING TYPE: \"1e308\" IS NOT A NUMBER THE ENGINE CAN HOLD."},
    FaultCase{"tavo-inp-efaafb2d", 1, "Tavo$.inp LINE 8, CONSTRUCTION YEAR: \"9.9E+38\" IS NOT A NUMBER THE ENGINE CAN HOLD."},
    FaultCase{"tavo-inp-06f4b438", 1, "Tavo$.inp LINE 8: \"22222222222222222222\" WHERE THE LINE \"Con. Year\" IS EXPECTED"},
    FaultCase{"tavo-inp-740f6fc6", 1, "Tavo$.inp LINE 43, IDENTIFIER: \"9.9E+38\" IS NOT A NUMBER THE ENGINE CAN HOLD."},
    FaultCase{"tavo-inp-ece485dd", 1, "Tavo$.inp LINE 46: \"99999999999999999999\" WHERE THE LINE \"Time Lag\" IS EXPECTED"},
    FaultCase{"tavo-inp-9ba265f5", 1, "Tavo$.inp LINE 117: NUMBER 1 ON THE LINE"},
    FaultCase{"tavo-inp-e63de873", 1, "Tavo$.inp LINE 117: NUMBER 2 ON THE LINE"},
    FaultCase{"tavo-inp-d9ad9c16", 1, "Tavo$.inp LINE 205, WALL IDENTIFIER: \"-1E99\" IS NOT A NUMBER THE ENGINE CAN HOLD."},
    FaultCase{"tavo-inp-bb30a013", 1, "Tavo$.inp LINE 354, NUMBER OF FLOORS: 1e+38 IS OUTSIDE"},
    FaultCase{"tavo-inp-2e1a0103", 1, "Tavo$.inp LINE 278, SURFACE EXPOSURE: \"-1E99\" IS NOT A NUMBER THE ENGINE CAN HOLD."},
    FaultCase{"tavo-tmp-c18c3984", 1, "tavo$.tmp LINE 9, COMFORT LIMIT: \"1e308\" IS NOT A NUMBER THE ENGINE CAN HOLD."},
    FaultCase{"tavo-inp-0bc47704", 1, "Tavo$.inp LINE 273, SLOPE: \"-1E99\" IS NOT A NUMBER THE ENGINE CAN HOLD."},
    FaultCase{"tavo-epw-95b00015", 0, "taken as missing"},
    FaultCase{"tavo-epw-300187e3", 0, "taken as missing"},
    FaultCase{"tavo-inp-d0e4bafa", 1, "Tavo$.inp LINE 77: NUMBER 13 ON THE LINE \"\"Sat\"        0   0\" DOES NOT FIT."},
    FaultCase{"tavo-inp-d79af6ba", 1, "Tavo$.inp LINE 88: NUMBER 1 ON THE LINE \"00000000000000000000\" DOES NOT FIT."},
    FaultCase{"tavo-inp-812b828d", 1, "Tavo$.inp LINE 130, RECEPTACLE POWER: -999999999 IS OUTSIDE"},
    FaultCase{"tavo-inp-110af7ba", 1, "Tavo$.inp LINE 170, SLOPE: \"1e39\" IS NOT A NUMBER THE ENGINE CAN HOLD."},
    FaultCase{"tavo-epw-87570b2f", 2, "** ERROR ** Weather file tavo$.tmy (EPW)"},
    FaultCase{"tavo-epw-2856be05", 2, "is not a valid hour"},
    FaultCase{"tavo-epw-3cc356bb", 2, "is not a valid hour"},
    FaultCase{"tavo-epw-e2888d56", 2, "is not a valid hour"},
    FaultCase{"tavo-epw-2a809116", 1, "tmy2lines.wth LINE 1, LONGITUDE: -123456789012 IS OUTSIDE -180 TO 180."},
    FaultCase{"tavo-epw-8d86ae37", 0, "taken as missing"},
    FaultCase{"tavo-inp-a0ca4728", 1, "Tavo$.inp LINE 1: \"99999999999999999999\" WHERE THE LINE \"KORVELT\" IS EXPECTED"}),
    [](const ::testing::TestParamInfo<FaultCase>& i) {
        std::string n = i.param.name;
        for (char& ch : n)
            if (ch == '-')
                ch = '_';
        return n;
    });

} // namespace

namespace {

std::string replaceOnce(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// One week of generated weather: enough to show that a legal value runs.
const char* const kWeekRun =
    "Run type  :  3\r\nWthr type :  0\r\n1st day   :  4 \r\nRun begin :  1\r\nRun end   :  7\r\n"
    "Hourly out:  0 \r\nCode Num  :  2 \r\nSkip month: \r\nComfort   :  68        79 \r\n";

struct Mistake {
    const char* what;
    std::string input;     // the engine input
    std::string control;   // the run-control file
    std::string epw;       // a recorded weather file, when the case uses one
    int status;
    const char* message;
};

} // namespace

// The typing mistakes that used to pass without a word: each now gives its
// message, an error where the value cannot mean anything, a warning where
// it is legal but far from the usual.
TEST(TypingMistakes, EachGivesItsMessage)
{
    const std::string office = readBytes(faultDir() / "small-office.inp");
    ASSERT_FALSE(office.empty()) << faultDir() / "small-office.inp";
    const std::string epwCase = "tavo-epw-95b00015";
    const std::string epw = readBytes(faultDir() / (epwCase + ".epw"));
    const std::string epwControl = readBytes(faultDir() / (epwCase + ".tmp"));
    ASSERT_FALSE(epw.empty()) << faultDir() / (epwCase + ".epw");
    const std::string record = "1995,1,1,3,0,";
    // The third hour's dry bulb, pressure and global radiation made impossible.
    std::string damagedEpw = epw;
    {
        const std::size_t at = damagedEpw.find(record);
        ASSERT_NE(at, std::string::npos);
        const std::size_t end = damagedEpw.find('\n', at);
        std::string line = damagedEpw.substr(at, end - at);
        std::vector<std::string> f;
        for (std::size_t b = 0, c; ; b = c + 1) {
            c = line.find(',', b);
            f.push_back(line.substr(b, c == std::string::npos ? std::string::npos : c - b));
            if (c == std::string::npos)
                break;
        }
        ASSERT_GT(f.size(), 22u);
        f[6] = "-2147483649";
        f[9] = "-1E99";
        f[13] = "-999999999";
        std::string joined;
        for (std::size_t k = 0; k < f.size(); ++k)
            joined += (k ? "," : "") + f[k];
        damagedEpw.replace(at, end - at, joined);
    }
    const std::vector<Mistake> cases = {
        {"window U-factor .36 -> 25", replaceOnce(office, "U-Factor     .36", "U-Factor     25"), kWeekRun, "", 0,
         "** WARNING ** Tavo$.inp LINE 67, U-FACTOR: 25 IS FAR OUTSIDE THE USUAL 0 TO 2; CHECK IT."},
        {"wall absorptance 0.75 -> 1234", replaceOnce(office, "Solar Abs 0.75", "Solar Abs 1234"), kWeekRun, "", 1,
         "** ERROR ** Tavo$.inp LINE 52, SOLAR ABSORPTANCE: 1234 IS OUTSIDE 0 TO 1."},
        {"blank line before Wind:", replaceOnce(office, "Wind:", "\r\nWind:"), kWeekRun, "", 1,
         "** ERROR ** Tavo$.inp LINE 26: \"\" WHERE THE LINE \"Wind:\" IS EXPECTED; THE INPUT IS READ NO FURTHER."},
        {"matrix lines missing", replaceOnce(office, "No. of Flrs : 1\r\nRoom Height : 12\r\n", ""), kWeekRun, "", 1,
         "** ERROR ** Tavo$.inp LINE 579: \"Floor Area  : 6000\" WHERE THE LINE \"No. of Flrs\" IS EXPECTED"},
        {"damaged EPW values", office, epwControl, damagedEpw, 0, "the dry bulb -2147483649"},
        {"seed of 140 digits", replaceOnce(office, "KORVELT   .83766422", "KORVELT   " + std::string(140, '9')), kWeekRun, "", 1,
         "** ERROR ** Tavo$.inp LINE 1: NUMBER 1 ON THE LINE \"KORVELT   9999999999\" DOES NOT FIT."},
        {"begin after the end", office, replaceOnce(kWeekRun, "Run begin :  1", "Run begin :  400"), "", 1,
         "** ERROR ** tavo$.tmp LINE 4, RUN BEGIN: DAY 400 IS AFTER THE LAST DAY OF THE RUN, 7."},
    };
    for (const Mistake& m : cases) {
        SCOPED_TRACE(m.what);
        FaultFolder f;
        writeBytes(f.work / "tavo$.inp", m.input);
        writeBytes(f.work / "tavo$.tmp", m.control);
        if (!m.epw.empty()) {
            writeBytes(f.work / "tavo$.tmy", m.epw);
            fs::copy_file(faultDir() / (epwCase + ".wth"), f.work / "tmy2lines.wth");
        }
        TimedRun r = runTavoTimed(f.work, std::chrono::seconds(60));
        ASSERT_FALSE(r.timedOut);
        EXPECT_EQ(r.stderrText, "");
        EXPECT_EQ(r.status, m.status);
        const std::string mon = monitorText(f.work);
        EXPECT_NE(mon.find(m.message), std::string::npos) << "no \"" << m.message << "\" in\n" << mon;
        EXPECT_EQ(mon.find("$$ Program ended successfully $$") != std::string::npos, m.status == 0);
    }
}
