// What the user typed and accepted stays through later visits of the
// windows that show it: names through the zone list and the sketch, glass
// through the sketch, the location through the weather form. Driven through
// the real main window; saved projects are compared byte for byte.
#include "keeping_fixture.h"

#include "gui/sketch/drawform.h"
#include "gui/zones/zonelist.h"

using namespace korvelt;
using namespace korvelt::testing;

namespace {

class VisitTest : public KeepingTest {
protected:
    // Building Sketch, then "<< Back" with no edit.
    void SketchVisit()
    {
        form<mainmenu>().buildingsketch_Click();
        ASSERT_TRUE(isLoaded<DrawForm>());
        QTest::mouseClick(form<DrawForm>().Exit, Qt::LeftButton);
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<DrawForm>());
    }

    // Zone Description, then Back.
    void ZoneListVisit()
    {
        form<mainmenu>().zonedescription_Click();
        ASSERT_TRUE(isLoaded<zonename>());
        form<zonename>().back_Click();
    }

    // Zone Description, zone `row` opened, its name retyped (when given)
    // and OK, then Back.
    void ZoneVisit(int row, const char* name = nullptr)
    {
        form<mainmenu>().zonedescription_Click();
        ASSERT_TRUE(isLoaded<zonename>());
        zonename& list = form<zonename>();
        list.MSFlexGrid1->clickCell(row, 0);
        list.OK_Click();
        ASSERT_TRUE(isLoaded<zoneform>());
        zoneform& z = form<zoneform>();
        if (name != nullptr) {
            z.zone(2).selectAll();
            QTest::keyClick(&z.zone(2), Qt::Key_Backspace);
            QTest::keyClicks(&z.zone(2), name);
        }
        z.okey_Click();
        FormRegistry::flushUnloaded();
        ASSERT_FALSE(isLoaded<zoneform>()) << (dialogs.messages().empty()
                                                   ? std::string()
                                                   : dialogs.messages().back().text.toStdString());
        ASSERT_TRUE(isLoaded<zonename>());
        form<zonename>().back_Click();
    }

    std::string SavedText(const char* name)
    {
        const fs::path file = jobs_ / name;
        Save(file, G().UnitsFlag == 2);
        return ReadAll(file);
    }
};

// The first line where two saved files differ, for a failure message.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    const std::vector<std::string> x = SplitLines(a), y = SplitLines(b);
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        const std::string l = i < x.size() ? x[i] : "<none>", r = i < y.size() ? y[i] : "<none>";
        if (l != r)
            return "line " + std::to_string(i + 1) + ": [" + l + "] -> [" + r + "]";
    }
    return {};
}

}  // namespace

// A name accepted in the zone window is the zone's name in the list, in the
// saved project and in the sketch, through every later visit.
TEST_F(VisitTest, ARenamedZoneKeepsItsNameThroughTheListAndTheSketch)
{
    mainmenu& m = Start();
    OpenSample(m, "Small-Office-IP.inp");
    ZoneVisit(1, "Renamed Zone");
    const std::string renamed = SavedText("a.inp");
    ASSERT_NE(renamed.find("Zone Name Renamed Zone\r\n"), std::string::npos);

    ZoneListVisit();
    EXPECT_EQ(TrimBlanks(ZoneListRows(G())[0][1]), "Renamed Zone");
    const std::string listed = SavedText("b.inp");
    EXPECT_TRUE(listed == renamed) << FirstDifference(renamed, listed);

    SketchVisit();
    ZoneListVisit();
    EXPECT_EQ(TrimBlanks(ZoneListRows(G())[0][1]), "Renamed Zone");
    const std::string sketched = SavedText("c.inp");
    EXPECT_NE(sketched.find("Zone Name Renamed Zone"), std::string::npos);
    EXPECT_EQ(sketched.find("North Office"), std::string::npos);
}
