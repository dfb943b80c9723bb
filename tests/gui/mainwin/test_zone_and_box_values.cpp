// What a window stores is what its box shows or what the project held:
// emptied texts stay empty, a bound judges what was typed and never
// rewrites what was not, and an OK refused says so before anything is
// stored. Driven through the real windows on the shipped samples; saved
// projects are compared byte for byte.
#include "keeping_fixture.h"

#include "gui/libraries/catalog.h"
#include "gui/libraries/catalog_rules.h"
#include "gui/sketch/drawform.h"
#include "gui/sketch/winareasel.h"
#include "gui/zones/zonedraft.h"

using namespace korvelt;
using namespace korvelt::testing;

namespace {

class StoredValues : public SampleKeepingTest {
protected:
    QString lastShown() const
    {
        return dialogs.messages().empty() ? QString() : dialogs.messages().back().text;
    }

    bool anyShown(const QString& part) const
    {
        for (const auto& m : dialogs.messages())
            if (m.text.contains(part) || m.title.contains(part))
                return true;
        return false;
    }

    static void retype(QLineEdit& box, const QString& text)
    {
        box.setFocus();
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);
        if (!text.isEmpty())
            QTest::keyClicks(&box, text);
    }

    projectinfo& openProjectInfo()
    {
        form<mainmenu>().projectinformation_Click();
        projectinfo& p = form<projectinfo>();
        p.activate();
        return p;
    }
};

}  // namespace

// The five text boxes emptied and accepted are saved empty, reopen empty
// (no project called "0.0"), and the engine reads the project as before.
TEST_P(StoredValues, EmptiedProjectTextsAreSavedEmpty)
{
    StartOn(GetParam());
    projectinfo& p = openProjectInfo();
    for (int k = ProjectField::Name; k <= ProjectField::SchemeNumber; ++k)
        retype(p.projectid(k), "");
    dialogs.clear();
    Click(p.OK);
    Flush();
    ASSERT_FALSE(isLoaded<projectinfo>()) << lastShown().toStdString();
    EXPECT_EQ(Errors(), "");
    const fs::path file = jobs_ / "emptied.inp";
    Save(file, SI());
    const std::string saved = ReadAll(file);
    for (const char* label : {"Proj.Name ", "Proj.Desc ", "Location  ", "Dsgn. Stg ", "Schm. Num "})
        EXPECT_EQ(LabelledLines(saved, label), std::vector<std::string>{label}) << label;

    Open(form<mainmenu>(), file);
    EXPECT_EQ(G().ProjectRecord[ProjectField::Name], "");
    EXPECT_EQ(G().ProjectTitle, "");
    projectinfo& again = openProjectInfo();
    EXPECT_EQ(again.projectid(ProjectField::Name).text(), "");
    EXPECT_EQ(again.projectid(ProjectField::SchemeNumber).text(), "");
    Click(again.OK);
    Flush();
    const fs::path resaved = jobs_ / "resaved.inp";
    Save(resaved, SI());
    const std::string second = ReadAll(resaved);
    EXPECT_TRUE(second == saved) << FirstDifference(saved, second);
}

// An emptied evaluation year, and holidays that leave no working day in the
// year, are refused naming the box; the project keeps every byte. Holidays
// that leave a day are taken.
TEST_P(StoredValues, AnEmptiedYearAndAYearOfHolidaysAreRefused)
{
    struct Case {
        int box;
        const char* typed;
        const char* names;  // empty: taken
    };
    const Case cases[] = {
        {ProjectField::ConstructionYear, "", "the Evaluation Year box"},
        {ProjectField::ConstructionYear, "  ", "the Evaluation Year box"},
        {ProjectField::Holidays, "365", "the Annual Holidays box: \"365\" leaves no working day"},
        {ProjectField::Holidays, "400", "the Annual Holidays box: \"400\" leaves no working day"},
        {ProjectField::Holidays, "364", ""},
    };
    StartOn(GetParam());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in box " + std::to_string(c.box));
        const std::string before = Saved();
        projectinfo& p = openProjectInfo();
        retype(p.projectid(c.box), c.typed);
        dialogs.clear();
        Click(p.OK);
        Flush();
        if (*c.names == '\0') {
            ASSERT_FALSE(isLoaded<projectinfo>()) << lastShown().toStdString();
            EXPECT_EQ(LabelledLines(Saved(), "An Hldays "), std::vector<std::string>{"An Hldays 364"});
            EXPECT_EQ(Errors(), "");
            continue;
        }
        ASSERT_TRUE(isLoaded<projectinfo>()) << "taken";
        EXPECT_TRUE(lastShown().contains(c.names)) << lastShown().toStdString();
        Click(p.Cancel);
        Flush();
        ExpectSaved(before);
        form<mainmenu>().show();
    }
}

