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

// Each fixture is looked up here by its case name plus an extension, and so is the shared
// small-office input. The folder comes from the KORVELT_TEST_DIR build definition.
fs::path faultDir() { return fs::path(KORVELT_TEST_DIR) / "faults"; }

// The result of one engine run. status keeps -1 when fork fails, when the run is killed at the
// limit, and when the child ends by a signal, because only a normal exit sets it.
struct TimedRun {
    int status = -1;        // exit status, -1 when killed or not started
    bool timedOut = false;
    std::string stderrText;
};

// The built engine in `work`, killed after `limit`.
TimedRun runTavoTimed(const fs::path& work, std::chrono::seconds limit)
{
    // The defaults are what a failed fork returns: status -1, not timed out, and no error text. A
    // test that expects status 0, 1 or 2 then fails.
    TimedRun r;
    // The engine binary is found under the KORVELT_APP_DIR_BUILT build definition and started with
    // no arguments, so it takes all its input from the files in its working folder.
    const std::string exe = std::string(KORVELT_APP_DIR_BUILT) + "/tavo";
    // The child's error output goes to a file in the work folder, and the parent reads it after
    // the child has ended. This is how a test can require that nothing reached the error output.
    const fs::path errFile = work / "stderr.txt";
    pid_t pid = fork();
    if (pid == 0) {
        // The child moves into `work` before exec, so the relative names the engine opens resolve
        // there (tavo$.inp, tavo$.tmp, Monitor.txt). Exit code 126 marks a failed chdir, apart
        // from 127 for a failed exec.
        if (chdir(work.c_str()) != 0)
            _exit(126);
        // If the file can't be opened, fd 2 stays the one inherited from the test process, so the
        // engine's error text is not captured.
        int fd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0)
            dup2(fd, 2);
        // argv[0] is "tavo" and the list ends at the null pointer. The _exit below runs only when
        // exec fails, and it skips the exit handlers the forked copy of the test process would
        // otherwise run.
        execl(exe.c_str(), "tavo", static_cast<char*>(nullptr));
        _exit(127);
    }
    // A failed fork returns before any wait, and no error file is read.
    if (pid < 0)
        return r;
    // The deadline uses the steady clock, so a change of wall-clock time can't stretch or cut the
    // limit.
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // The loop polls without blocking and sleeps 20 ms between checks. A 60-second limit allows
    // about 3000 polls before the kill.
    for (;;) {
        pid_t w = waitpid(pid, &status, WNOHANG);
        if (w == pid)
            break;
        // Past the deadline the child is killed, and the blocking waitpid reaps it so that no
        // zombie stays behind. status then holds the signal result, which the check below leaves
        // out.
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            r.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Only a normal exit records a code. A timed-out run keeps status -1 even though waitpid
    // filled in `status`.
    if (!r.timedOut && WIFEXITED(status))
        r.status = WEXITSTATUS(status);
    // The error text is read even after a timeout. The file is then removed, so the work folder
    // keeps only what the engine wrote.
    r.stderrText = readBytes(errFile);
    fs::remove(errFile);
    return r;
}

// A program folder with the shipped code tables and weather tables.
struct FaultFolder {
    // `root` stands for the program folder, with Codes under it. `work` is its temp subfolder,
    // where the engine runs and where each case's files are written.
    fs::path root, work;
    FaultFolder()
    {
        // Two random draws are joined into the folder name, so folders made at the same time,
        // including by parallel test runs, don't share files.
        std::random_device rd;
        root = fs::temp_directory_path() / ("tavo-fault-" + std::to_string(rd()) + std::to_string(rd()));
        work = root / "temp";
        const fs::path data(KORVELT_DATA_DIR);
        fs::create_directories(work);
        // work is created first, so the recursive copy of data/temp puts its contents inside work
        // rather than making work from them. fs::copy throws if a source folder is absent.
        fs::copy(data / "Codes", root / "Codes", fs::copy_options::recursive);
        fs::copy(data / "temp", work, fs::copy_options::recursive);
    }
    // The error_code overload is used so that a failed removal can't throw out of a destructor.
    ~FaultFolder()
    {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // The case's files under the names the engine reads; a case without an
    // engine input runs with the small-office input.
    void load(const std::string& name) const
    {
        // Each fault fixture extension maps to the name the engine reads: .epw becomes tavo$.tmy
        // and .wth becomes tmy2lines.wth. A fixture that exists overwrites the copy from
        // data/temp; a missing one leaves that copy in place.
        const std::pair<const char*, const char*> kinds[] = {
            {".inp", "tavo$.inp"}, {".tmp", "tavo$.tmp"}, {".epw", "tavo$.tmy"}, {".wth", "tmy2lines.wth"}};
        for (const auto& [ext, target] : kinds)
            if (fs::exists(faultDir() / (name + ext)))
                fs::copy_file(faultDir() / (name + ext), work / target, fs::copy_options::overwrite_existing);
        // Only a case with no .inp of its own gets the small-office input, and at that point the
        // target is known to be absent.
        if (!fs::exists(work / "tavo$.inp"))
            fs::copy_file(faultDir() / "small-office.inp", work / "tavo$.inp");
    }
};

// One fixture case. The status list also uses 2, a run that is stopped, for the damaged weather
// files. message is matched as a substring of the monitor file, not as a whole line.
struct FaultCase {
    const char* name;
    int status;           // 0 a normal run, 1 refused input
    const char* message;  // a text the monitor file must hold
};

// Every check reads the engine's monitor file from the work folder. The engine writes its messages
// and the success banner there.
std::string monitorText(const fs::path& work) { return readBytes(work / "Monitor.txt"); }

// An empty fixture. Every parameter comes from the Faults instantiation below.
class FaultFixture : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultFixture, EndsWithItsMessageWithinSeconds)
{
    const FaultCase& c = GetParam();
    // Every case must have its own .tmp run-control fixture. load copies it over the shipped run
    // control, and a missing one stops the case before any run.
    ASSERT_TRUE(fs::exists(faultDir() / (std::string(c.name) + ".tmp"))) << (faultDir() / c.name);
    FaultFolder f;
    f.load(c.name);
    TimedRun r = runTavoTimed(f.work, std::chrono::seconds(60));
    // ASSERT, not EXPECT, so a killed run's partial outputs are never checked.
    ASSERT_FALSE(r.timedOut) << c.name << " did not end";
    // Any text at all on the error output fails the case, including a sanitizer report from an
    // engine that otherwise ended with the right status.
    EXPECT_EQ(r.stderrText, "") << c.name;
    EXPECT_EQ(r.status, c.status) << c.name;
    const std::string mon = monitorText(f.work);
    EXPECT_NE(mon.find(c.message), std::string::npos) << c.name << ": no \"" << c.message << "\" in\n" << mon;
    // The banner must appear exactly when the expected status is 0. For example, the weather cases
    // with "taken as missing" must still end successfully, while refused (1) and stopped (2) runs
    // must not print it.
    if (c.status == 0)
        EXPECT_NE(mon.find("$$ Program ended successfully $$"), std::string::npos) << c.name;
    else
        EXPECT_EQ(mon.find("$$ Program ended successfully $$"), std::string::npos) << c.name;
}

