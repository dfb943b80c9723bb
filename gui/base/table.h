#pragma once
// A fixed table indexed the way the front end's tables are declared: from
// First to Last inclusive (most start at 1, some use element 0). Every index
// is checked; one outside the range throws std::out_of_range naming the
// index and the range, so a bad index becomes a reported error (see
// guardedapp.h) instead of a write into a neighbouring table.
//
//   CheckedTable<double, 1, 12> monthly{};        // monthly[1] .. monthly[12]
//   CheckedTable<QString, 0, 3> names;            // names[0] .. names[3]
//   for (int m = monthly.first; m <= monthly.last; ++m) monthly[m] = 0;
//   for (double v : monthly) ...           // in index order
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace korvelt {

template <class T, int First, int Last>
class CheckedTable {
    static_assert(First <= Last, "a table holds at least one element");

public:
    static constexpr int first = First;
    static constexpr int last = Last;
    static constexpr std::size_t size() { return static_cast<std::size_t>(Last - First + 1); }

    T& operator[](int i) { return values_[slot(i)]; }
    const T& operator[](int i) const { return values_[slot(i)]; }

    static constexpr bool contains(int i) { return i >= First && i <= Last; }
    void fill(const T& value) { values_.fill(value); }

    auto begin() { return values_.begin(); }
    auto end() { return values_.end(); }
    auto begin() const { return values_.begin(); }
    auto end() const { return values_.end(); }

    bool operator==(const CheckedTable&) const = default;

    // Public so that the table stays an aggregate: CheckedTable<int, 1, 3> t{{1, 2, 3}}.
    std::array<T, size()> values_{};

private:
    static std::size_t slot(int i)
    {
        if (!contains(i))
            throw std::out_of_range("table index " + std::to_string(i) + " outside " + std::to_string(First)
                                    + ".." + std::to_string(Last));
        return static_cast<std::size_t>(i - First);
    }
};

}  // namespace korvelt
