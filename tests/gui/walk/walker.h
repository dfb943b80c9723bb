#pragma once
// A seeded random walk through the real program, offscreen: from the start-up
// window, each step picks one action that a visible, enabled window offers
// (table kActions), answers the boxes it shows at random, and then checks the
// promises of table kInvariants. A step is written as one line,
//   window|kind|index|label|argument|answers
// so that a list of steps replays exactly (Walker::replay). The end of the
// program starts a fresh session; so does a broken promise that the
// list of known faults (knownfaults.h) tolerates, or one of a promise that is only
// reported (kInvariants' `fails`).
//
// A walk starts from the start-up window, from one of the shipped samples,
// from a drawn and converted sketch, from a sample's completed run, from a
// sample in the other units or from a turned one (Start); the opening steps are ordinary
// step lines, so a replay starts the same way.
#include "gui/base/dialogs.h"
#include "stored.h"
#include "tags.h"

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace korvelt {
class ScopedGlobals;
}

namespace korvelt::walk {

namespace fs = std::filesystem;

class Walker;

// Message, input, file and print boxes answered from the walk's generator,
// or from a step's recorded answers when it is replayed.
class RandomDialogs final : public DialogServices {
public:
    explicit RandomDialogs(Walker& w) : walker_(w) {}
    int messageBox(const QString& text, int style, const QString& title) override;
    QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    void beep() override {}
    QString chooseOpenFile(const QString& title, const QString& folder, const QString& filter) override;
    QString chooseSaveFile(const QString& title, const QString& startPath, const QString& filter) override;
    bool choosePrinter(QPrinter& printer, const QString& title) override;

    std::vector<std::string> answers;      // this step's answers, as recorded
    std::deque<std::string> script;        // answers to give when replaying
    std::vector<QString> boxes;            // this step's message texts
    std::vector<int> results;              // the answer to each of them
    std::vector<int> styles;               // the style of each of them
    std::vector<bool> leaving;             // each asked as a typed box was left
    bool modal = false;                    // boxes shown as real modal windows (ShowTestModalBox)
    bool questionAnsweredYes = false;      // a question answered Yes, OK or Retry in this step (or a choice of sizes)

private:
    // The next answer: a recorded one when replaying (if it is of this
    // kind), else a random one among n.
    int next(char kind, int n, int fallback);
    Walker& walker_;
};

// A broken promise: which one, and what was seen.
struct Breach {
    std::string invariant;
    std::string detail;
};

// Where a walk begins.
enum class Start {
    StartUp, Sample1, Sample2, Sample3, Sketch, SketchLevels, SampleRun, ZoneWindow, RecordedWeather,
    // A sample saved in the other units and opened again; a sample turned
    // by a rotation typed in the sketch or in Project Information.
    OtherUnits, Turned,
    // A sample whose floor area and location are typed in Project
    // Information, design temperatures in the run window (stored by a run),
    // then the sketch redrawn and left with its window sizer open.
    Stored, Count
};

// How often each window was opened, and how it was left, over a walker's
// whole life (all seeds).
struct WindowCount {
    int opened = 0;
    std::map<std::string, int> left;  // by way out: "OK", "Cancel", "close box", ...
};

// A change that a window's OK makes by design with no edit in the window,
// when the project before it holds a given line: then it may change.
struct StatedChange {
    std::string window;
    std::string beforeHolds;  // a whole line the project before must hold; empty: any project
    // Spans of lines that may change, each from a line starting with the
    // first text to the next starting with the second (one label: that
    // line); none: any line.
    std::vector<std::pair<std::string, std::string>> spans;
    bool addsOnly = false;  // lines may be added, none changed or taken away
    std::string why;
};
const std::vector<StatedChange>& StatedChanges();
// A window whose OK stores for good even inside another window's visit:
// the window it was opened from is then judged from the work after it.
bool OkStoresForGood(const std::string& window);

// The project in hand and the working files of the program folder.
struct WorkState {
    std::string project;  // as a save would write it; empty without a project
    std::map<fs::path, std::string> files;
    // File > Save would refuse the project as it stands (the building
    // re-sketched and its zones not yet looked at); not compared.
    bool saveRefused = false;
    bool operator==(const WorkState& o) const { return project == o.project && files == o.files; }
};

// One row of the table of windows left with nothing typed: the steps that
// opened the windows, the windows left by their OK (<< Back, Save and
// Continue), and the first promise broken ("" when none).
struct NoEditCell {
    std::string path;
    std::vector<std::string> windows;
    std::string invariant, problem;
};

class Walker {
public:
    Walker();
    ~Walker();

    // Runs `steps` random steps from a fresh start; the first breach not on
    // the allow-list ends the walk and is returned. The seed also picks
    // where the walk begins (Start, seed modulo its count).
    std::vector<Breach> walk(unsigned seed, int steps);
    // Replays recorded steps from a fresh start, checking after each.
    std::vector<Breach> replay(const std::vector<std::string>& steps);

