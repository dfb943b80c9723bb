#include "gui/base/transaction.h"

#include "gui/base/apppaths.h"
#include "gui/base/forms.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

namespace korvelt {

namespace {

std::vector<std::pair<std::string, Transaction::Snapshot>>& TxParts()
{
    static std::vector<std::pair<std::string, Transaction::Snapshot>> parts;
    return parts;
}

// Open transactions, oldest first: each was begun inside those before it.
std::vector<Transaction*>& TxOpenOnes()
{
    static std::vector<Transaction*> open;
    return open;
}

void TxForget(Transaction* t)
{
    auto& v = TxOpenOnes();
    v.erase(std::remove(v.begin(), v.end(), t), v.end());
}

// The transactions begun after t and still open, newest first.
std::vector<Transaction*> TxInside(const Transaction* t)
{
    auto& v = TxOpenOnes();
    const auto at = std::find(v.begin(), v.end(), t);
    if (at == v.end())
        return {};
    return std::vector<Transaction*>(v.rbegin(), std::make_reverse_iterator(at + 1));
}

std::function<void(const Transaction&)>& TxBeginObserver()
{
    static std::function<void(const Transaction&)> observer;
    return observer;
}

bool TxIsPattern(const std::filesystem::path& p)
{
    const std::string name = p.filename().string();
    return name.find_first_of("*?") != std::string::npos;
}

std::optional<std::string> TxReadWhole(const std::filesystem::path& p)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(p, ec))
        return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    if (!in)
        throw std::filesystem::filesystem_error("cannot read", p, std::make_error_code(std::errc::io_error));
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Written beside, then renamed over: a failed write leaves the file as it was.
void TxPutBack(const std::filesystem::path& p, const std::string& bytes)
{
    std::filesystem::path scratch = p;
    scratch += ".undo~";
    {
        std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(scratch, ignored);
            throw std::filesystem::filesystem_error("cannot write", p, std::make_error_code(std::errc::io_error));
        }
    }
    std::filesystem::rename(scratch, p);
}

}  // namespace

void Transaction::addPart(const std::string& name, Snapshot take)
{
    for (auto& [n, t] : TxParts())
        if (n == name) {
            t = std::move(take);
            return;
        }
    TxParts().emplace_back(name, std::move(take));
}

Transaction::Transaction(std::vector<std::filesystem::path> files)
{
    for (const auto& [name, take] : TxParts())
        restore_.push_back(take());
    for (const auto& f : files) {
        if (TxIsPattern(f)) {
            patterns_.push_back(f);
            for (const auto& m : ListMatches(f))
                files_[m] = FileState{TxReadWhole(m)};
        } else {
            files_[f] = FileState{TxReadWhole(f)};
        }
    }
    TxOpenOnes().push_back(this);
    if (TxBeginObserver())
        TxBeginObserver()(*this);
}

Transaction::~Transaction()
{
    if (open_ && !FormRegistry::unloadingAll()) {
        try {
            rollBack();
        } catch (...) {
            // A destructor cannot report; the explicit ways out do.
        }
    }
    TxForget(this);
}

std::vector<Transaction*> Transaction::youngerThan(const void* owner)
{
    auto& v = TxOpenOnes();
    const auto own = std::find_if(v.begin(), v.end(), [owner](const Transaction* t) { return t->owner_ == owner; });
    std::vector<Transaction*> out;
    if (owner == nullptr || own == v.end())
        return out;
    for (auto it = own + 1; it != v.end(); ++it)
        if ((*it)->owner_ != owner)
            out.push_back(*it);
    return out;
}

Transaction::InputEvent::InputEvent(const void* owner) : owner_(owner)
{
    if (!youngerThan(owner).empty())
        for (const auto& [name, take] : TxParts())
            before_.push_back(take());
}

void Transaction::InputEvent::done()
{
    if (before_.empty() || std::all_of(before_.begin(), before_.end(), [](const Kept& k) { return k.holds(); }))
        return;
    for (Transaction* t : youngerThan(owner_)) {
        t->restore_.clear();
        for (const auto& [name, take] : TxParts())
            t->restore_.push_back(take());
    }
}

void Transaction::observeBegins(std::function<void(const Transaction&)> observer)
{
    TxBeginObserver() = std::move(observer);
}

void Transaction::applyOutsideDrafts(const std::function<void()>& change)
{
    change();
    for (Transaction* t : TxOpenOnes())
        t->outside_.push_back(change);
}

void Transaction::startOverAll()
{
    for (Transaction* t : TxOpenOnes()) {
        t->restore_.clear();
        for (const auto& [name, take] : TxParts())
            t->restore_.push_back(take());
        t->outside_.clear();
        t->files_.clear();
        t->patterns_.clear();
    }
}

void Transaction::commit()
{
    if (!open_)
        return;
    // What a window opened inside this one did without its own OK is not
    // part of this commit.
    for (Transaction* inner : TxInside(this)) {
        try {
            inner->rollBack();
        } catch (...) {
            // Its parts are back; this commit goes on.
        }
    }
    // The files this one kept go on in the one it was begun inside, as
    // they were before this one: its parent's rollback puts them back too.
    auto& v = TxOpenOnes();
    const auto at = std::find(v.begin(), v.end(), this);
    if (at != v.end() && at != v.begin()) {
        Transaction* parent = *(at - 1);
        for (const auto& [path, state] : files_)
            parent->files_.emplace(path, state);
        for (const auto& p : patterns_)
            if (std::find(parent->patterns_.begin(), parent->patterns_.end(), p) == parent->patterns_.end())
                parent->patterns_.push_back(p);
    }
    open_ = false;
    TxForget(this);
}

void Transaction::rollBack()
{
    if (!open_)
        return;
    // Going back to before this one began takes back everything inside it.
    for (Transaction* inner : TxInside(this)) {
        inner->open_ = false;
        TxForget(inner);
    }
    open_ = false;
    TxForget(this);
    for (auto& r : restore_)
        r.restore();
    for (auto& again : outside_)
        again();
    for (const auto& p : patterns_)
        for (const auto& m : ListMatches(p))
            if (files_.find(m) == files_.end())
                std::filesystem::remove(m);
    for (const auto& [path, state] : files_) {
        if (!state.bytes) {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        } else if (TxReadWhole(path) != state.bytes) {
            TxPutBack(path, *state.bytes);
        }
    }
}

}  // namespace korvelt