// Each FaultCase becomes its own test in the Faults suite, so one fixture's failure doesn't hide
// the others.
INSTANTIATE_TEST_SUITE_P(Faults, FaultFixture, ::testing::Values(
    FaultCase{"tavo-inp-924978b3", 1, "Tavo$.inp LINE 126, ZONE 1-1 \"North Office\", LIGHTING TYPE: \"1e308\" IS NOT A NUMBER THE ENGINE CAN HOLD."},
    FaultCase{"tavo-inp-efaafb2d", 1, "Tavo$.inp LINE 8, CONSTRUCTION YEAR: \"9.9E+38\" IS NOT A NUMBER THE ENGINE CAN HOLD."},
    FaultCase{"tavo-inp-06f4b438", 1, "Tavo$.inp LINE 8: \"22222222222222222222\" WHERE THE LINE \"Con. Year\" IS EXPECTED"},
    FaultCase{"tavo-inp-740f6fc6", 1, "Tavo$.inp LINE 43, IDENTIFIER: \"9.9E+38\" IS NOT A NUMBER THE ENGINE CAN HOLD."},
    FaultCase{"tavo-inp-ece485dd", 1, "Tavo$.inp LINE 46: \"99999999999999999999\" WHERE THE LINE \"Time Lag\" IS EXPECTED"},
    FaultCase{"tavo-inp-9ba265f5", 1, "Tavo$.inp LINE 117: NUMBER 1 ON THE LINE"},
    FaultCase{"tavo-inp-e63de873", 1, "Tavo$.inp LINE 117: NUMBER 2 ON THE LINE"},
    FaultCase{"tavo-inp-d9ad9c16", 1, "Tavo$.inp LINE 205, ZONE 1-1 \"North Office\", WALL IDENTIFIER: \"-1E99\" IS NOT A NUMBER THE ENGINE CAN HOLD."},
    FaultCase{"tavo-inp-bb30a013", 1, "Tavo$.inp LINE 354, NUMBER OF FLOORS: 1e+38 IS OUTSIDE"},
    FaultCase{"tavo-inp-2e1a0103", 1, "Tavo$.inp LINE 278, ZONE 1-1 \"Open Office\", SURFACE EXPOSURE: \"-1E99\" IS NOT A NUMBER THE ENGINE CAN HOLD."},
    FaultCase{"tavo-tmp-c18c3984", 1, "tavo$.tmp LINE 9, COMFORT LIMIT: \"1e308\" IS NOT A NUMBER THE ENGINE CAN HOLD."},
    FaultCase{"tavo-inp-0bc47704", 1, "Tavo$.inp LINE 273, ZONE 1-2 \"East Office\", SLOPE: \"-1E99\" IS NOT A NUMBER THE ENGINE CAN HOLD."},
    FaultCase{"tavo-epw-95b00015", 0, "taken as missing"},
    FaultCase{"tavo-epw-300187e3", 0, "taken as missing"},
    FaultCase{"tavo-inp-d0e4bafa", 1, "Tavo$.inp LINE 77: NUMBER 13 ON THE LINE \"\"Sat\"        0   0\" DOES NOT FIT."},
    FaultCase{"tavo-inp-d79af6ba", 1, "Tavo$.inp LINE 88: NUMBER 1 ON THE LINE \"00000000000000000000\" DOES NOT FIT."},
    FaultCase{"tavo-inp-812b828d", 1, "Tavo$.inp LINE 130, ZONE 1-1 \"North Office\", RECEPTACLE POWER: -999999999 IS OUTSIDE"},
    FaultCase{"tavo-inp-110af7ba", 1, "Tavo$.inp LINE 170, ZONE 1-1 \"North Office\", SLOPE: \"1e39\" IS NOT A NUMBER THE ENGINE CAN HOLD."},
    FaultCase{"tavo-epw-87570b2f", 2, "** ERROR ** Weather file tavo$.tmy (EPW)"},
    FaultCase{"tavo-epw-2856be05", 2, "is not a valid hour"},
    FaultCase{"tavo-epw-3cc356bb", 2, "is not a valid hour"},
    FaultCase{"tavo-epw-e2888d56", 2, "is not a valid hour"},
    FaultCase{"tavo-epw-2a809116", 1, "tmy2lines.wth LINE 1, LONGITUDE: -123456789012 IS OUTSIDE -180 TO 180."},
    FaultCase{"tavo-epw-8d86ae37", 0, "taken as missing"},
    FaultCase{"tavo-inp-a0ca4728", 1, "Tavo$.inp LINE 1: \"99999999999999999999\" WHERE THE LINE \"KORVELT\" IS EXPECTED"}),
    [](const ::testing::TestParamInfo<FaultCase>& i) {
        // Parameter names may hold only letters, digits and underscores, so each '-' becomes '_'.
        // For example, "tavo-inp-924978b3" becomes "tavo_inp_924978b3". The names must also stay
        // unique, which the distinct case names give.
        std::string n = i.param.name;
        for (char& ch : n)
            if (ch == '-')
                ch = '_';
        return n;
    });

} // namespace

