// Who set the building-wide values (design temperatures, the window
// sizer's boxes, the demand schedule's steps): set where the value is set,
// kept in the record beside the project file, and asked by the location
// pick. A record written before these values were kept reads them as
// unknown, as a file without its record does.
#include "gui/base/textbytes.h"
#include "gui/mainwin/buildingtype_rules.h"
#include "gui/mainwin/citydb.h"
#include "gui/mainwin/economics_rules.h"
#include "gui/mainwin/weatherform_rules.h"
#include "gui/project/globals.h"
#include "gui/project/indices.h"
#include "gui/project/textconv.h"
#include "gui/project/whoset.h"
#include "gui/sketch/winareasel_rules.h"

#include <gtest/gtest.h>

#include <memory>

namespace korvelt {

namespace {

// Each value its own word, so one that lands on a neighbour shows.
WhoSet BuildingWhoMarked()
{
    WhoSet w;
    w.designTemps = {Who::Program, Who::User, Who::FileHolds, Who::Unknown};
    w.sizerWindow = {Who::User, Who::Program, Who::Unknown, Who::FileHolds, Who::User};
    w.sizerPfGround = {Who::Program, Who::User, Who::Unknown, Who::Program};
    w.sizerPfUpper = {Who::FileHolds, Who::Program, Who::Program, Who::User};
    w.demandSteps = {Who::Program, Who::Unknown, Who::User};
    return w;
}

std::string BuildingWhoWithout(const std::string& text, const std::vector<std::string>& heads)
{
    std::string out;
    for (const std::string& l : SplitLines(text)) {
        bool drop = false;
        for (const std::string& h : heads)
            drop = drop || l.rfind(h, 0) == 0;
        if (!drop)
            out += l + "\n";
    }
    return out;
}

CityRecord BuildingWhoFirstCity(int region)
{
    const RegionContents c = ReadRegionFile(RegionFilePath(KORVELT_DATA_DIR, region));
    EXPECT_TRUE(c.opened && !c.records.empty()) << RegionFilePath(KORVELT_DATA_DIR, region);
    return c.records.empty() ? CityRecord{} : c.records.front();
}

}  // namespace

// The record's section comes back value for value; one written without it
// (an older record) leaves every one of its values unknown; a line of it
// that cannot be read makes the whole record count as missing.
TEST(BuildingWho, TheRecordKeepsEachBuildingValueAndAnOlderRecordReadsAsUnknown)
{
    auto g = std::make_unique<ProjectGlobals>();
    const std::string bytes = "project bytes\r\n";
    g->WhoSetRecord = BuildingWhoMarked();
    const std::string text = WhoSetText(*g, bytes);

    auto read = std::make_unique<ProjectGlobals>();
    ASSERT_TRUE(TakeWhoSetText(*read, text, bytes)) << text;
    EXPECT_TRUE(read->WhoSetRecord == g->WhoSetRecord) << text;

    const std::string older = BuildingWhoWithout(text, {"designtemps", "sizer", "demandsteps"});
    ASSERT_TRUE(TakeWhoSetText(*read, older, bytes)) << older;
    WhoSet unknown;
    ForgetWhoSet(unknown);
    EXPECT_TRUE(read->WhoSetRecord.designTemps == unknown.designTemps);
    EXPECT_TRUE(read->WhoSetRecord.sizerWindow == unknown.sizerWindow);
    EXPECT_TRUE(read->WhoSetRecord.sizerPfGround == unknown.sizerPfGround);
    EXPECT_TRUE(read->WhoSetRecord.sizerPfUpper == unknown.sizerPfUpper);
    EXPECT_TRUE(read->WhoSetRecord.demandSteps == unknown.demandSteps);

    const struct {
        const char* line;
    } bad[] = {{"designtemps user user"}, {"sizer window user user user user user user"}, {"sizer roof user"},
               {"demandsteps user nobody user"}};
    for (const auto& b : bad) {
        read->WhoSetRecord = WhoSet{};
        EXPECT_FALSE(TakeWhoSetText(*read, older + b.line + "\n", bytes)) << b.line;
        EXPECT_TRUE(read->WhoSetRecord == WhoSet{}) << b.line;
    }
}

// The sizer's Save makes a typed box the user's, and a city pick leaves
// that factor as set while the program's take the new place's; a factor
// read from a file without its record follows the place, as before.
TEST(BuildingWho, ALocationPickKeepsTheSizersTypedFactorsAndGivesTheProgramsItsOwn)
{
    const CityRecord city = BuildingWhoFirstCity(1);
    ASSERT_GT(city.latitude, 0);
    for (const Who start : {Who::Program, Who::Unknown}) {
        SCOPED_TRACE(start == Who::Program ? "a project of the session" : "read without its record");
        auto g = std::make_unique<ProjectGlobals>();
        g->WhoSetRecord.sizerPfGround.fill(start);
        g->WhoSetRecord.sizerPfUpper.fill(start);
        SizerDraft opened;
        opened.winAr = {"40", "20", "40", "15", "3"};
        opened.pf1 = {"0", ".5", ".5", ".5"};
        opened.pf2 = {"0", ".25", ".25", ".25"};
        SizerDraft d = opened;
        d.pf1[1] = ".8";  // east, ground floor
        d.pf2[3] = ".4";  // west, upper floors
        SaveSizer(d, *g, TypedSizerBoxes(d, opened));
        EXPECT_EQ(g->WhoSetRecord.sizerPfGround[1], Who::User);
        EXPECT_EQ(g->WhoSetRecord.sizerPfUpper[3], Who::User);
        EXPECT_EQ(g->WhoSetRecord.sizerPfGround[2], start);
        if (start == Who::Unknown) {
            // As read from a file without its record: nothing says who.
            g->WhoSetRecord.sizerPfGround.fill(Who::Unknown);
            g->WhoSetRecord.sizerPfUpper.fill(Who::Unknown);
        }
        g->SizerPfGround[2] = g->ElevPfGround[2] = .9f;  // another place's, not typed here
        StoreLocation(DraftFromRecord(city, Units::IP), "", *g);
        const bool kept = start == Who::Program;
        EXPECT_FLOAT_EQ(g->SizerPfGround[1], kept ? .8f : .5f);
        EXPECT_FLOAT_EQ(g->ElevPfGround[1], kept ? .8f : .5f);
        EXPECT_FLOAT_EQ(g->SizerPfUpper[3], kept ? .4f : .25f);
        EXPECT_FLOAT_EQ(g->SizerPfGround[2], .5f);
        EXPECT_EQ(g->WhoSetRecord.sizerPfGround[2], Who::Program);
        EXPECT_EQ(g->WhoSetRecord.sizerPfGround[1], kept ? Who::User : Who::Program);
        EXPECT_TRUE(g->WhoSetRecord.designTemps == (std::array<Who, 4>{Who::Program, Who::Program, Who::Program,
                                                                         Who::Program}));
    }
}

// A building type's window defaults stand in every sizer box, so none is
// the user's after them: a place in the other hemisphere picked next gives
// each box its own default.
TEST(BuildingWho, ATypesWindowDefaultsAreTheProgramsForTheNextPlace)
{
    const CityRecord city = BuildingWhoFirstCity(1);
    ASSERT_GT(city.latitude, 0);
    auto g = std::make_unique<ProjectGlobals>();
    g->WhoSetRecord.sizerWindow.fill(Who::User);
    g->WhoSetRecord.sizerPfGround.fill(Who::User);
    g->WhoSetRecord.sizerPfUpper.fill(Who::User);
    g->StationLatitude = -30;
    ApplyWindowDefaults(*g);
    EXPECT_TRUE(g->WhoSetRecord.sizerWindow == (std::array<Who, 5>{}));
    EXPECT_TRUE(g->WhoSetRecord.sizerPfGround == (std::array<Who, 4>{}));
    EXPECT_TRUE(g->WhoSetRecord.sizerPfUpper == (std::array<Who, 4>{}));
    ASSERT_FLOAT_EQ(g->SizerPfGround[0], .5f);  // north, the sunny side down there
    StoreLocation(DraftFromRecord(city, Units::IP), "", *g);
    EXPECT_FLOAT_EQ(g->SizerPfGround[0], 0);
    EXPECT_FLOAT_EQ(g->SizerPfGround[2], .5f);
    EXPECT_FLOAT_EQ(g->SizerPfUpper[2], .25f);
}

// An OK of the weather form that changes no value a design temperature is
// drawn from keeps it and who set it; a typed one and a factor typed in the
// sizer stay the user's through it.
TEST(BuildingWho, AWeatherEditThatLeavesADesignTemperatureLeavesWhoSetIt)
{
    auto g = std::make_unique<ProjectGlobals>();
    g->UnitsFlag = Units::IP;
    StoreLocation(DraftFromRecord(BuildingWhoFirstCity(1), Units::IP), "", *g);
    g->DesignTemps[1] = "95.5";
    g->WhoSetRecord.designTemps[1] = Who::User;
    g->WhoSetRecord.designTemps[3] = Who::Unknown;
    g->SizerPfGround[1] = .8f;
    g->WhoSetRecord.sizerPfGround[1] = Who::User;
    g->WhoSetRecord.sizerPfGround[3] = Who::Unknown;
    const WeatherDraft opened = DraftFromProject(*g);
    WeatherDraft d = opened;
    d.stats[7][0] = "14.2";  // a wind speed: enters no design temperature
    StoreLocationKeeping(d, opened, "", *g);
    EXPECT_EQ(TrimBlanks(g->DesignTemps[1]), "95.5");
    EXPECT_EQ(g->WhoSetRecord.designTemps[1], Who::User);
    EXPECT_EQ(g->WhoSetRecord.designTemps[3], Who::Unknown);
    EXPECT_FLOAT_EQ(g->SizerPfGround[1], .8f);
    EXPECT_EQ(g->WhoSetRecord.sizerPfGround[1], Who::User);
    EXPECT_EQ(g->WhoSetRecord.sizerPfGround[3], Who::Unknown);
}

// A step the schedule changes is the user's; one it leaves stays whoever's.
TEST(BuildingWho, ADemandStepTheScheduleChangesIsTheUsers)
{
    auto g = std::make_unique<ProjectGlobals>();
    ForgetWhoSet(g->WhoSetRecord);
    g->DemandStepCount = 2;
    g->DemandStepKw[1] = "10";
    g->DemandStepCost[1] = "5";
    g->DemandStepKw[2] = "20";
    g->DemandStepCost[2] = "8";
    ScheduleDraft d = LoadScheduleDraft(*g);
    d.cost[1] = "8.5";
    d.kw[2] = "40";
    d.cost[2] = "9";
    d.kw[0] = "10.0";  // the same number
    StoreScheduleDraft(d, *g);
    EXPECT_EQ(g->WhoSetRecord.demandSteps[0], Who::Unknown);
    EXPECT_EQ(g->WhoSetRecord.demandSteps[1], Who::User);
    EXPECT_EQ(g->WhoSetRecord.demandSteps[2], Who::User);
    EXPECT_EQ(g->DemandStepCount, 3);
}

}  // namespace korvelt
