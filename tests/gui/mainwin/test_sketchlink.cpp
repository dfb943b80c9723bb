// What the sketch asks of the main window: the zone step's picture after a
// conversion, the sketch's help text, and the 189.1 alert from the code choice.
#include "mainwin_fixture.h"

#include "gui/mainwin/mainlink_main.h"
#include "gui/mainwin/wiring.h"
#include "gui/project/mainlink.h"

using namespace korvelt;
using namespace korvelt::testing;

TEST_F(MainwinTest, SketchCallsReachTheMainWindow)
{
    mainmenu& m = StartSession();
    RegisterMainWindowLink();
    m.Image1->setVisible(false);
    MainLink().sketchConverted();
    EXPECT_TRUE(m.Image1->isVisibleTo(m.Image1->parentWidget()));

    MainLink().showHelpFile("\\Helpinfo\\Help20-10.txt", "BUILDING SKETCH -- Office");
    EXPECT_TRUE(Called("helpText"));
    EXPECT_EQ(helpCaption, "BUILDING SKETCH -- Office");
    EXPECT_FALSE(helpText.isEmpty());

    // A missing help file is named, not shown empty.
    calls.clear();
    MainLink().showHelpFile("\\Helpinfo\\NoSuchHelp.txt", "BUILDING SKETCH -- Office");
    EXPECT_FALSE(Called("helpText"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.messages()[0].text.contains("NoSuchHelp.txt"));

    WireMainwinHooks();
    dialogs.clear();
    ASSERT_TRUE(Hooks().showGreenNotice);
    Hooks().showGreenNotice(3);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].title, "Green Buildings Standard Stringency Alert!");
}
