// The zone window's boxes whose text the zone cannot store as shown: OK
// refuses each naming the box and what it holds, or asks before it leaves
// something behind, and the saved project keeps every byte. Keys typed
// into the real window on the shipped samples.
#include "keeping_fixture.h"

#include "gui/zones/sizers_rules.h"
#include "gui/zones/ventrate.h"
#include "gui/zones/zonedraft.h"

#include <functional>

namespace zoneboxnamed {

using namespace korvelt;
using namespace korvelt::testing;

using BoxOf = std::function<QLineEdit&(zoneform&)>;

BoxOf Field(int k)
{
    return [k](zoneform& z) -> QLineEdit& { return z.zone(k); };
}

BoxOf Cell(int column)
{
    return [column](zoneform& z) -> QLineEdit& { return z.cellBox(column, 1); };
}

BoxOf Sizer(int elevation)
{
    return [elevation](zoneform& z) -> QLineEdit& { return z.ElevArea(elevation); };
}

BoxOf Overhang(int elevation)
{
    return [elevation](zoneform& z) -> QLineEdit& { return z.ElevPF(elevation); };
}

class ZoneBoxesNamed : public SampleKeepingTest {
protected:
    static void Retype(QLineEdit& box, const char* text)
    {
        box.setFocus();
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClicks(&box, text);
    }

    std::string Said() const
    {
        std::string all;
        for (const auto& m : dialogs.messages())
            all += ToCp1252(m.text) + "\n";
        return all;
    }

    // Zone 1 opened, `typed` typed into its box, then OK (the question, if
    // one comes, answered by `answer`, 0 for its default button).
    zoneform& TypeAndOk(const BoxOf& box, const char* typed, int answer = 0)
    {
        zoneform& z = OpenZone(1);
        QLineEdit& b = box(z);
        Retype(b, typed);
        EXPECT_EQ(ToCp1252(b.text()), typed) << "a key was dropped";
        dialogs.clear();
        if (answer != 0)
            dialogs.queueAnswer(answer);
        Click(z.okey);
        Flush();
        return z;
    }

    void Leave()
    {
        if (isLoaded<zoneform>())
            form<zoneform>().Cancel_Click();
        Flush();
        if (isLoaded<zonename>())
            form<zonename>().back_Click();
        Flush();
        form<mainmenu>().show();
    }

    // The saved lines that begin with `label`.
    static std::size_t CountOf(const std::string& saved, const std::string& label)
    {
        std::size_t n = 0;
        for (const std::string& l : SplitLines(saved))
            n += l.rfind(label, 0) == 0 ? 1 : 0;
        return n;
    }
};

TEST_P(ZoneBoxesNamed, OkRefusesEachBoxByNameAndWhatItHolds)
{
    StartOn(GetParam());
    struct Case {
        BoxOf box;
        const char* typed;
        const char* said;  // follows "Zone Description, "
    };
    const bool shadeRule = ShadeRuleApplies(G().ClimateZone);
    const Case cases[] = {
        {Field(kFieldKey), "", "the Zone No. box is empty"},
        {Field(kFieldName), "", "the Zone Name box is empty"},
        {Cell(kColSurfaceId), "1,5", "the surface ID of surface row 1: \"1,5\" is no construction ID"},
        {Cell(kColSurfaceId), "abc", "the surface ID of surface row 1: \"abc\" is no construction ID"},
        {Cell(kColSurfaceId), "1e3", "the surface ID of surface row 1: \"1e3\" is no construction ID"},
        {Cell(kColSurfaceId), "", "the surface ID of surface row 1 is empty: OK removes that surface"},
        {Cell(kColArea), "9999999999", "the area of surface row 1"},
        {Cell(kColSlope), "9999999999", "the slope of surface row 1"},
        {Cell(kColDiffuse), "9999999999", "the diffuse transmittance of surface row 1"},
        {Cell(kColSill), "9999999999", "the sill height of surface row 1"},
        {Cell(kColWindowTop), "9999999999", "the window top height of surface row 1"},
        {Cell(kColReflectance), "9999999999", "the ground reflectance of surface row 1"},
        {Sizer(kSkylight), "", "the E-Z Window Sizer's Skylight fraction box is empty"},
        {Overhang(kNorth), "9999999999", "the Overhang Shade Sizer's North (N) box: \"9999999999\" is too large"},
        {Overhang(kWest), shadeRule ? "abc" : "1e3",
         shadeRule ? "the Overhang Shade Sizer's West (W) box: \"abc\" is no projection factor"
                   : "the Overhang Shade Sizer's West (W) box: \"1e3\" is not stored by OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.said));
        const std::string before = Saved();
        zoneform& z = TypeAndOk(c.box, c.typed);
        const bool held = isLoaded<zoneform>() && z.isVisible();
        EXPECT_TRUE(held) << "taken; said: " << Said();
        EXPECT_NE(Said().find(std::string("Zone Description, ") + c.said), std::string::npos) << Said();
        if (*c.typed != '\0') {
            EXPECT_NE(Said().find(std::string("\"") + c.typed + "\""), std::string::npos) << Said();
        }
        Leave();
        if (held)
            ExpectSaved(before);
        else
            OpenSample(form<mainmenu>(), GetParam());
    }
}

// The two questions, answered Yes: the emptied surface goes, the rows below
// moving up; the overhang factor the climate does not store is left, and
// the zone is saved as it was.
TEST_P(ZoneBoxesNamed, AnsweredYesTheQuestionsGoOn)
{
    StartOn(GetParam());
    const std::string before = Saved();
    const std::size_t surfaces = CountOf(before, "Wall ID.");
    TypeAndOk(Cell(kColSurfaceId), "", msg::Yes);
    ASSERT_FALSE(isLoaded<zoneform>()) << Said();
    Leave();
    const std::string removed = Saved();
    EXPECT_EQ(CountOf(removed, "Wall ID."), surfaces - 1);
    EXPECT_EQ(Errors(), "");

    if (!ShadeRuleApplies(G().ClimateZone)) {
        TypeAndOk(Overhang(kSouth), ".7", msg::Yes);
        ASSERT_FALSE(isLoaded<zoneform>()) << Said();
        EXPECT_NE(Said().find("the Overhang Shade Sizer's South (S) box: \".7\" is not stored by OK"),
                  std::string::npos)
            << Said();
        Leave();
        ExpectSaved(removed);
    }
}

// The outdoor-air box shows no key typed into it: a key opens the
// outside-air dialog, so the box is read-only and OK is never held by it.
TEST_P(ZoneBoxesNamed, TheOutdoorAirBoxOpensItsDialogAndTakesNoKey)
{
    StartOn(GetParam());
    const std::string before = Saved();
    zoneform& z = OpenZone(1);
    QLineEdit& air = z.zone(kFieldOutdoorAir);
    const QString shown = air.text();
    EXPECT_TRUE(air.isReadOnly());
    air.setFocus();
    QTest::keyClicks(&air, "5");
    ASSERT_TRUE(isLoaded<VentilationRate>());
    EXPECT_EQ(air.text(), shown);
    form<VentilationRate>().Command2_Click();
    Flush();
    Click(z.okey);
    Flush();
    EXPECT_FALSE(isLoaded<zoneform>()) << Said();
    Leave();
    ExpectSaved(before);
}

INSTANTIATE_TEST_SUITE_P(Samples, ZoneBoxesNamed, ::testing::Values("Small-Office-IP.inp", "Retail-Store-SI.inp"),
                         SampleTestName);

}  // namespace zoneboxnamed
