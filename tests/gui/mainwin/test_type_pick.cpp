// A building type picked in Project Information over zone values the user
// typed in the zone window: the pick names them before the new type's
// defaults replace them; No keeps them as typed, Cancel keeps the whole
// project. Driven through the real zone window and Project Information,
// judged on the saved project.
#include "keeping_fixture.h"

#include "common/typekeys.h"
#include "gui/mainwin/buildingtype_rules.h"
#include "gui/project/whoset.h"

#include <map>
#include <stdexcept>
#include <vector>

using namespace korvelt;
using namespace korvelt::testing;

namespace {

// Each zone's labelled lines of a saved project, by "zone|label".
std::map<std::string, std::string> ZoneLines(const std::string& project)
{
    std::map<std::string, std::string> out;
    std::string zone;
    for (const std::string& l : SplitLines(project)) {
        const std::string label = TrimBlanks(l.substr(0, std::min<std::size_t>(10, l.size())));
        if (label == "Zone No.")
            zone = TrimBlanks(l.substr(10));
        else if (label == "Wall ID." || l == "9999" || l.rfind("BUILDING MATRIX", 0) == 0)
            zone.clear();
        if (!zone.empty() && l.size() > 10)
            out[zone + "|" + label] = TrimBlanks(l.substr(10));
    }
    return out;
}

class TypePickTest : public SampleKeepingTest {
protected:
    // Types `keys` into box `field` of the zone on row `row` of the zone
    // list, and leaves the window by OK.
    void TypeInZone(int row, int field, const char* keys)
    {
        zoneform& z = OpenZone(row);
        testkeys::TypeOver(z.zone(field), keys);
        Click(z.okey);
        Flush();
        ASSERT_FALSE(isLoaded<zoneform>()) << (dialogs.messages().empty() ? "" : dialogs.messages().back().text.toStdString());
        dialogs.clear();
    }

    // Project Information, type `type` picked (Yes to the usual alert,
    // `answer` to any question after it), then OK.
    void Pick(int type, int answer)
    {
        form<mainmenu>().projectinformation_Click();
        projectinfo& p = form<projectinfo>();
        p.activate();
        dialogs.queueAnswer(msg::Yes);
        dialogs.queueAnswer(answer);
        p.building(type).trigger();
        if (isLoaded<projectinfo>()) {
            Click(form<projectinfo>().OK);
            Flush();
        }
    }

    // The text of the question titled `title`, "" when none was asked.
    std::string Asked(const char* title) const
    {
        for (const auto& b : dialogs.messages())
            if (b.title == QString::fromLatin1(title))
                return b.text.toStdString();
        return {};
    }
};

}  // namespace

// Small Office: first cost typed in zone 1-1, hot water per person in zone 1-2 and
// cooling efficiency in zone 1-3 (each its own value); zones 1-4 and 1-5
// keep the type's defaults. Workshop picked over them, for each answer.
TEST_F(TypePickTest, ValuesTypedInTheZoneWindowAreNamedBeforeATypePickReplacesThem)
{
    struct Typed {
        int row, field;
        const char* keys;
        const char* zone;
        const char* label;
        const char* words;
    };
    const Typed typed[] = {{1, 29, "2301", "1-1", "1st Cost", "first cost 2301"},
                           {2, 7, "1.3", "1-2", "HW/person", "hot water per person 1.3"},
                           {3, 27, "13.7", "1-3", "Cool SEER", "cooling efficiency 13.7"}};
    // Lines each zone holds of its own whatever the type.
    const std::set<std::string> own = {"Zone No.", "Zone Name", "Flr. Area", "No.People"};
    for (const int answer : {msg::Yes, msg::No, msg::Cancel}) {
        SCOPED_TRACE(answer == msg::Yes ? "Yes" : answer == msg::No ? "No" : "Cancel");
        StartOn("Small-Office-IP.inp");
        for (const Typed& t : typed)
            TypeInZone(t.row, t.field, t.keys);
        const std::string before = Saved();
        const auto held = ZoneLines(before);
        for (const Typed& t : typed)
            ASSERT_EQ(held.at(std::string(t.zone) + "|" + t.label), TrimBlanks(t.keys)) << "not stored as typed";

        Pick(40, answer);
        const std::string question = Asked(kHeldZoneValuesTitle);
        ASSERT_NE(question, "") << "no question named the typed values";
        for (const Typed& t : typed) {
            EXPECT_NE(question.find("Zone " + std::string(t.zone) + " "), std::string::npos) << question;
            EXPECT_NE(question.find(t.words), std::string::npos) << question;
        }
        for (const char* untouched : {"Zone 1-4 ", "Zone 1-5 "})
            EXPECT_EQ(question.find(untouched), std::string::npos) << question;

        const std::string after = Saved();
        if (answer == msg::Cancel) {
            EXPECT_EQ(G().BuildingType, 26);
            EXPECT_TRUE(after == before) << FirstDifference(before, after);
            continue;
        }
        EXPECT_EQ(G().BuildingType, 40);
        // Zone 1-4, never typed, holds the new type's defaults; every other
        // zone holds them too, but for its own lines and, after No, what
        // was typed in it.
        const auto now = ZoneLines(after);
        for (const auto& [key, value] : now) {
            const std::string zone = key.substr(0, key.find('|')), label = key.substr(key.find('|') + 1);
            if (own.count(label) || !now.count("1-4|" + label))
                continue;
            std::string expected = now.at("1-4|" + label);
            for (const Typed& t : typed)
                if (answer == msg::No && zone == t.zone && label == t.label)
                    expected = TrimBlanks(t.keys);
            EXPECT_EQ(value, expected) << key;
        }
        EXPECT_NE(now.at("1-4|1st Cost"), held.at("1-4|1st Cost")) << "the pick gave no new defaults";
    }
}

