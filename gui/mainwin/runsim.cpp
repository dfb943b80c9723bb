#include "gui/mainwin/runsim.h"

#include "gui/base/apppaths.h"
#include "gui/base/dialogs.h"
#include "gui/base/keyfilter.h"
#include "gui/base/textbytes.h"
#include "gui/base/transaction.h"
#include "gui/base/twips.h"
#include "gui/mainwin/hooks.h"
#include "gui/mainwin/keyclick.h"
#include "gui/mainwin/selectweth.h"
#include "gui/project/channels.h"
#include "gui/project/echo.h"
#include "gui/project/enginecheck.h"
#include "gui/project/globals.h"
#include "gui/project/mainlink.h"
#include "gui/project/projwriter.h"
#include "gui/project/routines.h"
#include "gui/project/runhandoff.h"
#include "gui/project/textconv.h"
#include "gui/project/weatherrec.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTime>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <fstream>
#include <sstream>

namespace korvelt {

namespace {

const char* const kRunMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

const QColor kSkippedColour(255, 128, 0);

QString Now()
{
    return QTime::currentTime().toString("h:mm:ss AP");
}

// What the user is told about a run that produced no results.
QString FailureText(const EngineRunResult& run)
{
    QString text = "The simulation did not complete";
    if (!run.error.empty())
        text += ": " + FromCp1252(run.error);
    // The engine's own reason usually ends a sentence already.
    if (!text.endsWith('.'))
        text += ".";
    // The first error names the line, the zone and the field; the others
    // are often its consequences, and stay in the monitor file.
    if (!run.monitorErrors.empty()) {
        text += "\r\n\r\nThe engine's monitor file says:\r\n" + FromCp1252(TrimBlanks(run.monitorErrors.front()));
        if (const std::size_t more = run.monitorErrors.size() - 1; more > 0)
            text += "\r\n(and " + QString::number(more) + " more error" + (more > 1 ? "s" : "") +
                    " in the monitor file)";
    }
    return text;
}

}  // namespace

// ---- Run window

runsim::runsim()
{
    setCaption("Run Energy Simulation");
    QWidget* c = client();
    auto* outer = new QVBoxLayout(c);

    auto* period = new QGridLayout;
    period->addWidget(new QLabel("Analysis Period: (day-month)", c), 0, 0);
    period->addWidget(Text1.add(0, new QLineEdit(c)), 0, 1);
    period->addWidget(new QLabel("to:", c), 0, 2);
    period->addWidget(Text1.add(1, new QLineEdit(c)), 0, 3);
    Text1(0).setAccessibleName("Analysis Period (from)");
    Text1(1).setAccessibleName("Analysis Period (to)");
    period->addWidget(new QLabel("Year:", c), 1, 0);
    period->addWidget(Text1.add(2, new QLineEdit(c)), 1, 1);
    for (int i = 0; i <= 2; ++i) {
        // The three boxes keep every key: a date or a year that is none is
        // refused at Run naming its box, never cut to its first characters.
        KeyFilter::install(&Text1(i), [this](int& KeyAscii) {
            if (KeyAscii == 13) {
                KeyAscii = 0;
                Command1->setFocus();
            }
        });
    }
    connect(&Text1(2), &QLineEdit::textEdited, this, [this] { takeYear(); });
    outer->addLayout(period);

    auto* source = new QGroupBox(c);
    auto* sourceLayout = new QGridLayout(source);
    sourceLayout->addWidget(weather.add(0, new QRadioButton("Simulated Weather (Default Option):", source)), 0, 0);
    sourceLayout->addWidget(weatherseq = new QCheckBox("Repeat previously run weather sequence.", source), 0, 1);
    sourceLayout->addWidget(weather.add(1, new QRadioButton("Recorded Weather:", source)), 1, 0);
    for (int i = 0; i <= 1; ++i) {
        weather(i).installEventFilter(this);
        // The keyboard reaches the choice the way a mouse press does.
        connect(&weather(i), &QRadioButton::clicked, this, [this, i] {
            if (!weather(i).property("pressed").toBool())
                weather_MouseDown(i);
            weather(i).setProperty("pressed", false);
        });
    }
    outer->addWidget(source);

    outer->addWidget(hourlyoutput = new QCheckBox("Produce Hourly Output File", c));

    auto* temps = new QGridLayout;
    temps->addWidget(new QLabel("Design Temps:", c), 0, 0, 2, 1);
    temps->addWidget(new QLabel("Summer\nDry-Bulb", c), 0, 1);
    temps->addWidget(new QLabel("Summer\nWet-Bulb", c), 0, 2);
    temps->addWidget(new QLabel("Winter\nDry-Bulb", c), 0, 3);
    for (int i = 1; i <= 3; ++i) {
        temps->addWidget(destemp.add(i, new QLineEdit(c)), 1, i);
        destemp(i).setAccessibleName(kDesignTempNames[i - 1]);
    }
    // What the computed values are: statistics of the station's months, not
    // a published design condition (Denver's summer value is above its
    // 0.4 % dry-bulb).
    auto* basis = new QLabel("Summer dry-bulb: warmest month's mean daily max. + 2.11 std. dev.", c);
    basis->setToolTip("Computed from the city's monthly statistics: summer dry-bulb = the warmest month's mean daily "
                      "maximum + 2.11 standard deviations; winter dry-bulb = the coldest month's mean daily minimum "
                      "- 2.11 standard deviations; summer wet-bulb from the month of the highest dew point.");
    temps->addWidget(basis, 2, 0, 1, 4);
    outer->addLayout(temps);

    outer->addWidget(new QLabel("The months you want to skip :", c));
    auto* months = new QGridLayout;
    for (int i = 0; i <= 11; ++i) {
        auto* label = mon.add(i, new ClickLabel(kRunMonthNames[i], c));
        label->setAutoFillBackground(true);
        label->setFrameShape(QFrame::Panel);
        MakeKeyboardClickable(label, kRunMonthNames[i]);
        connect(label, &ClickLabel::Click, this, [this, i] { mon_Click(i); });
        months->addWidget(label, i / 6, i % 6);
    }
    outer->addLayout(months);
    outer->addWidget(new QLabel("Simulation Length will be all days of the year. ", c));

    auto* comfort = new QGroupBox("Comfort Zone Temperature Limits: ", c);
    auto* comfortLayout = new QGridLayout(comfort);
    comfortLayout->addWidget(new QLabel("Lower Limit", comfort), 0, 0);
    comfortLayout->addWidget(Tlower = new QLineEdit(comfort), 0, 1);
    comfortLayout->addWidget(new QLabel("Upper Limit", comfort), 0, 2);
    comfortLayout->addWidget(Tupper = new QLineEdit(comfort), 0, 3);
    outer->addWidget(comfort);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1 = new QPushButton("Execute Run", c));
    buttons->addWidget(Command2 = new QPushButton("Cancel", c));
    buttons->addWidget(Command3 = new QPushButton("Review Results", c));
    outer->addLayout(buttons);
    connect(Command1, &QPushButton::clicked, this, [this] {
        Globals().ProjectEstablished = 1;
        Globals().StepDone[5] = 1;
        Command1->setEnabled(false);
        Command3->setEnabled(false);
        Globals().Resketched = 0;
        setStatus("Simulation Started at " + Now() + "   Please Stand By");
        Simulate();
    });
    connect(Command2, &QPushButton::clicked, this, &runsim::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &runsim::Command3_Click);

