/*
 * Supplies listings for the result-window tests in two ways. SampleListing runs the built engine
 * on a sample project inside a throwaway program folder and caches the bytes per sample.
 * ListingBuilder writes a hand-made listing with the engine report's page markers, page heads and
 * section titles. At places text at a 1-based column, and PageHead emits the form feed and heading
 * block a report page starts with. lines gives the listing line by line, and build joins those
 * lines with CRLF.
 */
#include "resultsenv.h"

#include "gui/base/textbytes.h"
#include "gui/project/echo.h"
#include "gui/project/projreader.h"
#include "gui/project/runhandoff.h"

#include <map>

namespace korvelt::test {

// Results sit in a static map keyed by sample name, so each name reaches the engine run at most
// once per test program. A missing engine or sample returns an empty string and is not stored.
std::string SampleListing(const std::string& sampleName)
{
    static std::map<std::string, std::string> listings;
    if (auto it = listings.find(sampleName); it != listings.end())
        return it->second;

    const fs::path engine = fs::path(KORVELT_APP_DIR_BUILT) / "tavo";
    const fs::path sample = fs::path(KORVELT_DATA_DIR) / "sample" / sampleName;
    EXPECT_TRUE(fs::exists(engine)) << engine;
    EXPECT_TRUE(fs::exists(sample)) << sample;
    if (!fs::exists(engine) || !fs::exists(sample))
        return {};

    // The program folder is redirected to the temporary folder before the data folder, the temp
    // subfolder and the engine are copied into it. The listing is later read from that folder's
    // temp/tavo$.out.
    TempDir dir;
    AppDirOverride app(dir.path());
    ScriptedDialogs dialogs;
    DialogScope scope(dialogs);
    ScopedGlobals globals;
    fs::copy(KORVELT_DATA_DIR, dir.path(), fs::copy_options::recursive);
    fs::create_directories(dir.path() / "temp");
    fs::copy_file(engine, dir.path() / "tavo");
    ProjectGlobals& g = *globals;
    // The project is read through channel 1, and all channels are closed again before the run
    // inputs are written.
    OpenChannel(1, sample, ChannelMode::Input);
    const ProjectReadResult read = ReadProject(g);
    CloseAllChannels();
    EXPECT_TRUE(read.ok) << read.message;
    WriteRunInputs(g, DefaultRunOptions(g), true);
    // The run period is set to the whole evaluation year after the run inputs are written and
    // before the input echo is written. The engine then runs, JoinEngineReports follows, and the
    // listing is read only once every channel is closed.
    g.RunPeriod[1] = "1-Jan-" + g.EvaluationYear;
    g.RunPeriod[2] = "31-Dec-" + g.EvaluationYear;
    const EchoResult echo = WriteInputEcho(g);
    EXPECT_TRUE(echo.ok) << echo.message;
    const EngineRunResult run = RunEngine();
    EXPECT_TRUE(run.ok()) << run.error;
    JoinEngineReports(g);
    CloseAllChannels();
    const std::string bytes = TempDir::read(dir.path() / "temp" / "tavo$.out");
    EXPECT_FALSE(bytes.empty()) << sampleName;
    listings[sampleName] = bytes;
    return bytes;
}

// 114 blanks put "... PAGE " at column 115; PageMarker(2) ends in "... PAGE 2 ...".
std::string PageMarker(int n)
{
    return std::string(114, ' ') + "... PAGE " + std::to_string(n) + " ...";
}

namespace {

// Pads or cuts line so that item starts at the 1-based column. Example: the 29-character project
// title with column 75 gets 45 blanks before its item.
std::string At(std::string line, std::size_t column, const std::string& item)
{
    if (line.size() < column - 1)
        line.resize(column - 1, ' ');
    return line.substr(0, column - 1) + item;
}

// A page head is a form-feed line, then the title with its page label at column 99, a blank line,
// four project lines, and a rule of 126 '=' after three blanks.
void PageHead(std::vector<std::string>& out, const std::string& title, int page)
{
    out.push_back("\f");
    out.push_back(At(title, 99, ".... PAGE " + std::to_string(page) + " ...."));
    out.push_back("");
    out.push_back(At("*** PROJECT:     Test Project", 75, "LOCATION:     Testville, ZZ"));
    out.push_back("    DESCRIPTION: Hand-made listing");
    out.push_back(At("    TYPE:        Office Building.. 26", 75, "SCHEME:       Scheme 1"));
    out.push_back("    WEATHER YR.: 2020");
    out.push_back("   " + std::string(126, '='));
}

}  // namespace

// page starts at 1 and is incremented before every marker or head, so the first marker reads page
// 2. With the default 4 zones, the zone pages are 3..6, section III is page 7 and the section VIII
// marker is page 12.
std::vector<std::string> ListingBuilder::lines() const
{
    std::vector<std::string> out;
    int page = 1;
    // Section I: the input echo's head.
    out.push_back(std::string(132, '='));
    out.push_back(" ANALYSIS FOR: Test Project");
    out.push_back("               Hand-made listing");
    out.push_back("               Testville, ZZ");
    out.push_back("               Preliminary");
    out.push_back("   LOCATION:   Testville, ZZ   40 Deg.Lat.");
    out.push_back("   WEATHER INPUT DATA:");
    for (int i = 1; i <= 12; ++i)
        out.push_back(i == 13 ? "" : "   weather line " + std::to_string(i));
    out.push_back("          SQ.FT. OF HORIZONTAL SURFACE...       568   880");
    out.push_back(PageMarker(++page));
    out.push_back(At("*** PROJECT:     Test Project", 75, "LOCATION:     Testville, ZZ"));
    out.push_back("I.  P R O J E C T   A N D   B U I L D I N G   D A T A");
    out.push_back("    project data line");
    // Section II: one report page per zone.
    out.push_back("II.  Z O N E - B Y - Z O N E   P R O P E R T I E S");
    out.push_back("    " + std::string(60, '-'));
    // Each zone gets its own page: a form feed, a marker, the project line, then a zone line "ZONE
    // 1-z" and one property line.
    for (int z = 1; z <= zones; ++z) {
        out.push_back("\f");
        out.push_back(PageMarker(++page));
        out.push_back(At("*** PROJECT:     Test Project", 75, "LOCATION:     Testville, ZZ"));
        out.push_back("    ZONE  1-" + std::to_string(z) + " Zone number " + std::to_string(z));
        out.push_back("        zone " + std::to_string(z) + " properties");
    }
    // Sections III to VIII of the engine report.
    PageHead(out, "III.  M O N T H L Y   S U M M A R I E S", ++page);
    out.push_back("MON   SPACE    SOLAR    H.W.     COOLING  FAN");
    if (withSchemeLine)
        out.push_back("    SCHEME 2 of the study");
    out.push_back("TOT    116.6");
    PageHead(out, "IV.  D E S I G N   D A T A   F O R   H V A C   Z O N E S:", ++page);
    out.push_back("    hvac zone data");
    out.push_back("IV(a).  C E N T R A L   P L A N T");
    out.push_back("    central plant data");
    PageHead(out, "V.  P E A K   D E M A N D   P R O F I L E S :", ++page);
    out.push_back("    peak demand");
    PageHead(out, "VI.  S E A S O N A L   P R O F I L E S :", ++page);
    out.push_back("    seasonal profiles");
    PageHead(out, "VII.  C O S T   B R E A K D O W N :", ++page);
    out.push_back("    costs");
    // Section VIII has a page marker but no form feed and no page head.
    out.push_back(PageMarker(++page));
    out.push_back("VIII.  E N D   O F   Y E A R   W E A T H E R   S U M M A R Y :");
    out.push_back("    year weather");
    // The weather report: one daily table per month.
    static const char* const months[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                         "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    // dailyTables may exceed 12; month names then wrap, so table 13 is JANUARY again.
    for (int m = 0; m < dailyTables; ++m) {
        out.push_back(std::string(" DAILY WEATHER SUMMARIES FOR ") + months[m % 12] + " 2020");
        out.push_back("   day 1 of " + std::string(months[m % 12]));
        out.push_back("   day 2 of " + std::string(months[m % 12]));
    }
    out.push_back(" YEAR STATISTICS");
    // Section IX: the comfort report.
    out.push_back("\f");
    out.push_back("IX.   S P A C E   T E M P E R A T U R E S  & RH:");
    out.push_back("      ------------------------------------------------");
    for (int p = 1; p <= comfortPages; ++p) {
        out.push_back(At("*** PROJECT:     Test Project", 75, "LOCATION:     Testville, ZZ"));
        for (int h = 2; h <= 12; ++h)
            out.push_back("    comfort page " + std::to_string(p) + " heading " + std::to_string(h));
        // A block is its ZONE line plus comfortBlockLines-1 body lines, so comfortBlockLines
        // counts the whole block. With the defaults, each page has 1 + 11 + 3×10 + 1 = 43 lines.
        for (int z = 1; z <= comfortZoneBlocks; ++z) {
            out.push_back(" ZONE1-" + std::to_string(z) + "   - Temperatures page " + std::to_string(p));
            for (int b = 1; b < comfortBlockLines; ++b)
                out.push_back("  page " + std::to_string(p) + " zone " + std::to_string(z) + " line " +
                              std::to_string(b));
        }
        out.push_back("");
    }
    return out;
}

// Every line, the last included, ends in CRLF, as in ChartListing::build.
std::string ListingBuilder::build() const
{
    std::string s;
    for (const std::string& l : lines())
        s += l + "\r\n";
    return s;
}

}  // namespace korvelt::test
