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

const Transaction::InputEvent*& TxCurrentEvent()
{
    static const Transaction::InputEvent* current = nullptr;
    return current;
}

// Orders the snapshots taken: a transaction's beginning and each new
// starting point.
unsigned long& TxClock()
{
    static unsigned long clock = 0;
    return clock;
}

unsigned& TxEventSerial()
{
    static unsigned serial = 0;
    return serial;
}

std::function<void(const Transaction&)>& TxBeginObserver()
{
    static std::function<void(const Transaction&)> observer;
    return observer;
}

// A snapshot of every registered part.
std::vector<Transaction::Kept> TxTakeParts()
{
    std::vector<Transaction::Kept> kept;
    for (const auto& [name, take] : TxParts())
        kept.push_back(take());
    return kept;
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

Transaction::Transaction(std::vector<std::filesystem::path> files) : restore_(TxTakeParts())
{
    for (const auto& f : files) {
        if (TxIsPattern(f)) {
            patterns_.push_back(f);
            for (const auto& m : ListMatches(f))
                files_[m] = FileState{TxReadWhole(m)};
        } else {
            files_[f] = FileState{TxReadWhole(f)};
        }
    }
    began_ = takenAt_ = ++TxClock();
    if (const InputEvent* e = TxCurrentEvent())
        serial_ = e->serial_;
    parent_ = parentOfNext();
    TxOpenOnes().push_back(this);
    if (TxBeginObserver())
        TxBeginObserver()(*this);
}

Transaction* Transaction::parentOfNext()
{
    auto& v = TxOpenOnes();
    if (const InputEvent* e = TxCurrentEvent()) {
        const auto sameEvent = std::find_if(v.rbegin(), v.rend(), [e](const Transaction* t) {
            return t->serial_ == e->serial_;
        });
        const auto acting = std::find_if(v.rbegin(), v.rend(), [e](const Transaction* t) {
            return t->owner_ == e->owner_;
        });
        return sameEvent != v.rend() ? *sameEvent : acting != v.rend() ? *acting : nullptr;
    }
    // Begun outside the user's events (a test's call, a timer): inside the
    // newest, as windows open one from another.
    return v.empty() ? nullptr : v.back();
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
    forget();
}

bool Transaction::changedParts() const
{
    return !std::all_of(restore_.begin(), restore_.end(), [](const Kept& k) { return k.holds(); });
}

void Transaction::retake()
{
    takenAt_ = ++TxClock();
    restore_ = TxTakeParts();
}

Transaction::InputEvent::InputEvent(const void* owner)
    : owner_(owner), serial_(++TxEventSerial()), outer_(TxCurrentEvent())
{
    TxCurrentEvent() = this;
    const auto& v = TxOpenOnes();
    const auto own = std::find_if(v.rbegin(), v.rend(), [owner](const Transaction* t) { return t->owner_ == owner; });
    own_ = own != v.rend() ? *own : nullptr;
    if (own_ != nullptr && !own_->inside().empty())
        before_ = TxTakeParts();
}

Transaction::InputEvent::~InputEvent()
{
    TxCurrentEvent() = outer_;
}

void Transaction::InputEvent::done()
{
    if (before_.empty() || std::all_of(before_.begin(), before_.end(), [](const Kept& k) { return k.holds(); }))
        return;
    for (Transaction* t : TxOpenOnes())
        if (t->serial_ != serial_ && t->within(own_))
            t->retake();
}

void Transaction::observeBegins(std::function<void(const Transaction&)> observer)
{
    TxBeginObserver() = std::move(observer);
}

// Still needed inside one chain: a save, or a failed run dropping the last
// results, happens while the run window's draft is open, and that draft's
// way out must not take it back.
void Transaction::applyOutsideDrafts(const std::function<void()>& change)
{
    change();
    for (Transaction* t : TxOpenOnes())
        t->outside_.push_back(change);
}

void Transaction::startOverAll()
{
    for (Transaction* t : TxOpenOnes()) {
        t->retake();
        t->outside_.clear();
        t->files_.clear();
        t->patterns_.clear();
    }
}

const Transaction* Transaction::newest()
{
    const auto& v = TxOpenOnes();
    return v.empty() ? nullptr : v.back();
}

std::vector<const Transaction*> Transaction::openOnes()
{
    const auto& v = TxOpenOnes();
    return {v.begin(), v.end()};
}

bool Transaction::within(const Transaction* outer) const
{
    for (const Transaction* p = parent_; p != nullptr; p = p->parent_)
        if (p == outer)
            return true;
    return false;
}

std::vector<Transaction*> Transaction::inside() const
{
    std::vector<Transaction*> out;
    const auto& v = TxOpenOnes();
    for (auto it = v.rbegin(); it != v.rend(); ++it)
        if ((*it)->within(this))
            out.push_back(*it);
    return out;
}

void Transaction::commit()
{
    if (!open_)
        return;
    // What a window opened inside this one did without its own OK is not
    // part of this commit.
    for (Transaction* inner : inside()) {
        try {
            inner->rollBack();
        } catch (...) {
            // Its parts are back; this commit goes on.
        }
    }
    // The files this one kept go on in the one it was begun inside, as
    // they were before this one: its parent's rollback puts them back too.
    if (parent_ != nullptr && parent_->open_) {
        for (const auto& [path, state] : files_)
            parent_->files_.emplace(path, state);
        for (const auto& p : patterns_)
            if (std::find(parent_->patterns_.begin(), parent_->patterns_.end(), p) == parent_->patterns_.end())
                parent_->patterns_.push_back(p);
    }
    open_ = false;
    forget();
    // A final OK, with a second chain open beside it (the main window waits
    // while a chain is open, but nothing here relies on that): that chain's
    // way out must not take it back.
    if (parent_ == nullptr)
        for (Transaction* other : TxOpenOnes())
            other->retake();
}

void Transaction::rollBack()
{
    if (!open_)
        return;
    // Going back to before this one began takes back everything inside it.
    for (Transaction* inner : inside()) {
        inner->open_ = false;
        inner->forget();
    }
    open_ = false;
    forget();
    for (auto& r : restore_)
        r.restore();
    for (auto& again : outside_)
        again();
    for (const auto& p : patterns_)
        for (const auto& m : ListMatches(p))
            if (files_.find(m) == files_.end())
                std::filesystem::remove(m);
    // A second chain open beside this one (the main window waits while a
    // chain is open, but nothing here relies on that) whose
    // starting point was taken after this one began starts from the parts
    // as put back: its own way out must not bring back what this one took
    // back. Those taken before hold nothing of it.
    for (Transaction* other : TxOpenOnes())
        if (!within(other) && other->takenAt_ > began_)
            other->retake();
    for (const auto& [path, state] : files_) {
        if (!state.bytes) {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        } else if (TxReadWhole(path) != state.bytes) {
            TxPutBack(path, *state.bytes);
        }
    }
}

void Transaction::forget()
{
    auto& v = TxOpenOnes();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // Those begun inside it go on inside the one it was begun inside.
    for (Transaction* t : v)
        if (t->parent_ == this)
            t->parent_ = parent_;
    if (v.empty())
        ReleaseHeldWindows();
}

}  // namespace korvelt