    outer->addWidget(runstatus = new QLabel("Run Progress", c));
    runstatus->setMinimumHeight(runstatus->fontMetrics().lineSpacing() * 2 + 4);
    outer->addWidget(ProgressBar1 = new QProgressBar(c));
    ProgressBar1->setRange(0, 100);
    // The bar's room is kept while it is hidden, so that the window keeps
    // its size through a run.
    QSizePolicy barPolicy = ProgressBar1->sizePolicy();
    barPolicy.setRetainSizeWhenHidden(true);
    ProgressBar1->setSizePolicy(barPolicy);

    Timer1 = new QTimer(this);
    connect(Timer1, &QTimer::timeout, this, [this] { setStatus("Run Status Indicator...  Time=" + Now()); });

    QMenu* hlp = menuBar()->addMenu("Help");
    connect(hlp->addAction("Tutorial"), &QAction::triggered, this, &runsim::help_Click);
}

void runsim::Form_Load()
{
    // The boxes (the evaluation year follows its box) are the project's
    // only once a run is started; the seed and weeks that the project's file
    // gives back for the run go back on Cancel too.
    beginTransaction();
    if (Hooks().readProjectHeader)
        Hooks().readProjectHeader();
    ProjectGlobals& g = Globals();
    Command1->setEnabled(true);
    Command3->setEnabled(false);
    Timer1->start(1000);
    ProgressBar1->hide();
    setStatus("Run Status Indicator...  Time=" + Now());
    g.WeatherFileConfirmed = 0;
    loadedYear_ = g.ProjectRecord[6];
    const RunDraft d = LoadRunDraft(g);
    Text1(0).setText(FromCp1252(d.begin));
    Text1(1).setText(FromCp1252(d.end));
    Text1(2).setText(FromCp1252(d.year));
    weather(d.recorded ? 1 : 0).setChecked(true);
    for (int i = 1; i <= 3; ++i)
        destemp(i).setEnabled(!d.recorded);
    Tlower->setText(FromCp1252(d.lower));
    Tupper->setText(FromCp1252(d.upper));
    for (int i = 0; i <= 11; ++i)
        mon(i).setPalette(palette());
}

