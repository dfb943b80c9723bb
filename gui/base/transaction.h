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
    // Takes a snapshot of a part and returns what puts it back.
    using Snapshot = std::function<std::function<void()>()>;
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
    // The window that began it (a Form), compared only.
    void setOwner(const void* owner) { owner_ = owner; }
    // After the user acted in a window, the transactions begun after that
    // window's own by other windows take the parts as they are now for their
    // starting point: ending one of them (the profile editor's close box)
    // must not take back what the older window stored meanwhile (a copy to
    // all zones). A window without a transaction of its own moves nothing.
    static void afterInputIn(const void* owner);
    void commit();
    // Puts back the parts and the files; throws std::filesystem errors when
    // a file cannot be put back (the parts are back all the same).
    void rollBack();

private:
    struct FileState {
        std::optional<std::string> bytes;  // nothing: the file did not exist
    };
    std::vector<std::function<void()>> restore_;
    std::vector<std::filesystem::path> patterns_;
    std::map<std::filesystem::path, FileState> files_;
    const void* owner_ = nullptr;
    bool open_ = true;
};

}  // namespace korvelt