namespace {

// One week of generated weather: enough to show that a legal value runs.
const char* const kWeekRun =
    "Run type  :  3\r\nWthr type :  0\r\n1st day   :  4 \r\nRun begin :  1\r\nRun end   :  7\r\n"
    "Hourly out:  0 \r\nCode Num  :  2 \r\nSkip month: \r\nComfort   :  68        79 \r\n";

// One hand-made case. An empty epw means no recorded weather file is written, and the run uses the
// weather named by its control text.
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
    // Each case edits this one input with replaceOnce at the place the mistake names, so only that
    // edit differs from a clean run.
    const std::string office = readBytes(faultDir() / "small-office.inp");
    ASSERT_FALSE(office.empty()) << faultDir() / "small-office.inp";
    // This fixture supplies the weather file, its run control and its .wth companion for the
    // damaged weather case.
    const std::string epwCase = "tavo-epw-95b00015";
    const std::string epw = readBytes(faultDir() / (epwCase + ".epw"));
    const std::string epwControl = readBytes(faultDir() / (epwCase + ".tmp"));
    ASSERT_FALSE(epw.empty()) << faultDir() / (epwCase + ".epw");
    // In the EPW layout the fields are year, month, day, hour and minute, so this prefix picks the
    // record for hour 3 of 1 January 1995.
    const std::string record = "1995,1,1,3,0,";
    // The third hour's dry bulb, pressure and global radiation made impossible.
    std::string damagedEpw = epw;
    {
        const std::size_t at = damagedEpw.find(record);
        ASSERT_NE(at, std::string::npos);
        // The line is cut at the '\n'. A '\r' before it stays in the last field and is written
        // back, so the line keeps its ending.
        const std::size_t end = damagedEpw.find('\n', at);
        std::string line = damagedEpw.substr(at, end - at);
        std::vector<std::string> f;
        // Splits on every comma and keeps empty fields. "a,,b" gives three fields, and the last
        // field runs to the end of the line once no comma is left.
        for (std::size_t b = 0, c; ; b = c + 1) {
            c = line.find(',', b);
            f.push_back(line.substr(b, c == std::string::npos ? std::string::npos : c - b));
            if (c == std::string::npos)
                break;
        }
        // At least 23 fields must be present, so index 13 exists and the record is not a truncated
        // one.
        ASSERT_GT(f.size(), 22u);
        // By EPW position, field 6 is the dry bulb, field 9 the pressure and field 13 the global
        // horizontal radiation. -2147483649 is one below the smallest 32-bit int, and -1E99 is
        // beyond single precision.
        f[6] = "-2147483649";
        f[9] = "-1E99";
        f[13] = "-999999999";
        // Joins the fields with commas, with none before the first field: k == 0 adds an empty
        // prefix.
        std::string joined;
        for (std::size_t k = 0; k < f.size(); ++k)
            joined += (k ? "," : "") + f[k];
        // Only the span of the one damaged record is replaced. All other records stay byte for
        // byte.
        damagedEpw.replace(at, end - at, joined);
    }
    // Status 0 with a WARNING message covers a value that is legal but unusual. The damaged
    // weather case also ends with 0 and only requires that the bad dry bulb is named in the
    // monitor.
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
    // Each case gets a fresh folder, so no output or input of one case is left behind for the
    // next. SCOPED_TRACE labels every failure with the case.
    for (const Mistake& m : cases) {
        SCOPED_TRACE(m.what);
        FaultFolder f;
        // Both files overwrite the copies from data/temp, so the run control comes from the case
        // and not from the shipped folder.
        writeBytes(f.work / "tavo$.inp", m.input);
        writeBytes(f.work / "tavo$.tmp", m.control);
        // With recorded weather, the file goes in as tavo$.tmy and the fixture's .wth as
        // tmy2lines.wth, the same names load uses.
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
        // The banner must be present exactly when the expected status is 0.
        EXPECT_EQ(mon.find("$$ Program ended successfully $$") != std::string::npos, m.status == 0);
    }
}

