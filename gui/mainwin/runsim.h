#pragma once
// The run window: the options of one engine run, the run itself (engine
// input, run-control file, input echo, the engine started and waited for)
// and the review that joins the engine's reports into the results listing.
// Also the small run-type chooser that opens it.
#include "gui/base/clickable.h"
#include "gui/base/controlarray.h"
#include "gui/base/forms.h"
#include "gui/base/refill.h"
#include "gui/mainwin/runsim_rules.h"
#include "gui/project/enginecheck.h"
#include "gui/project/runhandoff.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace korvelt {

class runsim : public Form {
    Q_OBJECT
public:
    runsim();

    void Simulate();
    void Command2_Click();  // Cancel
    void Command3_Click();  // Review Results
    void weather_MouseDown(int Index);
    void mon_Click(int Index);
    void help_Click();

    RunDraft draft() const;
    bool monthSkipped(int month) const;
    void activate() { Form_Activate(); }

    ControlArray<QLineEdit> Text1{"Text1"};      // 0 begin, 1 end, 2 year
    ControlArray<QRadioButton> weather{"weather"};
    QCheckBox *weatherseq, *hourlyoutput;
    ControlArray<QLineEdit> destemp{"destemp"};  // 1..3
    ControlArray<ClickLabel> mon{"mon"};            // 0..11
    QLineEdit *Tlower, *Tupper;
    QPushButton *Command1, *Command2, *Command3;
    QLabel* runstatus;
    QProgressBar* ProgressBar1;
    QTimer* Timer1;

    // The longest the window lets the engine run (tests shorten it).
    int engineTimeLimitSeconds = kEngineTimeLimitSeconds;
    // The outcome of the last engine run, for callers that check it.
    const EngineRunResult& lastRun() const { return lastRun_; }
    // Progress-bar values reached in each wait pass of the last run.
    const std::vector<int>& progressTrail() const { return progressTrail_; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& Cancel) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setStatus(const QString& text);
    void takeYear();
    QLineEdit* boxOf(RunBox box);
    // The run window's box of what the engine refused ("" when not its own).
    std::string placeOf(const EngineFinding& f, const RunDraft& d) const;
    bool simulateSteps();
    EngineRunResult lastRun_;
    std::vector<int> progressTrail_;
    bool closingToMain_ = true;
    bool engineStarted_ = false;
    bool stored_ = false;  // the Execute under way has stored its boxes
    std::string loadedYear_;  // the project's year when the window opened
    BoxFills fills_;          // the design temperatures
};

class RunOptions : public Form {
    Q_OBJECT
public:
    RunOptions();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    QPushButton *Command1, *Command2, *Command3;
};

// Opens the run window (a fresh one) and the run-type chooser.
void ShowRunWindow();
void ShowRunTypeDialog();

}  // namespace korvelt
