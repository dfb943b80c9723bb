#pragma once
// A set of controls that share a name and are told apart by an index, with
// the indices the window uses: they may start at 0 or 1 and have gaps.
// The controls belong to their parent widget; the array only refers to them
// and forgets a control that is destroyed.
//
//   ControlArray<QLineEdit> ProfVal{"ProfVal"};
//   ProfVal.connectEach(&QLineEdit::textChanged, this, [this](int i) { ProfVal_Change(i); });
//   ProfVal.add(2, new QLineEdit(client()));   // bound to ProfVal_Change(2) too
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvelt {

template <class W>
class ControlArray {
public:
    explicit ControlArray(std::string name = {}) : name_(std::move(name)) {}

    // Adds `w` under `index`. An index already in use is an error.
    W* add(int index, W* w)
    {
        prune();
        if (items_.count(index))
            throw std::logic_error(name_ + "(" + std::to_string(index) + ") already exists");
        items_[index] = w;
        for (const auto& bind : binders_)
            bind(index, w);
        return w;
    }

    // Destroys the control at `index` (a control loaded at run time).
    void remove(int index)
    {
        auto it = items_.find(index);
        if (it == items_.end())
            return;
        QPointer<W> w = it->second;
        items_.erase(it);
        delete w.data();
    }

    bool exists(int index) const
    {
        auto it = items_.find(index);
        return it != items_.end() && !it->second.isNull();
    }

    // The control at `index`; a missing element is an error, as using a
    // control that does not exist would be.
    W& operator()(int index) const
    {
        auto it = items_.find(index);
        if (it == items_.end() || it->second.isNull())
            throw std::out_of_range(name_ + "(" + std::to_string(index) + ") does not exist");
        return *it->second;
    }
    W& operator[](int index) const { return (*this)(index); }
    W* get(int index) const { return exists(index) ? items_.at(index).data() : nullptr; }

    int count() const { return static_cast<int>(indices().size()); }
    bool empty() const { return count() == 0; }
    // Smallest and largest index in use; -1 and -2 when empty so that a
    // loop from lBound to uBound runs no times.
    int lBound() const { auto v = indices(); return v.empty() ? -1 : v.front(); }
    int uBound() const { auto v = indices(); return v.empty() ? -2 : v.back(); }
    std::vector<int> indices() const
    {
        std::vector<int> out;
        for (const auto& [i, w] : items_)
            if (!w.isNull())
                out.push_back(i);
        return out;
    }

    // Connects one signal of every element, those there now and those
    // added later, to a handler that takes the element's index, as the
    // window's `name_Click(Index)` does. Each element is bound once per call.
    template <class Signal, class Handler>
    void connectEach(Signal signal, QObject* context, Handler handler)
    {
        QPointer<QObject> guard(context);
        auto bind = [signal, guard, handler](int index, W* w) {
            if (!guard.isNull())
                QObject::connect(w, signal, guard.data(), [handler, index]() { handler(index); });
        };
        for (const auto& [i, w] : items_)
            if (!w.isNull())
                bind(i, w.data());
        binders_.push_back(std::move(bind));
    }

    // Iterates the existing elements in index order.
    template <class F>
    void forEach(F f) const
    {
        for (const auto& [i, w] : items_)
            if (!w.isNull())
                f(i, *w);
    }

private:
    void prune()
    {
        for (auto it = items_.begin(); it != items_.end();)
            it = it->second.isNull() ? items_.erase(it) : std::next(it);
    }

    std::string name_;
    std::map<int, QPointer<W>> items_;
    std::vector<std::function<void(int, W*)>> binders_;
};

} // namespace korvelt