namespace {

// Exchanges the first occurrence of a with the first of b; a must end before b starts. For "xAyBz"
// with a = "A" and b = "B", i is 1 and j is 3, giving "xByAz". A missing string is recorded as a
// failure and the text comes back unchanged; b found before a also returns the text unchanged,
// with no failure recorded.
std::string swapped(std::string text, const std::string& a, const std::string& b)
{
    const std::size_t i = text.find(a), j = text.find(b);
    EXPECT_NE(i, std::string::npos) << a;
    EXPECT_NE(j, std::string::npos) << b;
    if (i == std::string::npos || j == std::string::npos || i > j)
        return text;
    return text.substr(0, i) + b + text.substr(i + a.size(), j - i - a.size()) + a + text.substr(j + b.size());
}

// fullFile defaults to null, so most cases give five fields and touch no disk.
struct Nonsense {
    const char* what;
    std::string input;
    std::string control;
    int status;           // 0 runs with a warning, 1 refused, 2 stopped
    const char* message;  // the monitor must hold it
    const char* fullFile = nullptr; // an output that goes to a full disk
};

// Runs each case: the status it must end with, its message in the monitor,
// and a warning (status 0) also in the listing. An empty message: the case
// runs clean, without a word.
void expectEach(const std::vector<Nonsense>& cases)
{
    for (const Nonsense& c : cases) {
        SCOPED_TRACE(c.what);
        FaultFolder f;
        writeBytes(f.work / "tavo$.inp", c.input);
        writeBytes(f.work / "tavo$.tmp", c.control);
        // A full disk is simulated. The real output first gets "old", and name + ".partial"
        // becomes a symbolic link to /dev/full, where every write fails with "No space left on
        // device". The test then requires that "old" is still there after the run.
        if (c.fullFile) {
            writeBytes(f.work / c.fullFile, "old");
            fs::create_symlink("/dev/full", f.work / (std::string(c.fullFile) + ".partial"));
        }
        TimedRun r = runTavoTimed(f.work, std::chrono::seconds(60));
        ASSERT_FALSE(r.timedOut);
        EXPECT_EQ(r.status, c.status);
        const std::string mon = monitorText(f.work);
        EXPECT_NE(mon.find(c.message), std::string::npos) << "no \"" << c.message << "\" in\n" << mon;
        EXPECT_EQ(mon.find("$$ Program ended successfully $$") != std::string::npos, c.status == 0);
        if (c.status == 0) {
            // For a status 0 case, a WARNING must appear exactly when a message is given. An empty
            // message passes both find checks, because find("") returns 0, so for that case only
            // the absence of any warning is tested.
            EXPECT_EQ(mon.find("** WARNING **") != std::string::npos, *c.message != '\0') << mon;
            EXPECT_NE(readBytes(f.work / "Sim$.out").find(c.message), std::string::npos) << "not in the listing";
            // The location keeps its place, the fifth line, for the results windows.
            const auto lines = linesOf(mon);
            ASSERT_GE(lines.size(), 5u);
            EXPECT_EQ(lines[4].rfind(" Boston Logan", 0), 0u) << lines[4];
        }
        if (c.fullFile) {
            // After the failed write the existing output must still hold "old".
            EXPECT_EQ(readBytes(f.work / c.fullFile), "old");
            // Said once, before the closing lines, not again after them.
            EXPECT_EQ(mon.find("COULD NOT BE WRITTEN WHOLE"), mon.rfind("COULD NOT BE WRITTEN WHOLE")) << mon;
        }
    }
}

} // namespace

