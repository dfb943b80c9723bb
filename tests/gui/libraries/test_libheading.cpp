// The heading and the menus the library table windows share.
#include "gui/libraries/libheading.h"
#include "gui/project/globals.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace korvelt;

TEST(LibraryHeading, ShowsTypeCategoryCodeAndZone)
{
    auto owner = std::make_unique<ProjectGlobals>();
    ProjectGlobals& g = *owner;
    g.BuildingTypeNames[12] = "Office";
    g.EnergyCodeNames[1] = "90.1-2010";
    g.ClimateZone = "4 A";
    QLineEdit type, category, zone;
    QLabel code;

    g.BuildingType = 12;
    g.EnergyCode = 1;
    ShowProjectHeading(g, type, category, code, zone);
    // The type is shown as its number, a point, two spaces and its name.
    EXPECT_EQ(type.text(), " 12.  Office");
    EXPECT_EQ(category.text(), "Nonresidential");
    EXPECT_EQ(code.text(), "Values based on 90.1-2010");
    EXPECT_EQ(zone.text(), "4 A");

    // Numbers outside the tables leave the names blank instead of failing.
    g.BuildingType = 9999;
    // Numbers outside the name tables leave the names blank, keeping only the number and the fixed
    // prefix.
    g.EnergyCode = -1;
    ShowProjectHeading(g, type, category, code, zone);
    EXPECT_EQ(type.text(), " 9999.  ");
    EXPECT_EQ(code.text(), "Values based on ");
}

TEST(LibraryHeading, ReadOnlyBoxesAreWideEnoughForTheirLetters)
{
    QWidget parent;
    for (int chars : {5, 12, 22}) {
        // The box's minimum width must hold `chars` letters M, the widest common letter, and it
        // must be parented and read-only.
        QLineEdit* box = ReadOnlyBox(&parent, chars);
        EXPECT_EQ(box->parent(), &parent);
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_GE(box->minimumWidth(), box->fontMetrics().horizontalAdvance(QString(chars, QChar('M')))) << chars;
    }
}

TEST(LibraryHeading, MenusCallBackWithTheEditIndex)
{
    QMenuBar bar;
    ControlArray<QAction> edit{"edit"};
    std::vector<int> calls;
    QAction* help = AddTableMenus(bar, edit, [&calls](int k) { calls.push_back(k); });

    QStringList menus;
    for (QAction* a : bar.actions())
        menus << a->text();
    // Between Edit and Help sits a menu whose title is a single space.
    EXPECT_EQ(menus, (QStringList{"Edit", " ", "Help"}));
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->text(), "Tutorial");
    EXPECT_EQ(edit(1).text(), "Copy");
    EXPECT_EQ(edit(1).shortcut(), QKeySequence("Ctrl+C"));
    EXPECT_EQ(edit(2).text(), "Paste");
    EXPECT_EQ(edit(2).shortcut(), QKeySequence("Ctrl+V"));

    // The callback receives each Edit action's index, and the calls are recorded in firing order:
    // Paste (2) first, then Copy (1).
    edit(2).trigger();
    edit(1).trigger();
    EXPECT_EQ(calls, (std::vector<int>{2, 1}));
}
