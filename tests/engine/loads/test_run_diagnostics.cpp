// The diagnostic file "Tavo$.tst" that an optional "detail.hry" asks for:
// nothing without it, the moisture balance at level 5, weather, surface and
// load lines at level 6, each field in its documented width.
#include "runfolder.h"

#include <gtest/gtest.h>

#include <regex>

using namespace tavo::test;

namespace {

// January only: 31 days of 24 hours, two zones.
constexpr std::size_t kZoneHours = 31 * 24 * 2;

// Fixed-column patterns: Iw, and Fw.d with its point or w asterisks.
std::string I(int w) { return "[ 0-9-]{" + std::to_string(w) + "}"; }
std::string F(int w, int d)
{
    return "(?:[ 0-9-]{" + std::to_string(w - d - 1) + "}\\." + (d > 0 ? "[0-9]{" + std::to_string(d) + "}" : "")
         + "|\\*{" + std::to_string(w) + "})";
}

std::size_t count(const std::vector<std::string>& lines, const std::regex& re)
{
    std::size_t n = 0;
    for (const auto& l : lines) n += std::regex_match(l, re) ? 1 : 0;
    return n;
}

struct DetailRun : RunFolder {
    explicit DetailRun(const std::string& detail, int hourly = 0)
    {
        if (!detail.empty()) write("detail.hry", detail);
        runControl(3, hourly, 31);
        project("year2zone.inp");
        run();
    }
};

TEST(RunDiagnostics, NothingWithoutALevelOfFive)
{
    for (const char* detail : {"", "         0\r\n", "      junk\r\n", "\r\n"}) {
        DetailRun r(detail);
        EXPECT_TRUE(r.bytes("Tavo$.tst").empty()) << detail;
        EXPECT_TRUE(r.bytes("Tavo$.hry").empty()) << detail;
    }
}

TEST(RunDiagnostics, LevelFiveMoistureBalance)
{
    DetailRun r("         5\r\n");
    const auto tst = r.lines("Tavo$.tst");
    ASSERT_EQ(tst.size(), 3 * kZoneHours);
    const std::regex a(" TM" + I(3) + F(5, 0) + "DB" + F(5, 0) + "Mass" + F(6, 0) + "CFMV  Told-Tbal-TI" + F(5, 0) + F(5, 0)
                       + F(5, 0) + "DP" + F(5, 0) + "ZAREA" + F(5, 0) + " surfin" + F(6, 0) + " xsurf" + F(6, 0)
                       + " tawi-uag-airr" + F(8, 0) + F(8, 0) + F(8, 0) + " ConvPeopLts" + F(8, 0));
    const std::regex b(" " + F(5, 1) + "#Tot" + F(5, 1) + "#inf" + F(5, 1) + "#peop" + F(5, 1) + "#supp" + F(6, 1) + "#air"
                       + F(6, 0) + "Rvol" + F(5, 1) + "SPV" + F(7, 4) + "WW");
    const std::regex c(" " + F(9, 3) + F(9, 3) + F(9, 3) + F(9, 3) + F(9, 3) + F(9, 3) + F(9, 3));
    for (std::size_t i = 0; i < tst.size(); i += 3) {
        ASSERT_TRUE(std::regex_match(tst[i], a)) << i << ": " << tst[i];
        ASSERT_TRUE(std::regex_match(tst[i + 1], b)) << i + 1 << ": " << tst[i + 1];
        ASSERT_TRUE(std::regex_match(tst[i + 2], c)) << i + 2 << ": " << tst[i + 2];
    }
    // The first zone's first hour: 1 a.m., and the zone's 20000 sq.ft. in a five-column field.
    EXPECT_EQ(tst[0].substr(0, 6), " TM  1");
    EXPECT_NE(tst[0].find("ZAREA*****"), std::string::npos);
    EXPECT_TRUE(r.bytes("Tavo$.hry").empty());
}

TEST(RunDiagnostics, LevelSixWeatherSurfacesAndLoads)
{
    DetailRun r("         6\r\n");
    const auto tst = r.lines("Tavo$.tst");
    const std::regex date(" Date=" + I(3) + I(3) + I(3) + " DN" + F(5, 0) + " DFH" + F(5, 0) + " DH" + F(5, 0) + " DB"
                          + F(5, 1) + " DP" + F(5, 1) + " RH" + F(5, 1) + " WV" + F(5, 1) + " PB" + F(5, 2) + " CC" + F(4, 1));
    const std::regex loads(" Mon/Day=" + I(4) + I(4) + I(4) + " I/O Temps=" + F(5, 0) + F(5, 0) + " Loads=" + F(9, 0) + F(9, 0)
                           + F(9, 0) + F(9, 0) + F(9, 0) + F(9, 0) + F(9, 0) + F(9, 0) + F(9, 0));
    const std::regex rest(std::string(49, ' ') + F(9, 0) + F(9, 0) + F(9, 0));
    EXPECT_EQ(count(tst, date), 31u * 24u);
    EXPECT_EQ(count(tst, loads), kZoneHours);
    EXPECT_EQ(count(tst, rest), kZoneHours);
    EXPECT_EQ(tst[0].substr(0, 18), " Date=  1  1  1 DN");

    // The fixture's surfaces all carry the summer letter, so January has no surface lines.
    for (const auto& l : tst) EXPECT_EQ(l.find("TIM"), std::string::npos);

    // The zone lines go to the hourly file even without hourly output.
    const auto hry = r.lines("Tavo$.hry");
    const std::regex zone(" ZN=" + I(2) + " tup=" + F(4, 0) + " tbot=" + F(4, 0) + " ti=" + F(4, 0) + " Hext=" + F(6, 2)
                          + " Hint=" + F(6, 2) + " CFM=" + F(7, 0));
    EXPECT_EQ(hry.size(), kZoneHours);
    EXPECT_EQ(count(hry, zone), kZoneHours);
    EXPECT_EQ(hry[0].substr(0, 6), " ZN= 1");
    EXPECT_EQ(hry[1].substr(0, 6), " ZN= 2");
    for (const char* file : {"Tavo$.tst", "Tavo$.hry"})
        for (const auto& l : r.lines(file)) EXPECT_FALSE(badNumberIn(l)) << file << ": " << l;
}

TEST(RunDiagnostics, SurfaceLinesInSummer)
{
    RunFolder r;
    r.write("detail.hry", "         7\r\n");
    r.runControl(3, 0, 182);  // to the end of June (2020 is a leap year)
    r.project("year2zone.inp");
    r.run();
    const auto tst = r.lines("Tavo$.tst");
    const std::string heading = "   TIM   ZN      DB   TEave      AW     TSI      AG     TGI     SOL      GT";
    const std::regex surface(" " + I(5) + I(5) + F(8, 1) + F(8, 1) + F(8, 1) + F(8, 1) + F(8, 1) + F(8, 1) + F(8, 1) + F(8, 1));
    std::size_t headings = 0;
    for (std::size_t i = 0; i + 1 < tst.size(); ++i)
        if (tst[i] == heading) {
            ++headings;
            ASSERT_TRUE(std::regex_match(tst[i + 1], surface)) << tst[i + 1];
        }
    // Only June's mean reaches 65 F: its 30 days of three surfaces (two in the
    // first zone, one in the second).
    EXPECT_EQ(headings, 30u * 24u * 3u);
}

} // namespace
