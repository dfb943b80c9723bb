/*
 * Builds the start-up window, loads the session's reference data and hands over to the main window
 * once units are chosen. The constructor lays out the title, the city count, the turning globe and
 * the units group. Form_Load resets the shared project and workflow state, recovers what an
 * interrupted session left, reads the station index, the building types and any stored default
 * units, and fills labels on the hidden main window. The two unit buttons set the units flag in
 * the shared globals, and continue_Click needs that flag to be 1 or 2 before it shows the main
 * window and disables this one. A reference file that fails to read is reported, and loading goes
 * on without it.
 */
#include "gui/mainwin/mainform.h"

#include "gui/base/apppaths.h"
#include "gui/base/dialogs.h"
#include "gui/base/printing.h"
#include "gui/base/textbytes.h"
#include "gui/base/twips.h"
#include "gui/mainwin/hooks.h"
#include "gui/mainwin/icons.h"
#include "gui/mainwin/mainmenu.h"
#include "gui/mainwin/startupdata.h"
#include "gui/project/buildingtypes.h"
#include "gui/project/channels.h"
#include "gui/project/projreader.h"
#include "gui/project/routines.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>

namespace korvelt {

mainform::mainform()
{
    setCaption("KORVELT 2020");
    QWidget* c = client();

    Image1 = new QLabel(c);
    Image1->setText("KORVELT 2020");
    QFont title = Image1->font();
    title.setPixelSize(26);
    title.setBold(true);
    Image1->setFont(title);
    Image1->setStyleSheet("color: rgb(30, 60, 120);");
    placeTwips(Image1, 300, 200, 4500, 600);

    Label8 = new QLabel(StartupCitiesText(0), c);
    placeTwips(Label8, 300, 800, 6000, 330);

    Animation = new QLabel(c);
    placeTwips(Animation, 7350, 200, 1440, 1440);
    Image5 = new QLabel(c);
    Image5->setVisible(false);
    placeTwips(Image5, 7350, 200, 1440, 1440);

    for (int i = 0; i <= 7; ++i) {
        auto* line = Line1.add(i, new QFrame(c));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        placeTwips(line, 300 + i * 1050, 1800, 900, 30);
    }
    Line2 = new QFrame(c);
    Line2->setFrameShape(QFrame::HLine);
    placeTwips(Line2, 300, 5550, 8400, 30);
    Line3 = new QFrame(c);
    Line3->setFrameShape(QFrame::HLine);
    placeTwips(Line3, 300, 5640, 8400, 30);

    Frame1 = new QGroupBox("Start-up Menu", c);
    resizeTwips(Frame1, 4200, 2700);
    // Indices 1 and 2 match the units flag values, so unitnum(g.UnitsFlag) picks the button for
    // the stored or chosen units.
    unitnum.add(1, new QRadioButton("I-P Units", Frame1));
    unitnum.add(2, new QRadioButton("SI Units", Frame1));
    placeTwips(&unitnum(1), 600, 450, 3000, 420);
    placeTwips(&unitnum(2), 600, 960, 3000, 420);
    for (int i : {1, 2}) {
        // With auto-exclusion off, only unitnum_MouseDown unchecks the other button. The clicked
        // handler checks this button again, because a click on an already checked button would
        // otherwise uncheck it, and only then records the flag.
        unitnum(i).setAutoExclusive(false);
        connect(&unitnum(i), &QRadioButton::pressed, this, [this, i] { unitnum_MouseDown(i); });
        connect(&unitnum(i), &QRadioButton::clicked, this, [this, i] {
            unitnum(i).setChecked(true);
            unitnum_MouseUp(i);
        });
    }
    continue_ = new QPushButton("Begin >>", Frame1);
    placeTwips(continue_, 1800, 1800, 1800, 480);
    connect(continue_, &QPushButton::clicked, this, &mainform::continue_Click);

    Text2 = new QLineEdit(" Includes Standard for Green Buildings with Window Sizer & Orerhang Option", c);
    Text2->setReadOnly(true);
    placeTwips(Text2, 300, 5850, 8400, 360);

    globeTimer = new QTimer(this);
    globeTimer->setInterval(120);
    // Every 120 ms the globe moves on one of 30 frames, wrapping from 29 back to 0. Form_Load
    // starts the timer and continue_Click stops it.
    connect(globeTimer, &QTimer::timeout, this, [this] {
        globeFrame_ = (globeFrame_ + 1) % 30;
        Animation->setPixmap(icons::GlobeFrame(globeFrame_));
    });

    setClientSizeTwips(9000, 6450);
}

bool mainform::FileExists(const std::filesystem::path& path)
{
    return FileFound(path);
}

void mainform::reportReferenceFile(const std::filesystem::path& file, int errorNumber)
{
    // errorNumber is the number carried by the FileError the caller caught. The message tells the
    // user that the program goes on without the file.
    Dialogs().messageBox(ReferenceFileMessage(file, errorNumber) +
                             " The program goes on without it; commands that need it may not work.",
                         msg::OkOnly | msg::Exclamation, "Reference file");
}

void mainform::Form_Load()
{
    ProjectGlobals& g = Globals();
    WorkflowState& w = Workflow();
    // Starts the session from fresh shared state dated today, and closes channels 1 to 3 so that
    // none of them stays open from earlier.
    SetStartupValues(g, w, QDate::currentDate());
    g.WeatherChanged = 0;
    CloseChannel(1);
    CloseChannel(2);
    CloseChannel(3);

    g.AppDir = AppDirText();
    // Later relative paths resolve against the program's directory.
    QDir::setCurrent(QString::fromStdString(AppDir().string()));
    LocateExcel(g);

    // What an interrupted earlier session left: a project open half done is
    // finished, and temporary files of interrupted saves go.
    try {
        RecoverFileSet(ProjectFileSetJournal());
    } catch (const FileError& e) {
        reportReferenceFile(ProjectFileSetJournal(), e.number());
    }
    RemoveInterruptedTemps(AppPath("\\temp"));

    // The flag goes back to 1 before the climate notice is written, and it stays 1 even when the
    // write fails.
    g.WeatherChanged = 1;
    try {
        WriteClimateNotice(AppPath("/temp/wthChange.txt"), 1);
    } catch (const FileError& e) {
        reportReferenceFile(AppPath("/temp/wthChange.txt"), e.number());
    }

    if (!PrintingAvailable()) {
        Dialogs().messageBox(
            "No printers were found -- printing will not be available until printer is installed. "
            "This will cause problems in the drawing routine and also if printed results are required. \r\n\r\n"
            "It is recommended that you exit the program and install a printer before proceeding.",
            msg::OkOnly);
        g.NoPrinter = 1;
        g.NoPrinterNoticeShown = 1;
    }

    // RegionNames and the station index belong to the city database.
    w.StationTotal = 0;
    // The station index is built only when its hook is installed; otherwise the count stays 0. A
    // thrown FileError also leaves the count at 0, but any problems collected before the throw are
    // still listed in one message.
    if (Hooks().buildStationIndex) {
        std::vector<std::string> problems;
        try {
            w.StationTotal = Hooks().buildStationIndex(problems);
        } catch (const FileError& e) {
            reportReferenceFile(e.path(), e.number());
        }
        if (!problems.empty()) {
            QString text = "The city weather database could not be read in full:";
            for (const std::string& p : problems)
                text += "\r\n" + FromCp1252(p);
            Dialogs().messageBox(text + "\r\n\r\nThe program goes on with the cities it could read.",
                                 msg::OkOnly | msg::Exclamation, "Reference file");
        }
    }
    // Shows the number of cities found, which is 0 when no index was built.
    Label8->setText(StartupCitiesText(w.StationTotal));

    Animation->setPixmap(icons::GlobeFrame(0));
    globeTimer->start();

    // The main window is created here, unshown.
    mainmenu& m = form<mainmenu>();
    m.Label8->setStyleSheet("color: black;");
    m.Label8->setText(FromCp1252(g.EnergyCodeNames[0]));
    // With a code already chosen, the check-mark picture (9) shows; otherwise the two arrow
    // pictures (10 and 11) show.
    if (g.EnergyCode != 0) {
        m.Image9->setVisible(true);
    } else {
        m.Image10->setVisible(true);
        m.Image11->setVisible(true);
    }

    // This path serves only the error report; the reader itself is called with the globals alone.
    const std::filesystem::path types = AppPath("\\Codes\\BType2020-Defaults.txt");
    try {
        ReadBuildingTypeTable(g);
    } catch (const FileError& e) {
        reportReferenceFile(types, e.number());
    }

    // Units start unknown: flag 0 and index -1. A stored default sets the flag, and only a value
    // of 1 or 2 checks a button. Any other value read stays in UnitsFlag, so continue_Click still
    // asks for units.
    g.UnitsFlag = 0;
    g.UnitsIndex = -1;
    const std::filesystem::path unitsFile = AppPath("\\temp\\tavo$.unt");
    if (FileExists(unitsFile)) {
        g.UnitsFlag = ReadDefaultUnits(unitsFile);
        if (g.UnitsFlag == 1 || g.UnitsFlag == 2)
            unitnum(g.UnitsFlag).setChecked(true);
    }
    // A flag outside 1..2 falls back to entry 0 of UnitsNames; for example, a flag of 0 or 5 shows
    // UnitsNames[0].
    const auto units = static_cast<std::size_t>(g.UnitsFlag == 1 || g.UnitsFlag == 2 ? g.UnitsFlag : 0);
    m.Label13->setText(FromCp1252("Project Units = " + g.UnitsNames[units]));

    if (Hooks().primeWeatherForm)
        Hooks().primeWeatherForm();
    g.CurrentRegion = 1;
    g.CurrentState = "Alabama";
    g.CurrentCity = "Albertville Muni AP";
    // Centres the units group in the client area before the window is first seen.
    Form_Resize();
}

void mainform::unitnum_MouseDown(int Index)
{
    // Index is 1 or 2, and 3 - Index is the other button, so pressing 1 unchecks 2.
    unitnum(Index).setChecked(true);
    unitnum(3 - Index).setChecked(false);
}

void mainform::unitnum_MouseUp(int Index)
{
    ProjectGlobals& g = Globals();
    QString text;
    if (Index == 1) {
        text = "I-P Units";
        g.UnitsFlag = 1;
    } else {
        text = "SI Units";
        g.UnitsFlag = 2;
    }
    form<mainmenu>().Label13->setText(
        FromCp1252("Project Units = " + g.UnitsNames[static_cast<std::size_t>(g.UnitsFlag)]));
    if (Dialogs().messageBox("Set " + text + " as the default?", msg::YesNo | msg::Question, "Set Units") ==
        msg::Yes) {
        // The saved value comes from which button is checked, not from UnitsFlag. When neither
        // button is checked, nothing is written.
        const int flag = unitnum(1).isChecked() ? 1 : unitnum(2).isChecked() ? 2 : 0;
        if (flag != 0) {
            try {
                CloseChannel(1);
                WriteDefaultUnits(AppPath("\\temp\\tavo$.unt"), flag);
            } catch (const FileError& e) {
                // A failed write is reported, but the chosen units still apply for this session.
                ReportFileError(e);
            }
        }
    }
    // UnitsIndex is zero-based: flag 1 gives 0 and flag 2 gives 1.
    g.UnitsIndex = g.UnitsFlag - 1;
    // Schedules are reloaded after every units choice, whether or not the default was saved.
    loadSchedules();
}

void mainform::loadSchedules()
{
    if (!Hooks().loadSchedules)
        return;
    try {
        Hooks().loadSchedules();
    } catch (const FileError& e) {
        // A FileError that carries no path is reported against the schedules file.
        reportReferenceFile(e.path().empty() ? AppPath("\\profiles\\Schedules-Tavo2020.txt") : e.path(),
                            e.number());
    }
}

void mainform::continue_Click()
{
    ProjectGlobals& g = Globals();
    if (g.UnitsFlag != 1 && g.UnitsFlag != 2) {
        Dialogs().messageBox("Please select Units before proceeding.", msg::OkOnly, "Units have not been specified.");
        return;
    }
    // Makes the buttons match the flag, unchecking the other one, which also covers a flag that
    // came from the stored default.
    unitnum_MouseDown(g.UnitsFlag);
    loadSchedules();
    mainmenu& m = form<mainmenu>();
    m.setCaption(kNewProjectCaption);
    m.weatherdata->setEnabled(true);
    m.show();
    // The start-up window stays loaded but disabled behind the main window; the units group hides
    // and the globe stops.
    setEnabled(false);
    Frame1->setVisible(false);
    globeTimer->stop();
}

void mainform::Form_Resize()
{
    const TwipsRect c = twipsGeometry(client());
    const TwipsRect f = twipsGeometry(Frame1);
    // Centres the group. For example, a client 9000 x 6450 twips and the 4200 x 2700 group give a
    // top of 1875 and a left of 2400.
    setTopTwips(Frame1, (c.height - f.height) / 2);
    setLeftTwips(Frame1, (c.width - f.width) / 2);
}

void mainform::Form_QueryUnload(bool& Cancel)
{
    const ProjectGlobals& g = Globals();
    // Step flags 1 to 5 are checked. If any one is done, closing is refused and the main window is
    // shown; the program ends only when none is done.
    for (std::size_t i = 1; i <= 5; ++i) {
        if (g.StepDone[i] == 1) {
            Dialogs().messageBox("You may only exit from the File menu on the Main menu screen, press OK",
                                 msg::OkOnly | msg::Exclamation, "Exit Warning");
            Cancel = true;
            ShowBesideChains(form<mainmenu>());
            return;
        }
    }
    EndProgram();
}

}  // namespace korvelt