// A project whose zones hold the type's own defaults (nothing typed): the
// pick replaces them with no question beyond the usual alert, also after a
// save in SI and Open, where the file holds them to the converter's digits
// (26.91, not the type's 26.9).
TEST_F(TypePickTest, DefaultsNobodyTypedTakeTheNewTypesWithoutAQuestion)
{
    for (const char* sample : {"Small-Office-IP.inp", "Office-Multilevel-IP.inp", "Small-Office-IP.inp in SI"}) {
        SCOPED_TRACE(sample);
        const std::string name = sample;
        StartOn(name.substr(0, name.find(' ')).c_str());
        if (name.find(" in SI") != std::string::npos) {
            Save(jobs_ / "si.inp", true);
            Open(form<mainmenu>(), jobs_ / "si.inp");
            ASSERT_EQ(G().UnitsFlag, 2);
        }
        const auto held = ZoneLines(Saved());
        const bool si = G().UnitsFlag == 2;
        Pick(40, msg::No);
        EXPECT_EQ(Asked(kHeldZoneValuesTitle), "");
        const auto now = ZoneLines(Saved());
        EXPECT_EQ(G().BuildingType, 40);
        EXPECT_NE(now.at("1-1|1st Cost"), held.at("1-1|1st Cost"));
        EXPECT_EQ(now.at("1-1|1st Cost"), now.at("1-2|1st Cost"));
        // The type's natural ventilation rate (4 CFM/sq.ft) in SI is what
        // a save in SI writes for it, in the line's own l/s/sq.m.
        if (si) {
            EXPECT_EQ(now.at("1-1|l/s/sq.m."), held.at("1-1|l/s/sq.m."));
        }
    }
}