void runsim::Form_Activate()
{
    ProjectGlobals& g = Globals();
    // One window at a time: the main window comes back on Cancel, or when
    // the results are closed.
    MainLink().hideMainWindow();
    centreOnScreen();
    setCaption(FromCp1252("Run Energy Simulation -- " + g.ProjectCaptionName));
    if ((g.DesignTemps[1].empty() && g.ProjectHasFile == 1) || g.DesignTempsValid == 0) {
        try {
            ParseWeatherRecord(g);
            ComputeDesignTemps(g);
            g.WhoSetRecord.designTemps.fill(Who::Program);
        } catch (const FileError& e) {
            ReportFileError(e);
        }
    }
    // Coming back from the Tutorial or the weather choice keeps a typed
    // design temperature; one the project changed since is shown.
    // A held number shows as held: a float's seven digits showed a typed
    // 73.299999 as 73.3, which Execute then stored over it.
    for (std::size_t i = 1; i <= 3; ++i) {
        const std::string& held = g.DesignTemps[i];
        fills_.refill(destemp(static_cast<int>(i)),
                      FromCp1252(IsNumericText(held) ? TrimBlanks(held)
                                                     : NumberTextTrimmed(static_cast<float>(TextValue(held)))));
    }
    takeYear();
}

void runsim::Form_QueryUnload(bool& Cancel)
{
    // Closed from the title bar: the main window, hidden while this one was
    // open, comes back. A running engine keeps the window.
    if (ProgressBar1->isVisible()) {
        Cancel = true;
        return;
    }
    if (closingToMain_)
        MainLink().showMainWindow();
}

bool runsim::eventFilter(QObject* watched, QEvent* e)
{
    for (int i = 0; i <= 1; ++i) {
        if (watched == &weather(i) && e->type() == QEvent::MouseButtonPress) {
            weather(i).setProperty("pressed", true);
            weather_MouseDown(i);
        }
    }
    return Form::eventFilter(watched, e);
}

void runsim::setStatus(const QString& text)
{
    runstatus->setText(text);
}

void runsim::takeYear()
{
    // The year the weather dialog compares with. A half-typed or mistyped
    // year ("2O20") is not the run's year; the project's own "Con. Year"
    // takes the box's year when a run starts, not while it is typed, so
    // Cancel leaves the project as it was.
    ProjectGlobals& g = Globals();
    const std::string typed = ToCp1252(Text1(2).text());
    g.EvaluationYear = IsYearText(typed) ? typed : loadedYear_;
}

std::string runsim::placeOf(const EngineFinding& f, const RunDraft& d) const
{
    if (f.engine.find("RUN BEGIN") != std::string::npos)
        return "Run Energy Simulation, the Analysis Period boxes (" + TrimBlanks(d.begin) + " to " + TrimBlanks(d.end) +
               ", which runs past the year's end)";
    if (f.label.rfind("DesTemps", 0) == 0) {
        static const char* const names[4] = {"design temperature", "Summer Dry-Bulb", "Summer Wet-Bulb",
                                             "Winter Dry-Bulb"};
        return std::string("Run Energy Simulation, the ") + names[f.item >= 1 && f.item <= 3 ? f.item : 0] + " box";
    }
    if (f.label.rfind("Con. Year", 0) == 0)
        return "Run Energy Simulation, the Year box";
    return {};
}