// Every zone left by OK with nothing typed keeps its internal mass as the
// file has it (the samples' 10 lbs/sq.ft. is below the minimum a typed mass
// must reach), so the save keeps every byte.
TEST_P(StoredValues, AZonesOkWithNoEditKeepsItsInternalMass)
{
    StartOn(GetParam());
    // In the sample's own units, then after a save in the other units.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "own units" : "other units");
        if (pass == 1) {
            const fs::path other = jobs_ / "other-units.inp";
            Save(other, !SI());
            Open(form<mainmenu>(), other);
        }
        const std::string before = Saved();
        const std::vector<std::string> masses = LabelledLines(before, "Int. Mass ");
        ASSERT_FALSE(masses.empty());
        for (int z = 1; z <= G().ZoneCount; ++z) {
            SCOPED_TRACE("zone " + std::to_string(z));
            zoneform& zw = OpenZone(z);
            dialogs.clear();
            zw.okey_Click();
            Flush();
            ASSERT_FALSE(isLoaded<zoneform>()) << lastShown().toStdString();
            form<zonename>().back_Click();
        }
        EXPECT_EQ(LabelledLines(Saved(), "Int. Mass "), masses);
        ExpectSaved(before);
    }
}

// A typed mass below the minimum, or an emptied one, is refused naming the
// box and the minimum in the project's units; one at or above it is stored
// as typed.
TEST_P(StoredValues, ATypedInternalMassIsJudgedAgainstTheMinimum)
{
    StartOn(GetParam());
    const bool si = SI();
    const std::string minimum = si ? "488 kg/sq.m." : "100 lbs/sq.ft.";
    struct Case {
        const char* typed;
        bool taken;
    };
    const Case cases[] = {{si ? "300" : "60", false}, {"", false}, {si ? "487.9" : "99.9", false},
                          {si ? "488" : "100", true}, {si ? "500" : "120", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("typed \"") + c.typed + "\"");
        const std::string before = Saved();
        zoneform& zw = OpenZone(1);
        retype(zw.zone(kFieldMass), c.typed);
        dialogs.clear();
        zw.okey_Click();
        Flush();
        if (c.taken) {
            ASSERT_FALSE(isLoaded<zoneform>()) << lastShown().toStdString();
            form<zonename>().back_Click();
            EXPECT_EQ(LabelledLines(Saved(), "Int. Mass ").front(), std::string("Int. Mass ") + c.typed);
            EXPECT_EQ(Errors(), "");
            continue;
        }
        ASSERT_TRUE(isLoaded<zoneform>()) << "taken";
        EXPECT_TRUE(lastShown().contains("the internal floor mass box")) << lastShown().toStdString();
        EXPECT_TRUE(lastShown().contains(QString::fromStdString(minimum))) << lastShown().toStdString();
        EXPECT_EQ(zw.zone(kFieldMass).text(), c.typed);  // shown as typed, not replaced
        zw.Cancel_Click();
        Flush();
        if (isLoaded<zonename>())
            form<zonename>().back_Click();
        ExpectSaved(before);
    }
}

// A catalog row a surface uses, emptied whole or in its ID # alone, is
// refused at OK naming the row; nothing is said to be saved and the project
// keeps every byte.
TEST_P(StoredValues, ACatalogRowInUseEmptiedIsRefusedNamingIt)
{
    StartOn(GetParam());
    for (int kind : {1, 2}) {
        for (bool whole : {false, true}) {
            SCOPED_TRACE(std::string(kind == 1 ? "walls" : "windows") + (whole ? ", whole row" : ", ID # alone"));
            const std::string before = Saved();
            const auto& used = kind == 1 ? G().WallRowUsed : G().WindowRowUsed;
            int row = 1;
            while (row < kCatalogGridRows && used[static_cast<std::size_t>(row)] != 1)
                ++row;
            ASSERT_EQ(used[static_cast<std::size_t>(row)], 1);
            ShowConstructionCatalog(kind);
            ASSERT_TRUE(isLoaded<catalog>());
            catalog& c = form<catalog>();
            for (int col = 0; col < (whole ? kCatalogColumns : 1); ++col)
                retype(c.grid->box(row - 1, col), "");
            dialogs.clear();
            Click(c.OK);
            Flush();
            ASSERT_TRUE(isLoaded<catalog>()) << "the emptied row was taken";
            const std::string library = kind == 1 ? "Wall and roof library" : "Window library";
            EXPECT_TRUE(lastShown().contains(QString::fromStdString(library + ", row " + std::to_string(row))))
                << lastShown().toStdString();
            EXPECT_TRUE(lastShown().contains("in use")) << lastShown().toStdString();
            EXPECT_FALSE(anyShown(kCatalogSavedTitle));
            Click(c.Cancel);
            Flush();
            ExpectSaved(before);
            form<mainmenu>().show();
        }
    }
}