namespace {

// How a row sets its value, through the real windows.
enum class How { Nothing, ZoneBox, ZoneSystem, EconomicsBox, RateMenu, DemandSchedule };

// Save and Open before the picks: none; in the project's own units after the
// value is set; or in the other units before it is set. Or between the two
// picks: in the project's own units, in the other units, or with the file
// opened without the record of who set each value kept beside it.
enum class Trip { None, Own, OtherFirst, Between, BetweenOther, BetweenNoRecord };

// The question's opening: a row that must see no question at all names it
// as what must be absent.
constexpr const char* kAnyQuestion = "The new building type gives:";

struct PickRow {
    const char* name;
    const char* sample;
    How how;
    int box;           // zone field, economics box or the zone window's AC Type item
    const char* keys;  // typed into the box
    Trip trip;
    int picks[2];      // building types picked in turn (0: no second pick)
    const char* line;  // "zone|label" of the saved project, "|label" for the economics
    const char* words; // what the last pick's question names
    const char* absent; // what it must not name ("" for nothing)
    int answer;        // to the last pick's question
    const char* after; // the line after the last pick; "" when it keeps what was set
};

// Each value a pick sets, set by the user in each way, in both units, with
// one pick, two, and a pick after Save and Open. The value names zone 1-1's
// or the project's; zone 1-4 (or 1-2) is never touched.
const PickRow kPickRows[] = {
    // Economics typed, read from a file, picked from the rate menu, and the
    // schedule: named, and No keeps them.
    {"ElectricityTyped", "Small-Office-IP.inp", How::EconomicsBox, 5, ".15", Trip::None, {40, 0}, "|Elec.Cost",
     "electricity cost .15 -> 0.11", "", msg::No, ""},
    {"ElectricityTypedYes", "Small-Office-IP.inp", How::EconomicsBox, 5, ".15", Trip::None, {40, 0}, "|Elec.Cost",
     "electricity cost .15 -> 0.11", "", msg::Yes, "0.11"},
    {"ElectricityTypedCancel", "Small-Office-IP.inp", How::EconomicsBox, 5, ".15", Trip::None, {40, 0}, "|Elec.Cost",
     "electricity cost .15 -> 0.11", "", msg::Cancel, ""},
    {"DiscountFromTheRateMenu", "Small-Office-IP.inp", How::RateMenu, 3, "", Trip::None, {40, 0}, "|Disc.Rate",
     "discount rate 5 -> 3.0", "", msg::No, ""},
    {"DemandSchedule", "Small-Office-IP.inp", How::DemandSchedule, 0, "", Trip::None, {40, 0}, "|DemCharge",
     "demand charge schedule Y -> N", "", msg::No, ""},
    {"ElectricitySiAfterOpen", "Retail-Store-SI.inp", How::EconomicsBox, 5, ".123", Trip::Own, {40, 0}, "|Elec.Cost",
     "electricity cost .123 -> 0.11", "", msg::No, ""},
    {"ElectricityTwoPicks", "Small-Office-IP.inp", How::EconomicsBox, 5, ".15", Trip::None, {40, 34}, "|Elec.Cost",
     "electricity cost .15 -> 0.11", "", msg::No, ""},
    {"ElectricityAsTheDefault", "Small-Office-IP.inp", How::EconomicsBox, 5, "0.11", Trip::None, {40, 0}, "|Elec.Cost",
     "", "electricity", msg::No, "0.11"},
    // In SI a typed value within half a last digit of the default is the
    // user's, as in I-P.
    {"SiInfiltrationNearTheDefault", "Retail-Store-SI.inp", How::ZoneBox, 23, ".47", Trip::None, {40, 0},
     "1-1|Inf. Rate", "infiltration rate .47 -> 0.5", "", msg::No, ""},
    {"SiInfiltrationAfterOpen", "Retail-Store-SI.inp", How::ZoneBox, 23, ".47", Trip::Own, {40, 0}, "1-1|Inf. Rate",
     "infiltration rate .47 -> 0.5", "", msg::No, ""},
    {"SiSeerNearTheDefault", "Retail-Store-SI.inp", How::ZoneBox, 27, "3.81", Trip::None, {26, 0}, "1-1|Cool SEER",
     "cooling efficiency 3.81 ->", "", msg::No, ""},
    {"IpInfiltrationNearTheDefault", "Small-Office-IP.inp", How::ZoneBox, 23, ".47", Trip::None, {40, 0},
     "1-1|Inf. Rate", "infiltration rate .47 -> 0.5", "", msg::No, ""},
    {"IpFirstCostAsTheDefault", "Small-Office-IP.inp", How::ZoneBox, 29, "2200", Trip::None, {40, 0}, "1-1|1st Cost",
     "", "Zone 1-1", msg::No, "1300"},
    // A system picked in the zone window that the first pick's type also
    // has stays the user's at the second.
    {"SystemPickedThenTwoPicks", "Small-Office-IP.inp", How::ZoneSystem, 11, "", Trip::None, {40, 26}, "1-1|HVAC Type",
     "HVAC system type 11 -> 4", "", msg::No, ""},
    // The system picked stays the user's after Save and Open between the
    // picks, in either units, though the first pick's type has it for its
    // default. A file opened without its record cannot tell, and its value
    // is the default's.
    {"SystemPickedSavedAndOpenedBetweenPicks", "Small-Office-IP.inp", How::ZoneSystem, 11, "", Trip::Between,
     {40, 26}, "1-1|HVAC Type", "HVAC system type 11 -> 4", "", msg::No, ""},
    {"SystemPickedSavedInSiAndOpenedBetweenPicks", "Small-Office-IP.inp", How::ZoneSystem, 11, "",
     Trip::BetweenOther, {40, 26}, "1-1|HVAC Type", "HVAC system type 11 -> 4", "", msg::No, ""},
    {"SystemPickedOpenedWithoutItsRecordBetweenPicks", "Small-Office-IP.inp", How::ZoneSystem, 11, "",
     Trip::BetweenNoRecord, {40, 26}, "1-1|HVAC Type", "", "HVAC system", msg::No, "4"},
    // A value typed in SI that is another type's default as the other
    // units' converter writes it is the user's all the same.
    {"SiDaylightDepthAsAnotherTypesConverted", "Retail-Store-SI.inp", How::ZoneBox, 24, "3.66", Trip::None, {26, 0},
     "1-1|DL Depth", "daylighting depth 3.66 ->", "", msg::No, ""},
    // Typed far from the default: named at every pick and after Open.
    {"FirstCostTwoPicks", "Small-Office-IP.inp", How::ZoneBox, 29, "2301", Trip::None, {40, 34}, "1-1|1st Cost",
     "first cost 2301 ->", "", msg::No, ""},
    {"FirstCostAfterOpen", "Small-Office-IP.inp", How::ZoneBox, 29, "2301", Trip::Own, {40, 0}, "1-1|1st Cost",
     "first cost 2301 ->", "", msg::No, ""},
    // Each sample saved in the other units and opened: the type's defaults
    // as that save wrote them (26.91 for 26.9) are nobody's; a value typed
    // after it is. Workshop gives lighting 2 $/sq.ft = 21.5 $/sq.m and
    // outdoor air .18 + 10 x 20 / 1000 = .38 CFM/sq.ft = 1.93 l/s/sq.m.
    {"SmallOfficeThroughSi", "Small-Office-IP.inp", How::Nothing, 0, "", Trip::OtherFirst, {40, 0},
     "1-1|Cost/sq.m", "", kAnyQuestion, msg::No, "21.5"},
    {"SmallOfficeThroughSiTyped", "Small-Office-IP.inp", How::ZoneBox, 12, "30", Trip::OtherFirst, {40, 0},
     "1-1|Cost/sq.m", "Zone 1-1 \"North Office\": lighting cost 30 -> 21.5\r\n\r\nYes", "Zone 1-2", msg::No,
     ""},
    {"MultilevelThroughSi", "Office-Multilevel-IP.inp", How::Nothing, 0, "", Trip::OtherFirst, {40, 0},
     "1-1|OA lit/s", "", kAnyQuestion, msg::No, "CS1.93"},
    {"MultilevelThroughSiTyped", "Office-Multilevel-IP.inp", How::ZoneBox, 7, "5.5", Trip::OtherFirst, {40, 0},
     "1-1|HW/person", "hot water per person 5.5 -> ", "Zone 1-2", msg::No, ""},
    // The SI sample's Cool SEER 3.78 is its type's 12.9 as the converter
    // writes it: nobody's, as shipped and after a save in I-P. Its own
    // outdoor air, natural ventilation and water cost are named.
    {"RetailAsShipped", "Retail-Store-SI.inp", How::Nothing, 0, "", Trip::None, {26, 0}, "1-1|Cool SEER",
     "natural ventilation rate 73.2 -> 20.3\r\nZone 1-2", "cooling efficiency", msg::Yes, "3.4"},
    {"RetailThroughIp", "Retail-Store-SI.inp", How::Nothing, 0, "", Trip::OtherFirst, {26, 0}, "1-1|Cool SEER",
     "natural ventilation rate 14.4 -> 4\r\nZone 1-2", "cooling efficiency", msg::Yes, "11.6"},
    {"RetailThroughIpTyped", "Retail-Store-SI.inp", How::ZoneBox, 27, "13.1", Trip::OtherFirst, {26, 0},
     "1-1|Cool SEER", "natural ventilation rate 14.4 -> 4, cooling efficiency 13.1 -> 11.6\r\nZone 1-2",
     "Back of House\": outdoor air CS.233 -> CS .085, natural ventilation rate 14.4 -> 4,", msg::No, ""},
};

// The rows by name: the fixture's parameter is a text.
const PickRow& RowNamed(const std::string& name)
{
    for (const PickRow& r : kPickRows)
        if (name == r.name)
            return r;
    throw std::invalid_argument(name);
}

std::vector<const char*> RowNames()
{
    std::vector<const char*> out;
    for (const PickRow& r : kPickRows)
        out.push_back(r.name);
    return out;
}

class PickTable : public TypePickTest {};

}  // namespace