// Nonsense that used to run to a successful end without a word while it
// changed the results: each is now refused with its file, line and field,
// or warned about where the value is legal but implausible.
TEST(Nonsense, NeverEndsSuccessfullyWithoutAWord)
{
    const std::string office = readBytes(faultDir() / "small-office.inp");
    ASSERT_FALSE(office.empty());
    // The exact cooling profile line for weekdays. Its first value, "85", ends at index 13, so
    // substr(14) is everything after it. Its last four characters are "  85", two blanks and the
    // final value.
    const std::string coolMF = "\"M-F\"       85  85  85  85  85  75  75  75  75  75  75  75  75  75  75  75  75  75  75  75  75  75  85  85";
    // Each case keeps the office input except for one edit. A status 0 case must also name its
    // warning in the listing.
    const std::vector<Nonsense> cases = {
        // Gaps read as 0
        {"monthly line all blank", replaceOnce(office, "Solar:       568   880  1144  1430  1766  1827  1924  1695  1350   946   636   484",
                                               "Solar:    "), kWeekRun, 1,
         "** ERROR ** Tavo$.inp LINE 25, DAILY SOLAR RADIATION: NO VALUE IS GIVEN."},
        {"a lone point", replaceOnce(office, "Int. Mass 10", "Int. Mass ."), kWeekRun, 1, "INTERNAL MASS: NO VALUE IS GIVEN."},
        {"blank number line", replaceOnce(office, "Cool SEER 11.6", "Cool SEER"), kWeekRun, 1, "COOLING EFFICIENCY: NO VALUE IS GIVEN."},
        {"design temperature missing", replaceOnce(office, "DesTemps:  90.9  73.2  7.5", "DesTemps:  90.9  73.2"), kWeekRun, 1,
         "** ERROR ** Tavo$.inp LINE 27, DESIGN TEMPERATURE LINE: 2 NUMBERS WHERE 3 ARE EXPECTED."},
        {"word among numbers", replaceOnce(office, "DesTemps:  90.9  73.2  7.5", "DesTemps:  90.9  73.2  7.5 F"), kWeekRun, 1,
         "DESIGN TEMPERATURE LINE: \"F\" IS NOT A NUMBER."},
        {"hour values short", replaceOnce(office, "\"Sun\"        0   0   0   0   0   0   0   0   0   0   0   0   0   0",
                                          "\"Sun\"        0   0   0   0   0   0   0   0   0   0   0   0   0"), kWeekRun, 1,
         "A \"SUN\" LINE WITH 24 HOURLY VALUES IS EXPECTED; IT HAS THE LABEL \"SUN\", 23 NUMBERS AND 1 WORDS."},
        {"demand rates without the last charge", replaceOnce(office, "DemCharge  N", "DemCharge  Y\r\nDemRates  100  5.5  200"), kWeekRun, 1,
         "DEMAND RATE LINE: 3 NUMBERS; EACH KW LIMIT NEEDS ITS CHARGE."},
        {"blanks inside a number", replaceOnce(office, "Wall Area  1200 ", "Wall Area  - 1200"), kWeekRun, 1,
         "WALL AREA: \"- 1200\" HAS BLANKS INSIDE; A NUMBER IS WRITTEN WITHOUT THEM."},
        {"an exponent without its letter", replaceOnce(office, "Watt/sqft .64", "Watt/sqft .6-4"), kWeekRun, 0,
         "LIGHTING POWER: \".6-4\" HAS AN EXPONENT; IT READS 0.00006."},
        {"value before its field", replaceOnce(office, "Int. Mass 10", "Int. Mass10"), kWeekRun, 1,
         "\"10\" STARTS BEFORE COLUMN 11, WHERE THE VALUE BELONGS."},
        {"a month's value dropped", replaceOnce(office, "41.6  33.4  23.0", "41.6    23.0"), kWeekRun, 1,
         "** ERROR ** Tavo$.inp LINE 23: A NUMBER RUNS OVER FROM THE FIELD OF MONTH 11 INTO THE NEXT; EACH MONTH HAS SIX COLUMNS."},
        // Text cut off
        {"text after a value", replaceOnce(office, "Cool SEER 11.6", "Cool SEER 11.6      9"), kWeekRun, 1,
         "ZONE 1-1 \"North Office\": \"9\" AFTER THE VALUE IS NOT READ."},
        {"thermostat past column 132", replaceOnce(office, coolMF, coolMF.substr(0, coolMF.size() - 4) + std::string(132 - coolMF.size() + 4, ' ') + " 85.0"),
         kWeekRun, 1, "\"85.0\" PAST COLUMN 132 IS NOT READ."},
        {"answer that is no answer", replaceOnce(office, "Econ.CycleYes", "Econ.CycleMaybe"), kWeekRun, 1,
         "ECONOMIZER: THE ANSWER MUST START WITH Y OR N."},
        // Sections by position
        {"thermostat blocks swapped", swapped(office, "COOLING THERMOSTAT (F)", "HEATING THERMOSTAT (F)"), kWeekRun, 1,
         "\"HEATING THERMOSTAT (F)\" WHERE THE COOLING THERMOSTAT PROFILES ARE EXPECTED."},
        {"day rows swapped", swapped(office, "\"Sat\"        0   0   0   0   0   0  10  10", "\"Sun\"        0   0   0   0   0   0   0   0"), kWeekRun, 1,
         "A \"SAT\" LINE WITH 24 HOURLY VALUES IS EXPECTED; IT HAS THE LABEL \"SUN\""},
        // Impossible together, or implausible
        {"dew point above dry bulb", replaceOnce(office, "DP Ave:     13.8", "DP Ave:     33.8"), kWeekRun, 1,
         "** ERROR ** Tavo$.inp LINE 23, MEAN DEW POINT OF JANUARY: 33.8 IS ABOVE THE MEAN DRY BULB, 26.6."},
        {"maximum below mean", replaceOnce(office, "DB Max:     33.5", "DB Max:     23.5"), kWeekRun, 1,
         "** ERROR ** Tavo$.inp LINE 21, MEAN DAILY MAXIMUM OF JANUARY: 23.5 IS BELOW THE MEAN DRY BULB, 26.6."},
        {"a crowd in an office", replaceOnce(office, "No.People  8 ", "No.People  99999"), kWeekRun, 1,
         "PEOPLE: 99999 IN 1600 SQ.FT. IS MORE THAN ONE PERSON PER SQ.FT."},
        {"a dense crowd", replaceOnce(office, "No.People  8 ", "No.People  400"), kWeekRun, 0,
         "** WARNING ** Tavo$.inp LINE 121, ZONE 1-1 \"North Office\", PEOPLE: 400 IN 1600 SQ.FT. IS MORE THAN ONE PERSON PER 5 SQ.FT.; CHECK IT."},
        {"cooling set point 0", replaceOnce(office, coolMF, "\"M-F\"        0" + coolMF.substr(14)), kWeekRun, 0,
         "THERMOSTAT SET POINT OF HOUR 1: 0 IS FAR OUTSIDE THE USUAL 40 TO 100; CHECK IT."},
        {"window top below the sill", replaceOnce(office, "Window Ht  7.5 ", "Window Ht  .5 "), kWeekRun, 1,
         "ZONE 1-1 \"North Office\", WINDOW TOP HEIGHT: 0.5 IS BELOW THE SILL HEIGHT, 2.5."},
        {"a floor area warned about above the station", replaceOnce(office, "FloorArea 6000", "FloorArea 20000000"), kWeekRun, 0,
         "** WARNING ** Tavo$.inp LINE 10, FLOOR AREA: 20000000 IS FAR OUTSIDE THE USUAL 0 TO 10000000; CHECK IT."},
        {"comfort limit of 6", office, replaceOnce(kWeekRun, "68        79", "6         79"), 0,
         "** WARNING ** tavo$.tmp LINE 9, COMFORT LIMIT: 6 IS FAR OUTSIDE THE USUAL 15 TO 90; CHECK IT."},
        // Shades and walls
        {"shade fraction 1.5", replaceOnce(office, "Ext. Shd. N0. N0. N0.", "Ext. Shd. F1.5 N0. N0."), kWeekRun, 1,
         "SHADE 1: THE SHADED FRACTION 1.5 IS OUTSIDE 0 TO 1."},
        {"shade letter", replaceOnce(office, "Ext. Shd. N0. N0. N0.", "Ext. Shd. X.5 N0. N0."), kWeekRun, 1,
         "SHADE 1: \"X\" IS NOT ONE OF N, F, T, L OR R."},
        {"wall id not found", replaceOnce(office, "Wall ID.   6 ", "Wall ID.   7 "), kWeekRun, 1,
         "ZONE 1-1 \"North Office\", WALL IDENTIFIER: 7 IS NOT AMONG THE WALL AND ROOF ASSEMBLIES."},
        {"set-up error counted in the monitor", replaceOnce(office, "Win. Area  480 ", "Win. Area  1300"), kWeekRun, 1,
         "ERRORS FOUND IN SETTING UP THE BUILDING; THE RUN STOPS."},
        // Run-control file
        {"run lines swapped", office, swapped(kWeekRun, "Run begin :  1", "Run end   :  7"), 1,
         "tavo$.tmp LINE 4: \"Run end   :\" WHERE THE LINE \"Run begin\" IS EXPECTED"},
        {"blank run end", office, replaceOnce(kWeekRun, "Run end   :  7", "Run end   :"), 1,
         "tavo$.tmp LINE 5, RUN END: \"\" IS NOT A WHOLE NUMBER THE ENGINE CAN TAKE."},
        {"text after hourly output", office, replaceOnce(kWeekRun, "Hourly out:  0 ", "Hourly out:  0          1"), 1,
         "tavo$.tmp LINE 6, HOURLY OUTPUT: \"1\" AFTER THE VALUE IS NOT READ."},
        {"weekday 9", office, replaceOnce(kWeekRun, "1st day   :  4 ", "1st day   :  9 "), 1,
         "tavo$.tmp LINE 3, FIRST WEEKDAY: 9 IS OUTSIDE 1 TO 7."},
        {"month 13 skipped", office, replaceOnce(kWeekRun, "Skip month: ", "Skip month:  13 "), 1,
         "tavo$.tmp LINE 8, SKIP MONTH: 13 IS NOT A MONTH NUMBER, 1 TO 12."},
        {"comfort band upside down", office, replaceOnce(kWeekRun, "68        79", "79        68"), 1,
         "tavo$.tmp LINE 9, COMFORT LIMIT: THE LOWER LIMIT 79 IS NOT BELOW THE UPPER 68."},
        // A full disk
        {"Sim$.out on a full disk", office, kWeekRun, 2,
         "** ERROR ** Sim$.out (No space left on device) COULD NOT BE WRITTEN WHOLE; THE DISK MAY BE FULL.", "Sim$.out"},
    };
    // Every case runs in its own folder with a 60-second limit.
    expectEach(cases);
}