    // From sample 0, 1 or 2 (saved in the other units and opened again when
    // `otherUnits`): every window the main window opens, and every window
    // those open by a button or menu command that stores nothing, each left
    // at once by its OK; the project in hand is compared with the one before
    // the first window opened, and every promise of the walk is checked after
    // each step. The windows are found in the running program, not listed.
    std::vector<NoEditCell> noEditTable(int sample, bool otherUnits);

    const std::vector<std::string>& steps() const { return log_; }
    // The breaches the allow-list tolerated, by entry name.
    const std::map<std::string, int>& tolerated() const { return tolerated_; }
    int restarts() const { return restarts_; }
    // Breaches of promises that are reported but do not fail the walk,
    // each with its seed and steps.
    const std::vector<std::string>& reported() const { return reported_; }
    const std::map<std::string, WindowCount>& coverage() const { return coverage_; }
    // How often each promise was put to the test (its check found something
    // to compare), over a walker's whole life; and the promises this run
    // checks and counts (a promise behind a switch that is off, or one the
    // random keys seldom reach, is not among them).
    const std::map<std::string, int>& invariantHits() const { return invariantHits_; }
    static std::vector<std::string> checkedInvariants();
    // Counts a test of the promise being checked.
    void exercised() { ++invariantHits_[checking_]; }
    // The values windows stored, as the walk learned them.
    const StoredWatch& stored() const { return stored_; }
    // The sketch conversions the tags were followed through.
    const TagWatch& tags() const { return tags_; }
    // Report of the walk so far, for a failure message.
    std::string report(const Breach& b) const;