// The window sizer's Skylight box is stored as it shows: Save and Continue
// with the box as opened keeps the roofs' glass, a typed 10 % glazes each
// roof by a tenth of its area, and text that is no percentage is refused
// naming the box before anything is asked or stored.
TEST_P(StoredValues, TheSizersSkylightIsStoredAsShown)
{
    StartOn(GetParam());
    // The roofs and their glass, in the order saved.
    const auto roofs = [](const std::string& text) {
        std::vector<std::pair<double, double>> out;
        const std::vector<std::string> lines = SplitLines(text);
        for (std::size_t i = 0; i + 5 < lines.size(); ++i)
            if (lines[i].rfind("Wall Area ", 0) == 0 && lines[i + 2].rfind("Surf Exp. ", 0) == 0 &&
                TextValue(lines[i + 2].substr(10)) == 6)
                out.emplace_back(TextValue(lines[i].substr(10)), TextValue(lines[i + 5].substr(10)));
        return out;
    };
    const auto before = roofs(Saved());
    ASSERT_FALSE(before.empty());
    const auto sizerSave = [this](const char* skylight) -> bool {
        form<mainmenu>().buildingsketch_Click();
        Flush();
        EXPECT_TRUE(isLoaded<DrawForm>());
        DrawForm& f = form<DrawForm>();
        f.WinSizer->trigger();
        WinAreaSel* sizer = loadedForm<WinAreaSel>();
        EXPECT_NE(sizer, nullptr);
        if (sizer == nullptr)
            return false;
        if (skylight != nullptr)
            retype(sizer->WinAr(4), skylight);
        dialogs.clear();
        dialogs.queueAnswer(msg::Ok);  // "Window Areas Will be Permanent if Applied."
        Click(sizer->SaveExit);
        Flush();
        const bool saved = !isLoaded<WinAreaSel>();
        if (!saved)
            Click(sizer->Cancel);
        Flush();
        Click(f.Exit);
        Flush();
        EXPECT_FALSE(isLoaded<DrawForm>()) << lastShown().toStdString();
        form<mainmenu>().show();
        return saved;
    };

    const std::string kept = Saved();
    ASSERT_FALSE(sizerSave("abc"));
    EXPECT_TRUE(anyShown("Window Sizer, the Skylight Ratio box: \"abc\"")) << lastShown().toStdString();
    EXPECT_FALSE(anyShown("Changes saved."));

    ASSERT_TRUE(sizerSave(nullptr));
    EXPECT_EQ(roofs(Saved()), before);

    ASSERT_TRUE(sizerSave("10"));
    EXPECT_TRUE(anyShown("Changes saved."));
    const auto glazed = roofs(Saved());
    ASSERT_EQ(glazed.size(), before.size());
    for (std::size_t i = 0; i < glazed.size(); ++i)
        EXPECT_NEAR(glazed[i].second, glazed[i].first * 0.1, 0.5) << "roof " << i;
    EXPECT_EQ(Errors(), "");
}

// The grid's bound is one length judged in the project's units: the
// largest grid the sketch takes in one system saves in the other, and one
// past it is refused at << Back naming the box and the bound.
TEST_P(StoredValues, TheGridBoundIsOneLengthInBothSystems)
{
    StartOn(GetParam());
    const bool si = SI();
    const auto sketchGrid = [this](const char* typed) -> bool {
        form<mainmenu>().buildingsketch_Click();
        Flush();
        EXPECT_TRUE(isLoaded<DrawForm>());
        DrawForm& f = form<DrawForm>();
        Click(f.gridsize);
        retype(*f.gridsize, typed);
        dialogs.clear();
        Click(f.Exit);
        Flush();
        if (!isLoaded<DrawForm>()) {
            form<mainmenu>().show();
            return true;
        }
        dialogs.queueAnswer(msg::Ok);  // "Drawing will revert to original status!"
        f.finish->trigger();
        Flush();
        form<mainmenu>().show();
        return false;
    };
    const std::string before = Saved();
    EXPECT_FALSE(sketchGrid(si ? "30.49" : "100.01"));
    EXPECT_TRUE(anyShown(si ? "Grid Size box: \"30.49\" is not a number above 0 and up to 30.48 m"
                            : "Grid Size box: \"100.01\" is not a number above 0 and up to 100 ft"));
    ExpectSaved(before);

    ASSERT_TRUE(sketchGrid(si ? "30.48" : "100")) << lastShown().toStdString();
    const fs::path other = jobs_ / "other-units.inp";
    Save(other, !si);
    EXPECT_EQ(LabelledLines(ReadAll(other), "Grid Size").front(),
              si ? std::string("Grid Size   : 100") : std::string("Grid Size   : 30.48"));
}

INSTANTIATE_TEST_SUITE_P(Samples, StoredValues, ::testing::Values("Small-Office-IP.inp", "Retail-Store-SI.inp"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.param).substr(0, std::string(i.param).find('-'));
                         });