// The smallest input of each class that still ran without a word: a
// fraction in a whole-number field, a tab, a control or non-ASCII byte in a
// number, two numbers in one field, a lone point, and set points that cross.
TEST(Nonsense, BytesFractionsAndSplitNumbers)
{
    const std::string office = readBytes(faultDir() / "small-office.inp");
    ASSERT_FALSE(office.empty());
    // The weekday occupancy line up to its ninth value, "95". Each value takes four columns from
    // column 14, so the line ends in column 46. Replacing its last character puts the NUL or byte
    // 181 in column 46, which the messages name.
    const std::string occupancy = "\"M-F\"        0   0   0   0   0   0  10  20  95";
    // The weekday heating line up to its second value. Writing 90 for hour 1 sets heating above
    // the cooling profile's 85.
    const std::string heating = "\"M-F\"       60  60";
    using namespace std::string_literals;
    // The "\0"s literals keep the NUL in the string; a plain literal would stop at it. "\xB5" is
    // byte 181.
    const std::vector<Nonsense> cases = {
        // A fraction in a whole-number field
        {"profile .1", replaceOnce(office, "Clg. Stat 1", "Clg. Stat .1"), kWeekRun, 1,
         "** ERROR ** Tavo$.inp LINE 133, ZONE 1-1 \"North Office\", PROFILE: 0.1 IS NOT A WHOLE NUMBER."},
        {"HVAC type 4.7", replaceOnce(office, "HVAC Type 4", "HVAC Type 4.7"), kWeekRun, 1,
         "** ERROR ** Tavo$.inp LINE 135, ZONE 1-1 \"North Office\", HVAC TYPE: 4.7 IS NOT A WHOLE NUMBER."},
        {"exposure 2.5", replaceOnce(office, "Surf Exp.  2 ", "Surf Exp.  2.5"), kWeekRun, 1,
         "** ERROR ** Tavo$.inp LINE 152, ZONE 1-1 \"North Office\", SURFACE EXPOSURE: 2.5 IS NOT A WHOLE NUMBER."},
        {"part of a floor, which the sketch takes", replaceOnce(office, "No. of Flrs : 1", "No. of Flrs : 1.5"), kWeekRun, 0,
         "** WARNING ** Tavo$.inp LINE 579, NUMBER OF FLOORS: 1.5 IS NOT A WHOLE NUMBER; THE ENGINE TAKES 1."},
        {"zone 1.5-1", replaceOnce(office, "Zone No.  1-1", "Zone No.  1.5-1"), kWeekRun, 1,
         "** ERROR ** Tavo$.inp LINE 117, ZONE NUMBER: 1.5 IS NOT A WHOLE NUMBER."},
        // Tabs: a blank between items, refused where they shift a column
        {"tab after the label", replaceOnce(office, "OA CFM    CS .085", "OA CFM\tCS .085"), kWeekRun, 1,
         "** ERROR ** Tavo$.inp LINE 125, ZONE 1-1 \"North Office\": \"<TAB>CS .085\" STARTS BEFORE COLUMN 11, WHERE THE VALUE BELONGS."},
        {"tab between items", replaceOnce(office, "OA CFM    CS .085", "OA CFM    CS\t.085"), kWeekRun, 0, ""},
        {"tab in a number field", replaceOnce(office, "Int. Mass 10", "Int. Mass \t10"), kWeekRun, 1,
         "** ERROR ** Tavo$.inp LINE 120, ZONE 1-1 \"North Office\", INTERNAL MASS: \"<TAB>10\" HOLDS A TAB IN COLUMN 11;"},
        // Control and non-ASCII bytes in a number
        {"NUL in a number field", replaceOnce(office, "Int. Mass 10", "Int. Mass 1\0"s), kWeekRun, 1,
         "** ERROR ** Tavo$.inp LINE 120, ZONE 1-1 \"North Office\", INTERNAL MASS: \"1<0>\" HOLDS THE CONTROL BYTE 0 IN COLUMN 12;"},
        {"NUL for a digit of an hour", replaceOnce(office, occupancy, occupancy.substr(0, occupancy.size() - 1) + "\0"s), kWeekRun, 1,
         "** ERROR ** Tavo$.inp LINE 76, COLUMN 46: THE CONTROL BYTE 0 ON THE LINE \"\"M-F\"        0   0\" IS NOT READ;"},
        {"non-ASCII for a digit of an hour", replaceOnce(office, occupancy, occupancy.substr(0, occupancy.size() - 1) + "\xB5"), kWeekRun, 1,
         "** ERROR ** Tavo$.inp LINE 76, COLUMN 46: THE NON-ASCII BYTE 181 ON THE LINE"},
        {"non-ASCII in a number field", replaceOnce(office, "Cool SEER 11.6", "Cool SEER 11.\xB5"), kWeekRun, 1,
         "COOLING EFFICIENCY: \"11.\xB5\" HOLDS THE NON-ASCII BYTE 181 IN COLUMN 14;"},
        // Two numbers in one field, a lone point
        {"two numbers in a field", replaceOnce(office, "Wall Area  1200 ", "Wall Area  12 00"), kWeekRun, 1,
         "** ERROR ** Tavo$.inp LINE 150, ZONE 1-1 \"North Office\", WALL AREA: \"12 00\" IS TWO NUMBERS IN ONE FIELD."},
        {"the seed split in two", replaceOnce(office, "KORVELT   .83766422", "KORVELT   .8 3766422"), kWeekRun, 1,
         "** ERROR ** Tavo$.inp LINE 1, HEADER LINE: 3 NUMBERS WHERE 2 ARE EXPECTED."},
        {"a word in the zone key", replaceOnce(office, "Zone No.  1-1", "Zone No.  T1-1"), kWeekRun, 1,
         "** ERROR ** Tavo$.inp LINE 117, ZONE NUMBER: \"T\" IS NOT A NUMBER."},
        {"two numbers in a month's field", replaceOnce(office, "Wind:       12.9", "Wind:      1 2.9"), kWeekRun, 1,
         "** ERROR ** Tavo$.inp LINE 26, MEAN WIND SPEED: \"1 2.9\" IS TWO NUMBERS IN ONE FIELD."},
        {"a lone point among the design temperatures", replaceOnce(office, "DesTemps:  90.9  73.2  7.5", "DesTemps:  90.9  73.2 . 7.5"),
         kWeekRun, 1, "** ERROR ** Tavo$.inp LINE 27, COLUMN 23: A POINT WITHOUT DIGITS ON THE LINE"},
        {"run begin 1 1", office, replaceOnce(kWeekRun, "Run begin :  1", "Run begin :  1 1"), 1,
         "** ERROR ** tavo$.tmp LINE 4, RUN BEGIN: \"1 1\" IS TWO NUMBERS IN ONE FIELD."},
        {"run end 9  14", office, replaceOnce(kWeekRun, "Run end   :  7", "Run end   :  9  14"), 1,
         "** ERROR ** tavo$.tmp LINE 5, RUN END: \"9  14\" IS TWO NUMBERS IN ONE FIELD."},
        {"two numbers in a comfort field", office, replaceOnce(kWeekRun, "68        79", "6 8       79"), 1,
         "** ERROR ** tavo$.tmp LINE 9, COMFORT LIMIT: \"6 8\" IS TWO NUMBERS IN ONE FIELD."},
        {"a lone point among the skipped months", office, replaceOnce(kWeekRun, "Skip month: ", "Skip month:  ."), 1,
         "** ERROR ** tavo$.tmp LINE 8, SKIP MONTH: A POINT WITHOUT DIGITS IN COLUMN 14 IS NOT A MONTH NUMBER."},
        {"a tab in the run-control file", office, replaceOnce(kWeekRun, "Run type  :  3", "Run type  :\t3"), 1,
         "** ERROR ** tavo$.tmp LINE 1, RUN TYPE: \"<TAB>3\" IS NOT A WHOLE NUMBER THE ENGINE CAN TAKE."},
        // Set points
        {"heating above cooling", replaceOnce(office, heating, "\"M-F\"       90  60"), kWeekRun, 0,
         "** WARNING ** Tavo$.inp LINE 134, HTG. STAT: HEATING PROFILE 1 SETS 90 F AT HOUR 1 OF M-F, ABOVE THE 85 F OF COOLING "
         "PROFILE 1; CHECK IT."},
    };
    // Same checks as above: status, monitor message and banner, plus the listing and location line
    // for a warning.
    expectEach(cases);
}

