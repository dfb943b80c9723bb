#pragma once
// A window's edits kept apart from the project until its OK.
//
// A Transaction takes a snapshot, when it begins, of every registered part
// (the project tables, state kept between windows) and of the working files
// it is given. rollBack() puts each back as it was, byte for byte; commit()
// keeps what the window did. A window opened from another begins its own
// transaction inside its parent's: its OK commits into what the parent's
// Cancel still takes back.
//
// A Form holds one through beginTransaction(); unloading a window whose
// transaction is neither committed nor rolled back rolls it back, so every
// way out but OK (Cancel, the close box, Escape, a refused OK left behind)
// leaves the project as it was.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvelt {

class Transaction {
public:
    // A part as a snapshot found it: what puts it back, and whether the
    // live part is still as it was.
    struct Kept {
        std::function<void()> restore;
        std::function<bool()> holds;
    };
    // Takes a snapshot of a part.
    using Snapshot = std::function<Kept()>;
    // Registers (or replaces) a part every transaction keeps; the folder that
    // owns the state registers it.
    static void addPart(const std::string& name, Snapshot take);

    // Files: paths of working files, or patterns whose last component holds
    // wildcards ("temp/temp*.zon"): a file matching a pattern later that did
    // not exist at the start is removed by rollBack().
    explicit Transaction(std::vector<std::filesystem::path> files = {});
    ~Transaction();  // rolls back when still open, except while every window unloads
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool open() const { return open_; }
    // The one it was begun inside; none: it began a chain of its own.
    const Transaction* parent() const { return parent_; }
    // The one a transaction begun now would be begun inside.
    static Transaction* parentOfNext();
    // Some registered part is no longer as its starting point has it.
    bool changedParts() const;
    // The window that began it (a Form), compared only.
    void setOwner(const void* owner) { owner_ = owner; }
    // Around one input event of the user in a window (owner). A transaction
    // begun during the event is a child of the one begun before it in the
    // same event (the run window's weather dialog), else of the acting
    // window's own (the profile editor in the zone window); a window opened
    // from a window without one (the main window, the zone list) begins a
    // transaction of its own. When the event stored something, the
    // transactions begun inside the acting window's own take the parts as
    // they are now for their starting point: ending one of them (the profile
    // editor's close box) must not take back what the window they were
    // opened from stored meanwhile (a copy to all zones). One that stored
    // nothing moves nothing, so that a window's own opening (the run
    // window's header read) stays its own to take back.
    class InputEvent {
    public:
        explicit InputEvent(const void* owner);
        ~InputEvent();
        InputEvent(const InputEvent&) = delete;
        InputEvent& operator=(const InputEvent&) = delete;
        void done();  // the event is over and the window still there

    private:
        const void* owner_;
        unsigned serial_;
        const InputEvent* outer_;        // an event dispatched inside another (a modal loop)
        const Transaction* own_ = nullptr;  // the acting window's, compared only (it may end in the event)
        std::vector<Kept> before_;       // empty: nothing to move
        friend class Transaction;
    };
    // Applies a change that is no window's draft (a file was written: the
    // project now lives in it) and keeps it through the rollback of every
    // transaction open now: a window's Cancel must not take back a save.
    static void applyOutsideDrafts(const std::function<void()>& change);
    // Called as each transaction begins, its snapshot taken: a test that
    // compares a window's way out with the work when its draft began.
    static void observeBegins(std::function<void(const Transaction&)> observer);
    // The project in hand was replaced (another project opened, a new one
    // begun): every open transaction starts from it, its working files
    // included, so that no window's way out puts the last project back.
    static void startOverAll();
    // The newest open transaction (the front of the open chain), or none.
    static const Transaction* newest();
    // Every open transaction, oldest first.
    static std::vector<const Transaction*> openOnes();
    // Keeps what the window did. A transaction begun inside none (its
    // window's OK is final) moves every other open one's starting point to
    // the parts as they are now: no other window's way out takes it back.
    void commit();
    // Puts back the parts and the files; throws std::filesystem errors when
    // a file cannot be put back (the parts are back all the same). The
    // transactions open beside it whose starting point holds some of what
    // it took back start from the parts as put back.
    void rollBack();

private:
    struct FileState {
        std::optional<std::string> bytes;  // nothing: the file did not exist
    };
    std::vector<Kept> restore_;
    std::vector<std::function<void()>> outside_;  // applied again after restore_
    std::vector<std::filesystem::path> patterns_;
    std::map<std::filesystem::path, FileState> files_;
    const void* owner_ = nullptr;
    Transaction* parent_ = nullptr;  // the one it was begun inside; none: its own
    unsigned serial_ = 0;            // the input event it was begun in; 0: none
    unsigned long began_ = 0;        // when it began, and when its starting point was taken
    unsigned long takenAt_ = 0;
    bool open_ = true;
    void retake();
    void forget();  // no longer open
    std::vector<Transaction*> inside() const;  // open ones begun inside it, newest first
    bool within(const Transaction* outer) const;  // begun inside outer, however deep
};

}  // namespace korvelt
