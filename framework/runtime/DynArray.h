#pragma once
// The framework's growable array of one dimension. Indices start at 0 and the upper bound is
// the last valid index (-1 when empty); new slots hold the element type's zero (0, "", nil).
// Every access is bounds-checked: the program catches no errors, so a bad index must fail
// loudly, with the framework's own exception, instead of reading past the end.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/Exceptions.h"

template <class T>
class DynArray {
public:
    using Index = std::int64_t;

    DynArray() = default;
    explicit DynArray(Index ubound) { Redim(ubound); }

    Index Ubound() const { return Index(items_.size()) - 1; }

    // Grows or shrinks to newUbound; Redim(-1) empties the array.
    void Redim(Index newUbound) {
        if (newUbound < -1) OutOfBounds(newUbound);
        items_.resize(std::size_t(newUbound + 1));
    }

    // Puts value at index and moves that slot and the later ones up by one; index may be one
    // past the upper bound, which appends.
    void Insert(Index index, T value) {
        if (index < 0 || index > Ubound() + 1) OutOfBounds(index);
        items_.insert(items_.begin() + std::ptrdiff_t(index), std::move(value));
    }

    void Append(T value) { items_.push_back(std::move(value)); }

    T& operator[](Index index) { return items_[Checked(index)]; }
    const T& operator[](Index index) const { return items_[Checked(index)]; }

    // Ascending over all slots. Strings sort in code-point order (byte order of UTF-8); a NaN,
    // which has no order, goes to the end so that the sort stays well defined.
    void Sort() {
        auto numbers = items_.end();
        if constexpr (std::is_floating_point_v<T>) {
            numbers =
                std::partition(items_.begin(), items_.end(), [](T v) { return !std::isnan(v); });
        }
        std::sort(items_.begin(), numbers);
    }

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::size_t Checked(Index index) const {
        if (index < 0 || index > Ubound()) OutOfBounds(index);
        return std::size_t(index);
    }

    [[noreturn]] void OutOfBounds(Index index) const {
        throw OutOfBoundsException("DynArray index " + std::to_string(index) + " outside 0.." +
                                   std::to_string(Ubound()));
    }

    std::vector<T> items_;
};