QLineEdit* runsim::boxOf(RunBox box)
{
    switch (box) {
    case RunBox::Begin: return &Text1(0);
    case RunBox::End: return &Text1(1);
    case RunBox::Year: return &Text1(2);
    case RunBox::DesignTemp1: return &destemp(1);
    case RunBox::DesignTemp2: return &destemp(2);
    case RunBox::DesignTemp3: return &destemp(3);
    case RunBox::Lower: return Tlower;
    case RunBox::Upper: return Tupper;
    case RunBox::None: break;
    }
    return nullptr;
}

RunDraft runsim::draft() const
{
    RunDraft d;
    d.begin = ToCp1252(Text1(0).text());
    d.end = ToCp1252(Text1(1).text());
    d.year = ToCp1252(Text1(2).text());
    d.recorded = weather(1).isChecked();
    d.repeatSequence = weatherseq->isChecked();
    d.hourly = hourlyoutput->isChecked();
    for (int i = 1; i <= 3; ++i)
        d.designTemps[static_cast<std::size_t>(i)] = ToCp1252(destemp(i).text());
    for (int m = 1; m <= 12; ++m)
        d.skipped[static_cast<std::size_t>(m)] = monthSkipped(m);
    d.lower = ToCp1252(Tlower->text());
    d.upper = ToCp1252(Tupper->text());
    return d;
}

bool runsim::monthSkipped(int month) const
{
    return mon(month - 1).palette().color(QPalette::Window) == kSkippedColour;
}

void runsim::mon_Click(int Index)
{
    QPalette p = mon(Index).palette();
    p.setColor(QPalette::Window, monthSkipped(Index + 1) ? palette().color(QPalette::Window) : kSkippedColour);
    mon(Index).setPalette(p);
}

void runsim::weather_MouseDown(int Index)
{
    ProjectGlobals& g = Globals();
    if (Index == 0) {
        g.RecordedWeatherChosen = 0;
        weather(0).setChecked(true);
        for (int i = 1; i <= 3; ++i)
            destemp(i).setEnabled(true);
        takeYear();
        return;
    }
    weather(1).setChecked(true);
    for (int i = 1; i <= 3; ++i)
        destemp(i).setEnabled(false);
    // The dialog's year check reads the year box as it stands now.
    takeYear();
    ShowWeatherFileDialog();
}

void runsim::help_Click()
{
    CloseChannel(7);
    ShowHelpFile("\\Helpinfo\\Help20-6.txt",
                 FromCp1252("RUN ENERGY SIMULATION -- " + Globals().ProjectCaptionName));
}

void runsim::Simulate()
{
    engineStarted_ = false;
    stored_ = false;
    const bool ran = simulateSteps();
    if (ran) {
        // What the run was given and what it left is kept; later edits are
        // a new draft.
        commitTransaction();
        beginTransaction();
    } else if (stored_) {
        // A run that failed leaves the project as it was before Execute;
        // the boxes keep what was typed, for another try.
        rollBackTransaction();
        beginTransaction();
    }
    if (!ran) {
        // Nothing ran: the options can be corrected and the run tried again.
        unsetCursor();
        Command1->setEnabled(true);
        if (!engineStarted_) {
            setStatus("Run Status Indicator...  Time=" + Now());
            if (!Timer1->isActive())
                Timer1->start(1000);
        }
    }
}