TEST_P(PickTable, WhatTheUserSetIsNamedAndNoKeepsIt)
{
    const PickRow& r = RowNamed(GetParam());
    StartOn(r.sample);
    const auto trip = [this](bool otherUnits, bool withoutRecord = false) {
        const bool si = G().UnitsFlag == 2;
        Save(jobs_ / "reopened.inp", otherUnits ? !si : si);
        if (withoutRecord)
            fs::remove(WhoSetPath(jobs_ / "reopened.inp"));
        Open(form<mainmenu>(), jobs_ / "reopened.inp");
        ASSERT_EQ(G().UnitsFlag == 2, otherUnits ? !si : si);
    };
    if (r.trip == Trip::OtherFirst)
        trip(true);
    mainmenu& m = form<mainmenu>();
    switch (r.how) {
    case How::Nothing:
        break;
    case How::ZoneBox:
        TypeInZone(1, r.box, r.keys);
        break;
    case How::ZoneSystem: {
        zoneform& z = OpenZone(1);
        z.ac(r.box).trigger();
        dialogs.clear();
        Click(z.okey);
        Flush();
        ASSERT_FALSE(isLoaded<zoneform>());
        break;
    }
    case How::EconomicsBox:
    case How::RateMenu: {
        m.economicsdata_Click();
        Economicsform& e = form<Economicsform>();
        e.activate();
        if (r.how == How::RateMenu) {
            Click(&e.economics(r.box));
            e.ed(1).trigger();
        } else {
            testkeys::TypeOver(e.economics(r.box), r.keys);
        }
        Click(e.okey);
        Flush();
        ASSERT_FALSE(isLoaded<Economicsform>());
        break;
    }
    case How::DemandSchedule:
        EnterDemandSteps(m);
        Flush();
        break;
    }
    dialogs.clear();
    if (r.trip == Trip::Own)
        trip(false);
    const auto econ = [](const std::string& project) {
        std::map<std::string, std::string> out;
        for (const std::string& l : SplitLines(project))
            if (l.size() > 10)
                out["|" + TrimBlanks(l.substr(0, 10))] = TrimBlanks(l.substr(10));
        return out;
    };
    const auto lines = [&](const std::string& project) {
        return std::string(r.line)[0] == '|' ? econ(project) : ZoneLines(project);
    };
    const std::string held = lines(Saved()).at(r.line);

    const int type = G().BuildingType;
    for (int i = 0; i < 2 && r.picks[i] != 0; ++i) {
        dialogs.clear();
        const bool last = i == 1 || r.picks[1] == 0;
        Pick(r.picks[i], last ? r.answer : msg::No);
        ASSERT_EQ(G().BuildingType, last && r.answer == msg::Cancel ? type : r.picks[i]);
        if (i == 0 && r.picks[1] != 0 &&
            (r.trip == Trip::Between || r.trip == Trip::BetweenOther || r.trip == Trip::BetweenNoRecord)) {
            trip(r.trip == Trip::BetweenOther, r.trip == Trip::BetweenNoRecord);
            dialogs.clear();
        }
    }
    const std::string question = Asked(kHeldZoneValuesTitle);
    const std::string now = lines(Saved()).at(r.line);
    if (*r.words != 0) {
        EXPECT_NE(question.find(r.words), question.npos) << "the question: " << question;
    }
    if (*r.absent != 0) {
        EXPECT_EQ(question.find(r.absent), question.npos) << "the question: " << question;
    }
    EXPECT_EQ(now, *r.after == 0 ? held : std::string(r.after)) << r.line << "\nthe question: " << question;
}

INSTANTIATE_TEST_SUITE_P(Rows, PickTable, ::testing::ValuesIn(RowNames()),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
