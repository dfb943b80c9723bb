// A building type picked in Project Information over zone values the user
// typed in the zone window: the pick names them before the new type's
// defaults replace them; No keeps them as typed, Cancel keeps the whole
// project. Driven through the real zone window and Project Information,
// judged on the saved project.
#include "keeping_fixture.h"

#include "common/typekeys.h"
#include "gui/mainwin/buildingtype_rules.h"

#include <map>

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
// save in SI units and Open.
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
        Pick(40, msg::No);
        EXPECT_EQ(Asked(kHeldZoneValuesTitle), "");
        const auto now = ZoneLines(Saved());
        EXPECT_EQ(G().BuildingType, 40);
        EXPECT_NE(now.at("1-1|1st Cost"), held.at("1-1|1st Cost"));
        EXPECT_EQ(now.at("1-1|1st Cost"), now.at("1-2|1st Cost"));
        // The type's natural ventilation rate (4 CFM/sq.ft) in SI is what
        // a save in SI writes for it, in the line's own l/s/sq.m.
        if (G().UnitsFlag == 2) {
            EXPECT_EQ(now.at("1-1|l/s/sq.m."), held.at("1-1|l/s/sq.m."));
        }
    }
}