bool runsim::simulateSteps()
{
    ProjectGlobals& g = Globals();
    QElapsedTimer clock;
    clock.start();
    g.EuiWithinBenchmark = 1;
    const RunDraft d = draft();
    if (auto problem = CheckRunDraft(d, g)) {
        Dialogs().beep();
        Dialogs().messageBox(FromCp1252(problem->message), msg::OkOnly | msg::Exclamation,
                             FromCp1252(problem->title));
        if (QLineEdit* box = boxOf(problem->box); box != nullptr && box->isEnabled()) {
            box->setFocus();
            box->selectAll();
        }
        return false;
    }
    const RunControlOptions options = RunOptionsOf(d, g);
    // What the engine would refuse is refused here, naming the box, before
    // anything is stored or written.
    const auto store = [&](ProjectGlobals& w) {
        // The boxes show the values without the file's blanks: only a value
        // the user changed is stored, so the project keeps its bytes.
        for (std::size_t i = 1; i <= 3; ++i)
            if (TrimBlanks(d.designTemps[i]) != TrimBlanks(w.DesignTemps[i])) {
                w.DesignTemps[i] = d.designTemps[i];
                w.WhoSetRecord.designTemps[i] = Who::User;
            }
        TakeRunYear(w, options.evaluationYear);
    };
    if (!EngineTakes(store, "Run Energy Simulation", {options.beginDay, options.endDay},
                     [&](const EngineFinding& f) { return placeOf(f, d); }))
        return false;
    stored_ = true;
    g.LastRunType = g.RunType;
    setCursor(Qt::WaitCursor);
    g.HourlyOutput = d.hourly ? 1 : 0;
    store(g);

    Text1(2).setText(QString::number(options.evaluationYear).right(4));
    try {
        WriteRunInputs(g, options, d.repeatSequence);
    } catch (const FileError& e) {
        CloseChannel(3);
        CloseChannel(1);
        ReportFileError(e);
        return false;
    } catch (const FieldWidthError&) {
        Dialogs().messageBox("A comfort limit is too large for the run-control file. Please enter a smaller value.",
                             msg::OkOnly | msg::Exclamation, "Comfort Zone Temperature Limits");
        Tlower->setFocus();
        return false;
    } catch (const ProjectSaveRefused& e) {
        // An SI value whose I-P form the engine's columns cannot hold.
        CloseChannel(2);
        CloseChannel(1);
        Dialogs().messageBox(FromCp1252(std::string(e.what()) + "  The run was not started."),
                             msg::OkOnly | msg::Exclamation, "Run Simulation");
        return false;
    }
    // The input echo and the results name the weather source by the format;
    // a generated run must not keep the one of an earlier recorded choice.
    if (!d.recorded)
        g.WeatherFileFormat = 0;
    g.RunPeriod[1] = PeriodText(d.begin) + g.EvaluationYear;
    g.RunPeriod[2] = PeriodText(d.end) + g.EvaluationYear;
    const EchoResult echo = WriteInputEcho(g);
    if (!echo.ok)
        return false;  // the echo has shown its message
    g.RunPeriod[0] = d.begin;
    g.RunPeriod[1] = d.end;
    g.ResultsUnsaved = 1;
    g.ResultsFromSet = 0;  // the listing is this project's again
    // ... and in no saved set yet: the results' status line must not name
    // the set saved from the last run.
    g.OutputFileName = "Output results not yet saved";
    g.ZoneReportBuilt = 0;

    engineStarted_ = true;
    progressTrail_.clear();
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    QApplication::processEvents();
    // One pass a second: the bar sweeps from 1 up to 1 + 10 per pass.
    lastRun_ = RunEngine(
        [this](int pass) {
            const int counter = 1 + 10 * pass;
            ProgressBar1->setValue(std::min(counter, ProgressBar1->maximum()));
            ProgressBar1->repaint();
            progressTrail_.push_back(ProgressBar1->value());
        },
        engineTimeLimitSeconds);
    ProgressBar1->hide();
    Dialogs().beep();
    unsetCursor();
    Timer1->stop();

    if (!lastRun_.ok()) {
        // No results: the earlier run's reports are gone and the engine's
        // are not results, so nothing is left to save or to view, whatever
        // window's draft is taken back.
        Transaction::applyOutsideDrafts([recorded = d.recorded] {
            Globals().ResultsUnsaved = 0;
            Globals().ResultsLoaded = 0;
            // The echo on disk names this run's weather source.
            if (!recorded)
                Globals().WeatherFileFormat = 0;
        });
        setStatus("Simulation did not complete at " + Now());
        Dialogs().messageBox(FailureText(lastRun_), msg::OkOnly | msg::Critical, "Simulation Error");
        Command3->setEnabled(false);
        Command2->setEnabled(true);
        return false;
    }
    const double seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    QString status = "Simulation Completed at " + Now() + QChar(13) + "Total time = " +
                     QString::fromStdString(TotalTimeText(seconds)) + " Sec.";
    // Records of the recorded weather the engine took as missing move the
    // results: the count is told here, not only in the monitor file.
    if (d.recorded) {
        std::ifstream in(AppPath("\\temp\\Monitor.txt"), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        for (const std::string& line : MissingWeatherLines(text.str(), Globals().RecordedWeatherPath))
            status += QChar(13) + QString::fromStdString(line);
    }
    setStatus(status);
    Command3->setEnabled(true);
    Command2->setEnabled(false);
    return true;
}

void runsim::Command2_Click()
{
    closingToMain_ = false;
    unload();
    MainLink().showMainWindow();
}

void runsim::Command3_Click()
{
    ProjectGlobals& g = Globals();
    try {
        JoinEngineReports(g);
    } catch (const IncompleteRunError& e) {
        QString text = "The simulation did not complete; there are no results to review.";
        for (const std::string& line : e.monitorLines())
            text += "\r\n" + FromCp1252(TrimBlanks(line));
        Dialogs().messageBox(text, msg::OkOnly | msg::Critical, "Simulation Error");
        Command3->setEnabled(false);
        Command2->setEnabled(true);
        return;
    } catch (const FileError& e) {
        CloseAllChannels();
        ReportFileError(e);
        Command3->setEnabled(false);
        Command2->setEnabled(true);
        return;
    }
    g.OutputSaved = 0;
    g.ResultsLoaded = 1;
    g.InputSaved = 0;
    g.RunType = 0;
    g.PrevProjectPath = g.ProjectFilePath;
    commitTransaction();
    closingToMain_ = false;
    unload();
    try {
        if (g.LastRunType == 4) {
            if (Hooks().splitComfortReport) {
                Hooks().splitComfortReport();
                return;
            }
            NotAvailable("The comfort tables");
        } else {
            if (Hooks().showAnnualEnergy) {
                if (Hooks().showAnnualEnergy())
                    return;
            } else {
                NotAvailable("The annual energy breakdown");
            }
        }
    } catch (const std::exception&) {
        Dialogs().messageBox("Output file does not exist", msg::OkOnly | msg::Exclamation, "Error");
    }
    // No result window opened: the main window is the one left to use.
    MainLink().showMainWindow();
}

// ---- Run-type chooser

RunOptions::RunOptions()
{
    setCaption("KORVELT Run Options");
    QWidget* c = client();
    auto* outer = new QVBoxLayout(c);
    outer->addWidget(new QLabel("Specify if you want to:", c));
    outer->addWidget(Command1 = new QPushButton("Run with conventional Heating and Air Conditioning", c));
    auto* orLabel = new QLabel("-- or --", c);
    orLabel->setAlignment(Qt::AlignHCenter);
    outer->addWidget(orLabel);
    outer->addWidget(Command2 = new QPushButton("Comfort analysis with no HVAC (Passive Analysis)", c));
    outer->addWidget(Command3 = new QPushButton("Cancel", c));
    connect(Command1, &QPushButton::clicked, this, &RunOptions::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &RunOptions::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &RunOptions::Command3_Click);
    setHoldsProgram(true);
    setCancelControl(Command3);
}

// A run beside an open chain would open the run window as a chain of its
// own, and run on what the other chain has not stored yet.
void RunOptions::Command1_Click()
{
    if (HoldBesideChains(*this))
        return;
    unload();
    MainLink().runWithType(3);
}

void RunOptions::Command2_Click()
{
    if (HoldBesideChains(*this))
        return;
    unload();
    MainLink().runWithType(4);
}

void RunOptions::Command3_Click()
{
    unload();
    MainLink().showMainWindow();
}

void ShowRunWindow()
{
    unload<runsim>();
    runsim& r = form<runsim>();
    r.show();
    r.activate();
}

void ShowRunTypeDialog()
{
    RunOptions& o = form<RunOptions>();
    o.show();
    o.raise();
}

}  // namespace korvelt
