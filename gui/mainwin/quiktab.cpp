/*
 * Builds a small panel of four picture-and-caption pairs (new project, open, save, exit) and a
 * button back to the main menu, each handing off to the main menu form's own command. The panel
 * places itself below the main menu when loaded and hides itself whenever it loses activation.
 * Every file action first asks HoldBesideChains and returns untouched when it holds; the exit pair
 * goes straight on.
 */
#include "gui/mainwin/quiktab.h"

#include "gui/base/twips.h"
#include "gui/mainwin/hooks.h"
#include "gui/mainwin/icons.h"
#include "gui/mainwin/mainmenu.h"
#include "gui/project/globals.h"

#include <QEvent>

namespace korvelt {

QuikTab1::QuikTab1()
{
    setCentreWhenLoaded(false);
    setCaption("Project File Open or Save Options:");
    FileActions = new QGroupBox("File Actions:", client());
    placeTwips(FileActions, 150, 150, 4800, 3300);
    ClickPicture** pictures[] = {&Image1, &Image2, &Image3, &Image4};
    ClickLabel** labels[] = {&Label1, &Label2, &Label3, &Label4};
    const char* const captions[] = {"New project", "Open Existing Project", "Save Active Project",
                                    "Exit from Program"};
    // Only the fourth entry is read: the first three tiles take icons::FileAction(i) instead.
    const int glyphs[] = {0, 0, 0, 8};  // the exit tile; the file actions have their own
    for (int i = 0; i < 4; ++i) {
        auto* p = new ClickPicture(FileActions);
        p->setPicture(i < 3 ? icons::FileAction(i) : icons::Toolbar(glyphs[i]));
        p->setCursor(Qt::PointingHandCursor);
        // Rows are 690 twips apart, and each label sits 120 twips lower than its picture so both
        // centre on one line: 450 + 300 = 570 + 180 = 750 for the first row.
        placeTwips(p, 300, 450 + i * 690, 600, 600);
        auto* l = new ClickLabel(captions[i], FileActions);
        l->setCursor(Qt::PointingHandCursor);
        placeTwips(l, 1100, 570 + i * 690, 3500, 360);
        *pictures[i] = p;
        *labels[i] = l;
    }
    okey = new QPushButton("<< Main Menu", client());
    placeTwips(okey, 3300, 3600, 1650, 420);
    connect(Image1, &ClickLabel::Click, this, &QuikTab1::Image1_Click);
    connect(Label1, &ClickLabel::Click, this, &QuikTab1::Image1_Click);
    connect(Image2, &ClickLabel::Click, this, &QuikTab1::Image2_Click);
    // The second caption goes through Label2_Click rather than straight to Image2_Click, unlike
    // the other three pairs.
    connect(Label2, &ClickLabel::Click, this, &QuikTab1::Label2_Click);
    connect(Image3, &ClickLabel::Click, this, &QuikTab1::Image3_Click);
    connect(Label3, &ClickLabel::Click, this, &QuikTab1::Image3_Click);
    connect(Image4, &ClickLabel::Click, this, &QuikTab1::Image4_Click);
    connect(Label4, &ClickLabel::Click, this, &QuikTab1::Image4_Click);
    connect(okey, &QPushButton::clicked, this, &QuikTab1::okey_Click);
    setClientSizeTwips(5100, 4200);
}

void QuikTab1::Form_Load()
{
    // Without a loaded main menu the panel stays where it was placed; with one it goes 1600 twips
    // below the menu's top edge.
    if (mainmenu* m = loadedForm<mainmenu>()) {
        const TwipsRect r = twipsGeometry(m);
        moveTwips(this, r.left, r.top + 1600);
    }
}

bool QuikTab1::event(QEvent* e)
{
    // A click anywhere else dismisses the panel; the isUnloaded test keeps this from acting on a
    // panel already being unloaded.
    if (e->type() == QEvent::WindowDeactivate && !isUnloaded())
        hide();
    return Form::event(e);
}

// A new or opened project, or a save, beside an open chain would give the
// chain's OK or Cancel another project to store into or take back.
void QuikTab1::Image1_Click()
{
    if (HoldBesideChains(*this))
        return;
    // The panel is unloaded before the main menu's command runs, so it is gone before that
    // command's own windows appear.
    unload();
    form<mainmenu>().newitem_Click();
}

void QuikTab1::Image2_Click()
{
    if (HoldBesideChains(*this))
        return;
    unload();
    form<mainmenu>().retrieveitem_Click();
}

void QuikTab1::Label2_Click()
{
    if (HoldBesideChains(*this))
        return;
    // Without the open hook, the panel still closes and only a notice is shown; otherwise
    // Image2_Click repeats the chain check before opening.
    if (!Hooks().showOpenProject) {
        unload();
        NotAvailable("Opening a project");
        return;
    }
    Globals().WeatherFormPrimed = 0;
    Image2_Click();
}

void QuikTab1::Image3_Click()
{
    if (HoldBesideChains(*this))
        return;
    unload();
    form<mainmenu>().saveinput_Click();
}

void QuikTab1::Image4_Click()
{
    form<mainmenu>().ExitItem_Click();
}

void QuikTab1::okey_Click()
{
    ShowBesideChains(form<mainmenu>());
    unload();
}

}  // namespace korvelt
