/*
 * Builds and runs the main window: a toolbar of picture buttons, the energy-code notice, seven
 * numbered steps with picture twins, side columns, a menu bar, and a half-second timer that blinks
 * the notices and turns the building. The constructor registers the window-link bridge before
 * building any control, so each new instance has the link in place. Form_Load disables a fixed
 * list of step controls. Form_Activate and the link's callbacks enable them again from the shared
 * project's step flags, energy code and units. The enabled state of that same list can be stored
 * and replayed around a sketch visit, and placeFrames keeps the edge columns anchored as the
 * window grows.
 */
#include "gui/mainwin/mainmenu.h"

#include "gui/base/apppaths.h"
#include "gui/base/textbytes.h"
#include "gui/base/twips.h"
#include "gui/mainwin/hooks.h"
#include "gui/mainwin/icons.h"
#include "gui/mainwin/keyclick.h"
#include "gui/mainwin/mainlink_main.h"
#include "gui/mainwin/startupdata.h"
#include "gui/project/globals.h"
#include "gui/project/indices.h"

#include <QDir>
#include <QMouseEvent>
#include <QMenuBar>
#include <optional>
#include <utility>
#include <vector>

namespace korvelt {

namespace {

// Layout in pixels of the default size; twips are 15 per pixel.
void at(QWidget* w, int x, int y, int width, int height)
{
    // Converts pixel layout to twips; for example, x = 10 becomes 150 twips.
    placeTwips(w, x * 15.0, y * 15.0, width * 15.0, height * 15.0);
}

// A menu item running f, with an optional shortcut.
QAction* item(QMenu* m, const QString& text, QObject* context, std::function<void()> f,
              const QKeySequence& key = {})
{
    QAction* a = m->addAction(text);
    if (!key.isEmpty())
        a->setShortcut(key);
    // The connection ends when context is destroyed, so f never runs on a window that is gone.
    QObject::connect(a, &QAction::triggered, context, [f] { f(); });
    return a;
}

// The default client size in pixels. The coordinates passed to at() and placeFrames' dx and dy are
// measured against it.
constexpr int kClientWidth = 960;
constexpr int kClientHeight = 640;

QColor ColourOf(int bgr)
{
    // Red sits in the low byte, green in the next and blue in the third. For example, 0x0000FF
    // gives pure red and 0xFF0000 pure blue.
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void SetControlEnabled(QObject* control, bool on)
{
    // The enable list mixes widgets and actions, so both kinds are handled; any other object is
    // left alone.
    if (auto* w = qobject_cast<QWidget*>(control))
        w->setEnabled(on);
    else if (auto* a = qobject_cast<QAction*>(control))
        a->setEnabled(on);
}

bool ControlEnabled(const QObject* control)
{
    if (const auto* w = qobject_cast<const QWidget*>(control))
        return w->isEnabled();
    const auto* a = qobject_cast<const QAction*>(control);
    // An object that is neither a widget nor an action counts as disabled.
    return a != nullptr && a->isEnabled();
}

// What the main window offered when the sketch unloaded it; ends with the
// sketch visit.
std::optional<std::vector<bool>>& StepsBeforeSketch()
{
    // Empty until rememberStepsBeforeSketch stores a snapshot; showStepsAsBeforeSketch empties it
    // again when it replays.
    static std::optional<std::vector<bool>> offered;
    return offered;
}

int CodeIndex(const ProjectGlobals& g)
{
    // Values outside None..Green189 fall back to None, so a stray code reads the None entry of the
    // names table.
    return g.EnergyCode >= CodeNumber::None && g.EnergyCode <= CodeNumber::Green189 ? g.EnergyCode : CodeNumber::None;
}

}  // namespace

std::string CodeName(const ProjectGlobals& g)
{
    return g.EnergyCodeNames[static_cast<std::size_t>(CodeIndex(g))];
}

std::string CodeNoticeText(const ProjectGlobals& g)
{
    // With no code chosen, the None entry is shown as it stands, without "is specified."
    if (CodeIndex(g) == CodeNumber::None)
        return g.EnergyCodeNames[CodeNumber::None];
    return CodeName(g) + " is specified.";
}

mainmenu::mainmenu()
{
    // The window places itself on first activation in Form_Activate instead.
    setCentreWhenLoaded(false);
    // Registered before any control exists; a fresh instance registers again, and the header
    // states that later calls change nothing.
    RegisterMainWindowLink();
    buildControls();
    buildMenus();
    setClientSizeTwips(kClientWidth * 15.0, kClientHeight * 15.0);
    // The minimum size keeps the client from shrinking below the default layout, so the offsets
    // that placeFrames adds are never negative.
    client()->setMinimumSize(kClientWidth, kClientHeight);
}

void mainmenu::buildControls()
{
    QWidget* c = client();

    // Toolbar band across the top.
    Frame4 = new QWidget(c);
    Frame4->setAutoFillBackground(true);
    QPalette band = Frame4->palette();
    band.setColor(QPalette::Window, QColor(214, 224, 238));
    Frame4->setPalette(band);
    // Spans the default width here; placeFrames widens it to the client's current width.
    at(Frame4, 0, 0, kClientWidth, 54);
    static const char* const tips[] = {"Loads or saves a file.",
                                       "Execute the energy simulation analysis.",
                                       "View output from previous runs.",
                                       "Catalog for walls, roofs & windows",
                                       "Catalog for HVAC systems",
                                       "Selects either 90.1-2010 or 2019",
                                       "Selects green standard 189.1-2017",
                                       "Display a series of help menus.",
                                       "Exit this session.",
                                       "General orientation to Korvelt.",
                                       "Frequently asked questions."};
    // Eleven toolbar buttons, 0 to 10, placed 46 pixels apart: button 10 starts at x = 470 and
    // ends at 510, just before the label at 518. Tips use the same index.
    for (int i = 0; i <= 10; ++i) {
        auto* b = Image7.add(i, new ClickPicture(c));
        b->setPicture(icons::Toolbar(i));
        b->setToolTip(tips[i]);
        b->setCursor(Qt::PointingHandCursor);
        MakeKeyboardClickable(b, tips[i]);
        at(b, 10 + i * 46, 7, 40, 40);
    }
    // Each click passes the button's index to Image7_Click.
    Image7.connectEach(&ClickLabel::Click, this, [this](int i) { Image7_Click(i); });
    Text2 = new QLabel("<- Quik Piks", c);
    at(Text2, 518, 18, 90, 20);
    Label13 = new QLabel("Project Units = SI", c);
    QFont units = Label13->font();
    units.setBold(true);
    Label13->setFont(units);
    Label13->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    at(Label13, 760, 18, 188, 20);

    // Title block.
    Label3 = new QLabel("KORVELT", c);
    QFont big = Label3->font();
    big.setPixelSize(30);
    big.setBold(true);
    Label3->setFont(big);
    Label3->setStyleSheet("color: rgb(30, 60, 120);");
    at(Label3, 20, 62, 160, 40);
    Version = new QLabel(" Rel 22.1", c);
    at(Version, 182, 80, 80, 20);
    // The editions the code choice offers, named as it names them.
    Label1 = new QLabel("Default ASHRAE Energy Standards: 90.1-2010,       90.1-2019 or 189.1-2017 (Green Bldgs)", c);
    Label1->setWordWrap(true);
    at(Label1, 20, 104, 330, 36);

    // Energy-code icons and notice.
    Image8.add(0, new ClickPicture(c))->setPicture(icons::CodeBadge(0));
    Image8.add(1, new ClickPicture(c))->setPicture(icons::CodeBadge(1));
    // Both badges share one spot; showCodeIcons leaves at most one of them visible.
    at(&Image8(0), 380, 66, 64, 40);
    at(&Image8(1), 380, 66, 64, 40);
    Image10 = new ClickPicture(c);
    Image10->setPicture(icons::Notice(10));
    at(Image10, 380, 150, 24, 24);
    Image9 = new ClickPicture(c);
    Image9->setPicture(icons::Notice(9));
    at(Image9, 408, 150, 24, 24);
    Label8 = new QLabel("Select the energy code or retrieve old project.", c);
    QFont notice = Label8->font();
    notice.setBold(true);
    Label8->setFont(notice);
    at(Label8, 436, 150, 400, 24);
    Image11 = new ClickPicture(c);
    Image11->setPicture(icons::Notice(11));
    at(Image11, 840, 150, 24, 24);
    Image12 = new ClickPicture(c);
    Image12->setPicture(icons::Notice(12));
    Image12->setToolTip("Energy code selection tips.");
    Image12->setCursor(Qt::PointingHandCursor);
    MakeKeyboardClickable(Image12, Image12->toolTip());
    at(Image12, 870, 150, 24, 24);

    // The numbered steps.
    Frame1 = new QGroupBox("                Main Menu (Click menu items in order shown)", c);
    resizeTwips(Frame1, 650 * 15.0, 250 * 15.0);
    struct StepDef {
        ClickLabel** label;
        ClickPicture** icon;
        const char* caption;
    };
    // The seven steps. The loop fills in each label pointer, and steps with a picture also get one
    // left of their label; steps 1 and 2 have no picture.
    const StepDef steps[] = {
        {&CodeStatus, nullptr, "1. Energy code selection."},
        {&weatherdata, nullptr, "2. Weather Data Selection"},
        {&projectinformation, &Image1, "3. Project Information"},
        {&economicsdata, &Image3, "4. Economic Parameters"},
        {&buildingsketch, &Image4, "5. Building Sketch Routine"},
        {&zonedescription, &Image5, "6. Zone Description Parameters"},
        {&executerun, &Image6, "7. Execute Energy Analysis"},
    };
    QFont stepFont = Frame1->font();
    stepFont.setPixelSize(15);
    for (int i = 0; i < 7; ++i) {
        auto* l = new ClickLabel(steps[i].caption, Frame1);
        l->setFont(stepFont);
        l->setCursor(Qt::PointingHandCursor);
        // Rows are 30 pixels apart, starting 30 down; for example, step 7 sits at (30 + 6 * 30) *
        // 15 = 3150 twips.
        placeTwips(l, 2000, (30 + i * 30) * 15.0, 510 * 15.0, 24 * 15.0);
        MakeKeyboardClickable(l, steps[i].caption);
        *steps[i].label = l;
        if (steps[i].icon) {
            auto* p = new ClickPicture(Frame1);
            // Step pictures are numbered from 1, so step 3's picture is Step(3).
            p->setPicture(icons::Step(i + 1));
            p->setCursor(Qt::PointingHandCursor);
            // The label beside it is the keyboard's way to the same command.
            p->setAccessibleName(steps[i].caption);
            placeTwips(p, 1500, (30 + i * 30) * 15.0, 24 * 15.0, 24 * 15.0);
            *steps[i].icon = p;
        }
    }
    // The city count is the one the start-up window read from the station
    // index, so the step never promises more stations than ship.
    weatherdata->setText(WeatherStepText(Workflow().StationTotal));
    // Each step's label and its picture run the same handler. The tips picture also opens the code
    // selection; step 7's picture has its own handler below.
    connect(CodeStatus, &ClickLabel::Click, this, &mainmenu::CodeStatus_Click);
    connect(Image12, &ClickLabel::Click, this, &mainmenu::CodeStatus_Click);
    connect(weatherdata, &ClickLabel::Click, this, &mainmenu::weatherdata_Click);
    connect(projectinformation, &ClickLabel::Click, this, &mainmenu::projectinformation_Click);
    connect(Image1, &ClickLabel::Click, this, &mainmenu::projectinformation_Click);
    connect(economicsdata, &ClickLabel::Click, this, &mainmenu::economicsdata_Click);
    connect(Image3, &ClickLabel::Click, this, &mainmenu::economicsdata_Click);
    connect(buildingsketch, &ClickLabel::Click, this, &mainmenu::buildingsketch_Click);
    connect(Image4, &ClickLabel::Click, this, &mainmenu::buildingsketch_Click);
    connect(zonedescription, &ClickLabel::Click, this, &mainmenu::zonedescription_Click);
    connect(Image5, &ClickLabel::Click, this, &mainmenu::zonedescription_Click);
    connect(executerun, &ClickLabel::Click, this, &mainmenu::executerun_click);
    // Its own command (the run-type dialog at once): a keyboard stop too.
    MakeKeyboardClickable(Image6, "Run options");
    connect(Image6, &ClickLabel::Click, this, &mainmenu::Image6_Click);

    // Left column: sample project and previous output.
    Picture1 = new ClickPicture(c);
    Picture1->setPicture(icons::SampleProject());
    Picture1->setCursor(Qt::PointingHandCursor);
    MakeKeyboardClickable(Picture1, "Retrieve a sample project");
    at(Picture1, 20, 236, 48, 48);
    Label16 = new QLabel("Retrieve a sample Korvelt project, SampleProject.inp", c);
    Label16->setWordWrap(true);
    at(Label16, 16, 288, 132, 64);
    Picture2 = new ClickPicture(c);
    Picture2->setPicture(icons::PreviousOutput());
    Picture2->setCursor(Qt::PointingHandCursor);
    MakeKeyboardClickable(Picture2, "Retrieve output results");
    at(Picture2, 20, 352, 48, 48);
    Label17 = new QLabel("Retrieve output results from any previous project, anyfile.ot1", c);
    Label17->setWordWrap(true);
    at(Label17, 16, 404, 132, 64);
    connect(Picture1, &ClickLabel::Click, this, &mainmenu::Picture1_Click);
    // Runs the same command as the View Output menu's item 12.
    connect(Picture2, &ClickLabel::Click, this, [this] { View_Click(12); });

    // Right column: the rotating building.
    for (int k = 1; k <= 21; ++k) {
        auto* f = Image2.add(k, new ClickPicture(c));
        f->setPicture(icons::BuildingFrame(k));
        at(f, 810, 250, 120, 100);
        f->setVisible(k == 1);
    }
    Label10 = new QLabel("3D Image when in the Sketch Routine", c);
    Label10->setWordWrap(true);
    Label10->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    at(Label10, 812, 356, 136, 36);

    // Bottom block: notes, first-time box, report button.
    Label4 = new QLabel("* Normal procedure=> Click the icons or the numbered sequence shown above.", c);
    Label5 = new QLabel("* Use the View Output pop-down menu to retrieve results of previous project.", c);
    Label6 = new QLabel("* Click the Sample Project button to load a sample project for execution.", c);
    Label18 = new QLabel(" Note:  This maintenance update of Korvelt was released on 20 Sept. 2022.", c);
    Frame2 = new QGroupBox("For first time users?", c);
    Label11 = new QLabel("<< Click this box for instructions if first time user:", Frame2);
    Label11->setWordWrap(true);
    placeTwips(Label11, 70 * 15.0, 20 * 15.0, 240 * 15.0, 34 * 15.0);
    Text3 = new QLineEdit(Frame2);
    Text3->setReadOnly(true);
    Text3->setCursor(Qt::PointingHandCursor);
    // A read-only line edit sends no click, so eventFilter turns a mouse release on it into the
    // orientation command.
    Text3->installEventFilter(this);
    placeTwips(Text3, 12 * 15.0, 24 * 15.0, 48 * 15.0, 24 * 15.0);
    Report = new QPushButton("Report Error", c);
    connect(Report, &QPushButton::clicked, this, [] {});

    // A 500 ms tick drives the blinking notices and the building frames; Form_Load starts it.
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, &mainmenu::Timer1_Timer);
}

void mainmenu::buildMenus()
{
    QMenuBar* bar = menuBar();
    filemenu = bar->addMenu("&File");
    newitem = item(filemenu, "&New Project", this, [this] { newitem_Click(); }, QKeySequence("Ctrl+N"));
    retrieveitem =
        item(filemenu, "&Open Existing Project", this, [this] { retrieveitem_Click(); }, QKeySequence("Ctrl+O"));
    filemenu->addSeparator();
    saveinput = item(filemenu, "Save &Project File", this, [this] { saveinput_Click(); }, QKeySequence("Ctrl+S"));
    filemenu->addSeparator();
    exititem = item(filemenu, "E&xit", this, [this] { ExitItem_Click(); }, QKeySequence("Ctrl+Q"));

    runmenu = bar->addMenu("&Analysis");
    // The array index, 3 or 4, is the run type passed to runenergy_Click.
    runenergy.add(3, item(runmenu, "Run with   A/C ", this, [this] { runenergy_Click(3); }, QKeySequence("Ctrl+A")));
    runenergy.add(4, item(runmenu, "Run w/out A/C (&Passive)", this, [this] { runenergy_Click(4); }, QKeySequence("Ctrl+P")));

    viewmenu = bar->addMenu("&View Output");
    view6 = viewmenu->addMenu("Tabular Results (Current)");
    static const char* const tables[] = {"Project Data",         "Zone Data",      "Monthly Summaries",
                                         "HVAC Design Data",     "Peak Demand Profiles", "Cost Analysis",
                                         "Weather Summary",      "Space Comfort Conditions"};
    for (int i = 1; i <= 8; ++i)
        Table.add(i, item(view6, tables[i - 1], this, [this, i] { Table_Click(i); }));
    view.add(7, item(viewmenu, "Space Comfort Conditions", this, [this] { View_Click(7); }));
    view.add(8, item(viewmenu, "Weather Summary", this, [this] { View_Click(8); }));
    // Items 7 and 8 stay in the array under those indices but are hidden and disabled from the
    // start.
    view(7).setEnabled(false);
    view(7).setVisible(false);
    view(8).setEnabled(false);
    view(8).setVisible(false);
    viewmenu->addSeparator();
    view10 = viewmenu->addMenu("Graphical Results (Current)");
    // "&&": a lone ampersand in a menu text marks the next key, not itself.
    static const char* const charts[] = {"Peak Heating Load",         "Peak Cooling Load",     "Annual Heating Load",
                                         "Annual Cooling Load",       "Monthly Heating && Cooling",
                                         "Monthly Utility Costs",     "Breakdown of Annual Energy"};
    for (int i = 1; i <= 7; ++i)
        graph.add(i, item(view10, charts[i - 1], this, [this, i] { graph_Click(i); }));
    viewmenu->addSeparator();
    view.add(12, item(viewmenu, "Retrieve Previous Output File", this, [this] { View_Click(12); }));
    // Both result submenus start disabled; Form_Activate sets them from the last run on each
    // activation.
    view6->setEnabled(false);
    view10->setEnabled(false);

    dtbase = bar->addMenu("&Mat'l / Systems Database");
    static const char* const catalogs[] = {"Wall/Roof/Floor Catalog", "Window && Skylight Catalog", "HVAC System Types"};
    for (int i = 1; i <= 3; ++i)
        dbase.add(i, item(dtbase, catalogs[i - 1], this, [this, i] { dbase_Click(i); }));

    Code = bar->addAction("&Energy Code Details");
    connect(Code, &QAction::triggered, this, &mainmenu::Code_Click);

    Helpmenu = bar->addMenu("&Tutorial");
    contentitem = item(Helpmenu, "Content", this, [] { RunOrNotice(Hooks().showHelpContents, "The help contents"); });
    Helpmenu->addSeparator();
    introductionitem = item(Helpmenu, "Introduction to KORVELT", this, [this] {
        ShowHelpFile("\\Helpinfo\\MainHelp20-2.txt", "INTRODUCTION TO KORVELT-2020");
    });
    learningitem = item(Helpmenu, "Learning KORVELT", this, [this] {
        ShowHelpFile("\\Helpinfo\\MainHelp20-1.txt", "Learning KORVELT");
    });
    Licenseitem = item(Helpmenu, "License Agreement", this, [this] {
        ShowHelpFile("\\Helpinfo\\license.txt", "License agreement for KORVELT");
    });
    RegisterOCX = item(Helpmenu, "Problem with OCX files", this, [this] {
        ShowHelpFile("\\Helpinfo\\Help20-12.txt", "How to Solve Unregistered OCX Files:");
    });
    FAQ = item(Helpmenu, "FAQ (Frequently Asked Questions)", this, [this] {
        ShowHelpFile("\\Helpinfo\\FAQ-List.txt", "FAQ (Frequently Asked Questions)");
    });
    Helpmenu->addSeparator();
    aboutitem = item(Helpmenu, "About KORVELT", this, [this] {
        ShowHelpFile("\\Helpinfo\\MainHelp20-1.txt", "KORVELT-2020");
    });
    CheckUpdates = item(Helpmenu, "Check for software updates", this, [this] { CheckUpdates_Click(); });

    RRead = bar->addAction("     &Disclaimer");
    connect(RRead, &QAction::triggered, this, &mainmenu::Orientation_Click);
    // The two top-level items do what their namesakes in the menus do.
    none9 = bar->addAction("   &FAQ's");
    // Triggering the FAQ menu item runs its own handler, so the bar item and the menu item always
    // do the same thing.
    connect(none9, &QAction::triggered, FAQ, &QAction::trigger);
    Exit = bar->addAction("    E&Xit Now");
    connect(Exit, &QAction::triggered, this, &mainmenu::ExitItem_Click);
}

void mainmenu::Form_Load()
{
    ProjectGlobals& g = Globals();
    if (g.ProjectTitle.empty())
        g.ProjectTitle = "New Project";
    // The caption shows the project title, or "New Project" when the title is empty, with the code
    // name.
    setCaption(FromCp1252("KORVELT 2020 Project:..." + g.ProjectTitle + "  .. Energy Code = " +
                                   g.EnergyCodeNames[static_cast<std::size_t>(g.EnergyCode)]));
    g.AppDir = AppDirText();
    QDir::setCurrent(QString::fromStdString(AppDir().string()));
    // With the frame counter at 0, the first tick hides every building frame and moves the counter
    // to 1.
    AnimationFrame = 0;
    // Frames 2 to 21 are put back on frame 1's spot and hidden, so each load starts the turn from
    // one place.
    for (int k = 2; k <= 21; ++k) {
        Image2(k).move(Image2(1).pos());
        Image2(k).setVisible(false);
    }
    // Entries 1 to 21 are named by frame number; entry 0 is left untouched.
    for (int k = 1; k <= 21; ++k)
        AnimationFrameNames[static_cast<std::size_t>(k)] = QString("Turn%1.jpg").arg(k);

    // Enabled state as designed.
    for (QObject* control : loadDisabledControls())
        SetControlEnabled(control, false);
    placeFrames();
    Timer1->start();
}

std::vector<QObject*> mainmenu::loadDisabledControls()
{
    // The order here is the order of the stored snapshot, so taking and replaying a snapshot both
    // use this list. Adding an entry makes an older snapshot fail the size check and be ignored.
    return {projectinformation, Image1,    buildingsketch, Image4,    zonedescription, Image5, executerun,
            Image6,             &Image7(1), &Image7(3),     &Image7(4), runmenu,         runmenu->menuAction()};
}

void mainmenu::rememberStepsBeforeSketch()
{
    std::vector<bool> on;
    for (const QObject* control : loadDisabledControls())
        on.push_back(ControlEnabled(control));
    // A later call replaces any earlier snapshot.
    StepsBeforeSketch() = std::move(on);
}

void mainmenu::forgetStepsBeforeSketch()
{
    StepsBeforeSketch().reset();
}

void mainmenu::showStepsAsBeforeSketch()
{
    // What the sketch command itself enables stays enabled.
    std::optional<std::vector<bool>> offered = std::exchange(StepsBeforeSketch(), std::nullopt);
    const std::vector<QObject*> controls = loadDisabledControls();
    // With no snapshot, or one taken against a list of another length, nothing changes. Controls
    // that were off in the snapshot are never disabled here.
    if (!offered || offered->size() != controls.size())
        return;
    for (std::size_t i = 0; i < controls.size(); ++i)
        if ((*offered)[i])
            SetControlEnabled(controls[i], true);
}

void mainmenu::placeFrames()
{
    const TwipsRect client = twipsGeometry(this->client());
    const TwipsRect frame = twipsGeometry(Frame1);
    // Centres the steps group 450 twips below the middle. For example, a client of 14400 x 9600
    // twips and a group of 9750 x 3750 put it at (2325, 3375).
    moveTwips(Frame1, (client.width - frame.width) / 2, (client.height - frame.height + 900) / 2);
    setWidthTwips(Frame4, client.width);
    // The side columns and the notes keep to their edges.
    const int w = this->client()->width();
    const int h = this->client()->height();
    // dx and dy are how far the client has grown past the default. Right-hand items move by dx,
    // bottom items by dy, and the right column's height by dy / 2. For example, a client 1060 wide
    // moves Label13 to x = 860.
    const int dx = w - kClientWidth;
    const int dy = h - kClientHeight;
    at(Label13, 760 + dx, 18, 188, 20);
    for (int k = 1; k <= 21; ++k)
        at(&Image2(k), 810 + dx, 250 + dy / 2, 120, 100);
    at(Label10, 812 + dx, 356 + dy / 2, 136, 36);
    at(Label4, 20, 492 + dy, 560, 20);
    at(Label5, 20, 514 + dy, 560, 20);
    at(Label6, 20, 536 + dy, 560, 20);
    at(Label18, 20, 600 + dy, 560, 20);
    at(Frame2, 600 + dx, 488 + dy, 340, 70);
    at(Report, 840 + dx, 600 + dy, 100, 28);
}

void mainmenu::Form_Resize()
{
    placeFrames();
}

void mainmenu::showCodeIcons()
{
    const ProjectGlobals& g = Globals();
    Label8->setText(FromCp1252(CodeNoticeText(g)));
    // The text colour comes from the code's colour entry, or black when no code is chosen.
    Label8->setStyleSheet(QString("color: %1;").arg(
        g.EnergyCode != CodeNumber::None ? ColourOf(g.EnergyCodeColors[static_cast<std::size_t>(CodeIndex(g))]).name()
                                   : QString("black")));
    if (g.EnergyCode != CodeNumber::None) {
        // Green189 shows badge 1, and every other chosen code shows badge 0.
        Image8(1).setVisible(g.EnergyCode == CodeNumber::Green189);
        Image8(0).setVisible(g.EnergyCode != CodeNumber::Green189);
    } else {
        Image8(0).setVisible(false);
        Image8(1).setVisible(false);
        Image9->setVisible(false);
        Label8->setVisible(true);
        Image10->setVisible(true);
        Image11->setVisible(true);
    }
}

void mainmenu::showReadEnergyCode()
{
    Image7(3).setEnabled(true);
    Image7(4).setEnabled(true);
    showCodeIcons();
    Code->setEnabled(false);
    Image7(5).setEnabled(false);
    Image7(6).setEnabled(false);
}

void mainmenu::showOpenedProject()
{
    // An opened project unlocks every step and the run, save and view commands at once.
    for (ClickLabel* step : {weatherdata, projectinformation, economicsdata, buildingsketch, zonedescription, executerun})
        step->setEnabled(true);
    for (ClickPicture* picture : {Image1, Image5, Image6})
        picture->setEnabled(true);
    for (int i : {1, 3, 4})
        Image7(i).setEnabled(true);
    // Once a project is open, the code can no longer change: the menu item and toolbar buttons 5
    // and 6 are turned off.
    Image7(5).setEnabled(false);
    Image7(6).setEnabled(false);
    Code->setEnabled(false);
    saveinput->setEnabled(true);
    runmenu->setEnabled(true);
    runmenu->menuAction()->setEnabled(true);
    viewmenu->setEnabled(true);
    viewmenu->menuAction()->setEnabled(true);
    setEnabled(true);
    setCaption(FromCp1252("KORVELT 2020 Project:... " + Globals().ProjectTitle + "  .. Energy Code = " +
                          CodeName(Globals())));
}

void mainmenu::Form_Activate()
{
    ProjectGlobals& g = Globals();
    // Flags outside 0..2 read UnitsNames[0]. UnitsIndex comes from the raw flag, so a flag of 0
    // gives -1.
    const auto units = static_cast<std::size_t>(g.UnitsFlag >= 0 && g.UnitsFlag <= 2 ? g.UnitsFlag : 0);
    g.UnitsIndex = g.UnitsFlag - 1;
    Label13->setText(FromCp1252("Project Units = " + g.UnitsNames[units]));

    // Centred a little below the middle of the screen when first shown;
    // after that the window stays where the user put it.
    if (!centred_) {
        const TwipsRect me = twipsGeometry(this);
        // Placed 400 twips below the screen centre.
        moveTwips(this, screenWidthTwips() / 2 - me.width / 2, screenHeightTwips() / 2 - me.height / 2 + 400);
        centred_ = true;
    }
    placeFrames();
    QDir::setCurrent(QString::fromStdString(AppDir().string()));
    g.ProjectCaptionName = Utf8ToCp1252(CaptionNameOf(g.ProjectFilePath));

    // Once zones are done, the energy code is locked. Apart from these code controls, the tests
    // below only enable controls and never turn them off again.
    if (g.StepDone[Step::Zones] == 1) {
        Code->setEnabled(false);
        Image7(5).setEnabled(false);
        Image7(6).setEnabled(false);
    }
    // The run needs the building type, location, sketch and zones steps to be done.
    if (g.StepDone[Step::BuildingType] == 1 && g.StepDone[Step::Location] == 1 && g.StepDone[Step::Sketch] == 1 &&
        g.StepDone[Step::Zones] == 1) {
        runmenu->setEnabled(true);
        runmenu->menuAction()->setEnabled(true);
        Image6->setEnabled(true);
        executerun->setEnabled(true);
    }
    // The catalogs need a climate zone, a building type and an energy code.
    if (!g.ClimateZone.empty() && g.BuildingType != 0 && g.EnergyCode != 0) {
        dtbase->menuAction()->setEnabled(true);
        Image7(3).setEnabled(true);
        Image7(4).setEnabled(true);
    }
    // The sketch needs the building type, location and energy code steps to be done.
    if (g.StepDone[Step::BuildingType] == 1 && g.StepDone[Step::Location] == 1 &&
        g.StepDone[Step::EnergyCode] == 1) {
        Image4->setEnabled(true);
        buildingsketch->setEnabled(true);
    }
    // Codes outside 0..3 show entry 0's name.
    const auto code = static_cast<std::size_t>(g.EnergyCode >= 0 && g.EnergyCode <= 3 ? g.EnergyCode : 0);
    if (g.ProjectTitle.empty())
        setCaption(kNewProjectCaption);
    else
        setCaption(FromCp1252("KORVELT 2020 Project:... " + g.ProjectTitle + " .. Energy Code = " +
                                       g.EnergyCodeNames[code]));
    // Result menus are on unless the last run was passive or report request 7 is set. They are set
    // both on and off on each activation.
    const bool results = !(g.LastRunType == Run::Passive || g.ReportRequest == 7);
    view6->setEnabled(results);
    view6->menuAction()->setEnabled(results);
    view10->setEnabled(results);
    view10->menuAction()->setEnabled(results);
    showCodeIcons();
    // On each activation, the project record takes the current climate zone and code caption.
    g.ProjectRecord[ProjectField::ClimateZone] = g.ClimateZone;
    g.ProjectRecord[ProjectField::CodeText] = g.CodeCaption;
}

void mainmenu::Timer1_Timer()
{
    const ProjectGlobals& g = Globals();
    // With a code chosen, the notice stays steady. With none, the notice, arrows and tips picture
    // all take the opposite of Label8's last state on each tick, so they blink together once a
    // second.
    if (g.EnergyCode != 0) {
        Label8->setVisible(true);
        Image9->setVisible(true);
        Image10->setVisible(false);
        Image11->setVisible(false);
        Image12->setVisible(true);
    } else {
        Image9->setVisible(false);
        const bool show = !Label8->isVisibleTo(client());
        Label8->setVisible(show);
        Image10->setVisible(show);
        Image11->setVisible(show);
        Image12->setVisible(show);
    }
    // With no next-step hint, step 3's picture blinks the same way; otherwise it stays shown.
    if (g.NextStepHint == 0)
        Image1->setVisible(!Image1->isVisibleTo(Frame1));
    else
        Image1->setVisible(true);
    for (int k = 1; k <= 21; ++k)
        Image2(k).setVisible(k == AnimationFrame);
    // Cycles through 1..21: 21 % 21 + 1 = 1, so frame 21 is followed by frame 1.
    AnimationFrame = AnimationFrame % 21 + 1;
}

void mainmenu::Form_QueryUnload(bool& Cancel)
{
    // The program ends through the exit command only.
    Cancel = true;
    // The close is always refused here; ExitItem_Click decides whether the program ends.
    ExitItem_Click();
}

}  // namespace korvelt

namespace korvelt {

bool mainmenu::eventFilter(QObject* watched, QEvent* e)
{
    // Only a mouse release on the enabled box is consumed; every other event goes to the base
    // filter.
    if (watched == Text3 && e->type() == QEvent::MouseButtonRelease && Text3->isEnabled()) {
        Orientation_Click();
        return true;
    }
    return Form::eventFilter(watched, e);
}

}  // namespace korvelt