// One number to a field on the run-control file's free-format line too,
// and a message shows a number as it was typed, not as the machine holds it.
TEST(Nonsense, OneNumberToAFieldAndNumbersAsTyped)
{
    const std::string office = readBytes(faultDir() / "small-office.inp");
    ASSERT_FALSE(office.empty());
    // "1" with 45 zeros is 1e45, above the single-precision limit of about 3.4e38. The message
    // shows the value as typed, 1.23, not as the machine holds it.
    const std::vector<Nonsense> cases = {
        {"skipped month 7.0.0", office, replaceOnce(kWeekRun, "Skip month: ", "Skip month:  7.0.0 "), 1,
         "** ERROR ** tavo$.tmp LINE 8, SKIP MONTH: \"7.0.0\" IN COLUMN 17 HAS TWO POINTS; A NUMBER HAS ONE."},
        {"skipped month - 7", office, replaceOnce(kWeekRun, "Skip month: ", "Skip month:  - 7 "), 1,
         "** ERROR ** tavo$.tmp LINE 8, SKIP MONTH: A SIGN IN COLUMN 14 STANDS BEFORE NO DIGITS;"},
        {"skipped month past single precision", office,
         replaceOnce(kWeekRun, "Skip month: ", "Skip month:  1" + std::string(45, '0') + " "), 1,
         "** ERROR ** tavo$.tmp LINE 8, SKIP MONTH: NUMBER 1 DOES NOT FIT."},
        {"zone 1.23-1", replaceOnce(office, "Zone No.  1-1", "Zone No.  1.23-1"), kWeekRun, 1,
         "** ERROR ** Tavo$.inp LINE 117, ZONE NUMBER: 1.23 IS NOT A WHOLE NUMBER."},
        {"a floor area past the limit", replaceOnce(office, "FloorArea 6000", "FloorArea 200000000"), kWeekRun, 1,
         "FLOOR AREA: 200000000 IS OUTSIDE 0 TO 100000000."},
        {"comfort limits that cross", office, replaceOnce(kWeekRun, "68        79", "1.23      1.1"), 1,
         "tavo$.tmp LINE 9, COMFORT LIMIT: THE LOWER LIMIT 1.23 IS NOT BELOW THE UPPER 1.1."},
    };
    // Each case runs in its own folder through the same checks.
    expectEach(cases);
}