    std::mt19937& rng() { return rng_; }
    int pick(int n) { return n <= 1 ? 0 : static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    bool replaying() const { return replaying_; }
    const fs::path& root() const { return root_; }
    const fs::path& app() const { return app_; }
    RandomDialogs& dialogs() { return dialogs_; }
    // Enter pressed on a focused button is that button's click.
    void noteEnterOn(const std::string& caption) { enterOn_ = caption; }
    // The box the step typed into.
    void noteTyped(QWidget* box) { typedBox_ = box; }
    // A click as a user makes it on `target`, a button or a clickable label,
    // after a typing in a box whose leaving may ask something: judged by
    // the promise that the click is carried out once after the question's
    // OK or Yes, never after its Cancel or No (or a refusal).
    void clickAfterTyping(QObject* target);

private:
    friend struct Checks;
    std::string enterOn_;
    void freshStart(Start start = Start::StartUp);
    // The opening steps of a start, as step lines.
    void opening(Start start);
    // The openings of the starts OtherUnits and Turned, after a sample.
    void otherUnitsOpening(int sample);
    // Units, Begin and the sample picked: false when a step was not offered.
    bool sampleOpening(int sample);
    // Leaves every window but the main one, the last shown first, by its OK
    // (or the close box where that is its OK; else the close box unjudged),
    // checking after each step; the first breach, or none.
    std::vector<Breach> leaveAllByOk(NoEditCell& cell);
    void turnedOpening();
    void storedOpening();
    // The promises on stored values and on the sketch checked after an
    // opening step (the other promises start after the opening).
    void checkOpeningStep();
    bool checkOpening_ = false;
    std::vector<Breach> openingBreaches_;
    // The projects File > New gives in a fresh program, in each units, for
    // the promise that New keeps nothing.
    void takeFreshNewProjects();
    bool scripted(const std::string& line);
    // A scripted step on one control of the window shown last of its class.
    bool scriptedOn(const std::string& kind, const std::string& windowClass,
                    const std::function<QObject*(QWidget*)>& target, const std::string& arg, const std::string& answers);
    void endSession();
    void newWorld();
    // One step; false when no window offers any action.
    bool randomStep();
    bool replayStep(const std::string& line);
    // Brings a window forward as a user's click does.
    void activate(QWidget* window);
    void settle();
    void freezeTimers();
    void tickTimers();
    void beforeStep();
    void afterStep(const std::string& line, const void* acted);
    std::vector<Breach> check();
    bool tolerate(const Breach& b);
    // A breach of a promise that is only reported: kept in reported().
    bool reportOnly(const Breach& b);

    std::mt19937 rng_;
    RandomDialogs dialogs_;
    std::unique_ptr<DialogScope> dialogScope_;
    std::unique_ptr<ScopedGlobals> globals_;
    fs::path root_, app_;
    bool replaying_ = false;
    bool ended_ = false;
    int restarts_ = 0;
    unsigned sessionsInWalk_ = 0;  // sessions of this seed's walk
    std::vector<std::string> log_;
    std::map<std::string, int> tolerated_;
    std::vector<std::string> reported_;
    std::map<std::string, WindowCount> coverage_;
    std::map<std::string, int> invariantHits_;
    std::string checking_;  // the promise being checked
    // The engine's refusals of the project as it was last checked, and its bytes.
    std::multiset<std::string> engineRefusals_;
    std::string engineChecked_;
    bool engineChainStored_ = false;  // a chain still open stored since the last check
    bool sketchConverted_ = false;    // the last step stored as a sketch left (its conversion)
    unsigned seed_ = 0;
    std::set<std::string> tried_;  // window|kind|label acted on in this walk
    TagWatch tags_;
    StoredWatch stored_;
    QPointer<QWidget> typedBox_;
    // What the last such click broke ("" when nothing), and whether a
    // question was asked as the box was left.
    std::string heldClickProblem_;
    bool heldClickAsked_ = false;
    // Boxes typed in Project Information and the run window since they
    // opened, by the project value they stand for: the text typed and the
    // value the project held then.
    struct TypedBox {
        std::string window, text, held;
        int step = 0;
        QPointer<QLineEdit> box;
    };
    std::map<std::string, TypedBox> typedBoxes_;
    // "" or the typed box whose window stored another value.
    std::string typedBoxStored();
    int projectsReplaced_ = 0;  // New or Open from the main window, in this walker's life
    // Which project the stored values belong to.
    std::string projectIdentity() const;
    // The sketch and its window sizer were open before the step.
    bool sketchOpenBefore_ = false, sizerOpenBefore_ = false;
    // The building type before the step, and the zone values (by stored
    // key) a pick of another may replace as not typed: the old type's
    // defaults, as a save writes them.
    int typeBefore_ = 0;
    std::map<std::string, std::string> typeDefaults(int type);
    // The level the sketch showed before the step, and its plan rows.
    int shownLevel_ = 0;
    std::string shownPlan_;
    std::map<std::string, double> shownHeader_;  // its grid size, turn, floors and room height
    // Tags the sample in hand (the walk's "(tag)" line).
    void tagProject();

    // What the invariants remember between steps.
    // Each open window's snapshot is the work as it was before the step
    // that opened the window (opening may write defaults that its Cancel
    // must take back).
    struct Snapshot {
        const void* id = nullptr;  // the window, compared only
        QPointer<QWidget> window;
        std::string name;  // its class, for the coverage count
        WorkState state;
        bool valid = true;      // nothing stored since, by another window or by this one
        bool untouched = true;  // no step acted in this window yet
    };
    std::vector<Snapshot> snapshots_;
    // Windows hidden while still loaded (a zone window behind its picker):
    // shown again, they are compared with the work before they first opened.
    std::vector<Snapshot> parked_;
    std::vector<QPointer<QWidget>> shownOrder_;  // usable windows, the last shown last
    std::map<fs::path, std::string> saved_;  // project files as last seen, by path
    std::set<std::string> turnTried_;  // projects the turn check was offered, by their bytes
    int turnChances_ = 0;
    // The sketch's << Back or Finished Sketch about to be acted on, worked
    // out first from the project saved and opened again (own units, and
    // through the other units): what differed, judged once the step has
    // converted.
    void beforeAct(const QObject* target);
    int reopenChances_ = 0;
    bool reopenTried_ = false;
    int reopenPickType_ = 0;  // the building type whose pick the reopen check worked out
    std::string reopenDetail_;
    std::set<std::string> unitsChecked_;  // saved files taken through the other units, by their bytes
    bool newProjectStep_ = false;  // the last step began a new project
    // The project New gives in a fresh program, by its header line's end
    // (the units): every New must give the same.
    std::map<std::string, std::string> freshNew_;
    WorkState pre_, post_;  // around the last step
    // The work as each transaction begun in this step found it: a window
    // whose draft began after a store in the same step (a save that shows
    // the run window again) is compared with that.
    std::map<const void*, WorkState> begun_;
    bool postCurrent_ = false;  // post_ is the work now (no fresh start since)
    std::map<fs::path, std::string> preDisk_;  // project files on disk before the step
    std::map<fs::path, std::string> preCity_, postCity_;  // the city database's files, by size and time
    // What the last step asks the invariants to compare.
    struct Comparison {
        std::string window, way;
        WorkState before, after;
        bool set = false;
    };
    Comparison wayOut_, okNoEdit_;
    std::string cityStep_;  // the window and caption of the last step
    // The file in hand: the one the captions name before the step, and its
    // units as the walk learned them from the last Open or save ("" when
    // none is known). A save with what the Save window offered writes it.
    std::string preFilePath_, inHandUnits_;
    bool savedByWindow_ = false, savedAsOffered_ = false;
    bool saveShownBefore_ = false, saveVisitTouched_ = false;
public:
    // The project in hand as a save in its own units would write it.
    std::string projectBytes();
    WorkState workState();
};

// Runs the round trip of one saved project file in a scratch program folder:
// "" when Open reads it and a save of what was read gives the same bytes.
std::string RoundTripProblem(const fs::path& file, const fs::path& scratchApp);
// The same file saved in the other units, read, and saved in its own units
// again: "" when every value comes back within the rounding of its print.
std::string UnitsRoundTripProblem(const fs::path& file, const fs::path& scratchApp);

}  // namespace korvelt::walk
