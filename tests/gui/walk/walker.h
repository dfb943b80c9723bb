#pragma once
// A seeded random walk through the real program, offscreen: from the start-up
// window, each step picks one action that a visible, enabled window offers
// (table kActions), answers the boxes it shows at random, and then checks the
// promises of table kInvariants. A step is written as one line,
//   window|kind|index|label|argument|answers
// so that a list of steps replays exactly (Walker::replay). The end of the
// program starts a fresh session; so does a broken promise that the
// allow-list (kKnownFaults) tolerates.
#include "gui/base/dialogs.h"

#include <QPointer>
#include <QWidget>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <random>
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
    bool questionAnsweredYes = false;      // a question answered Yes, OK or Retry in this step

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

class Walker {
public:
    Walker();
    ~Walker();

    // Runs `steps` random steps from a fresh start; the first breach not on
    // the allow-list ends the walk and is returned.
    std::vector<Breach> walk(unsigned seed, int steps);
    // Replays recorded steps from a fresh start, checking after each.
    std::vector<Breach> replay(const std::vector<std::string>& steps);

    const std::vector<std::string>& steps() const { return log_; }
    // The breaches the allow-list tolerated, by entry name.
    const std::map<std::string, int>& tolerated() const { return tolerated_; }
    int restarts() const { return restarts_; }
    // Report of the walk so far, for a failure message.
    std::string report(const Breach& b) const;

    std::mt19937& rng() { return rng_; }
    int pick(int n) { return n <= 1 ? 0 : static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    bool replaying() const { return replaying_; }
    const fs::path& root() const { return root_; }
    const fs::path& app() const { return app_; }
    RandomDialogs& dialogs() { return dialogs_; }

private:
    friend struct Checks;
    void freshStart();
    void endSession();
    // One step; false when no window offers any action.
    bool randomStep();
    bool replayStep(const std::string& line);
    void settle();
    void afterStep(const std::string& line, const void* acted);
    std::vector<Breach> check();
    bool tolerate(const Breach& b);

    std::mt19937 rng_;
    RandomDialogs dialogs_;
    std::unique_ptr<DialogScope> dialogScope_;
    std::unique_ptr<ScopedGlobals> globals_;
    fs::path root_, app_;
    bool replaying_ = false;
    bool ended_ = false;
    int restarts_ = 0;
    std::vector<std::string> log_;
    std::map<std::string, int> tolerated_;

    // What the invariants remember between steps.
    struct Snapshot {
        const void* id = nullptr;  // the window, compared only
        QPointer<QWidget> window;
        std::string project;  // the project as a save would write it
        bool valid = true;
    };
    std::vector<Snapshot> snapshots_;
    std::vector<QPointer<QWidget>> shownOrder_;  // usable windows, the last shown last
    std::map<fs::path, std::string> saved_;  // project files as last seen, by path
    std::string cancelBefore_;  // the snapshot of the window a cancel closed
    std::string cancelAfter_;

public:
    // The project in hand as a save in its own units would write it.
    std::string projectBytes();
};

// Runs the round trip of one saved project file in a scratch program folder:
// "" when Open reads it and a save of what was read gives the same bytes.
std::string RoundTripProblem(const fs::path& file, const fs::path& scratchApp);

}  // namespace korvelt::walk