// Every engine input the front end ships or writes in its tests runs
// without a word from the reader (the set-up pass's note that the zones
// outgrow the building's area stands where a fixture does so on purpose).
TEST(Nonsense, CleanInputsRunWithoutAWarning)
{
    // The inputs are read from the source tree, given by the KORVELT_SOURCE_DIR build definition,
    // so the shipped samples and the other suites' fixtures are tested as they stand.
    const fs::path src(KORVELT_SOURCE_DIR);
    const fs::path inputs[] = {src / "data/sample/Small-Office-IP.inp", src / "data/sample/Office-Multilevel-IP.inp",
                               src / "tests/gui/project/fixtures/ip_two_zones.inp", src / "tests/gui/project/fixtures/two_levels.inp",
                               src / "tests/engine/driver/fixtures/ip2zone.inp", src / "tests/engine/driver/fixtures/si1zone.inp",
                               src / "tests/engine/loads/fixtures/year2zone.inp", src / "tests/golden/limits-98-zones.inp",
                               src / "tests/gui/project/fixtures/echo/ip_echo.inp", faultDir() / "small-office.inp"};
    for (const fs::path& in : inputs) {
        SCOPED_TRACE(in.string());
        FaultFolder f;
        // Each input replaces the shipped tavo$.inp; the run control is written just below.
        fs::copy_file(in, f.work / "tavo$.inp");
        // An SI project's comfort band is in degrees C.
        const std::string text = readBytes(in);
        // Only the first line, up to the first '\r', is searched for "  SI". If there is no '\r',
        // find returns npos and substr takes the whole text.
        const bool si = text.substr(0, text.find('\r')).find("  SI") != std::string::npos;
        // The 68 to 79 comfort band is in degrees F. An SI project gets 20 to 26 degrees C
        // instead, since 68 would be far outside the usual range in C.
        writeBytes(f.work / "tavo$.tmp", si ? replaceOnce(kWeekRun, "68        79", "20        26") : std::string(kWeekRun));
        TimedRun r = runTavoTimed(f.work, std::chrono::seconds(60));
        // EXPECT, not ASSERT, so a failed status still lets the warning checks below report what
        // the run wrote.
        EXPECT_EQ(r.status, 0);
        std::string mon = monitorText(f.work);
        std::string sim = readBytes(f.work / "Sim$.out");
        // This one holds a zone of floor area 0 on purpose: its warning is the one expected.
        if (in.filename() == "si1zone.inp") {
            // The exact line includes its three leading blanks and its "\r\n". Removing it whole
            // leaves the rest of the text as if the warning had never been written.
            const std::string warned = "   ** WARNING ** Tavo$.inp LINE 124, ZONE 1-1 \"Empty Zone\", FLOOR AREA: 0; "
                                       "THE ZONE IS LEFT OUT OF THE RUN WITH ALL ITS SURFACES.\r\n";
            // The warning must be in both the monitor and the listing; a missing one stops this
            // input. Only the first copy in each is erased.
            for (std::string* text : {&mon, &sim}) {
                const std::size_t at = text->find(warned);
                ASSERT_NE(at, std::string::npos);
                text->erase(at, warned.size());
            }
        }
        // The monitor is checked only for warnings that name Tavo$.inp, so the set-up pass's own
        // notes may stand. The listing must hold no warning at all once the expected one is gone.
        EXPECT_EQ(mon.find("** WARNING ** Tavo$.inp"), std::string::npos) << mon;
        EXPECT_EQ(sim.find("** WARNING **"), std::string::npos);
        EXPECT_EQ(mon.find("** ERROR **"), std::string::npos) << mon;
        EXPECT_NE(mon.find("$$ Program ended successfully $$"), std::string::npos);
    }
}
