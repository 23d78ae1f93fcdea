#pragma once
// A stable sort of many items by a key of 16-bit digits, the least significant first: for the
// tables of a large directory (its DOS names in order, its names waiting for aliases), where
// a comparison sort costs several times as much.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace qx::dos {

// Below this many items a comparison sort is the cheaper.
inline constexpr std::size_t kRadixSortFrom = 2048;

// Sorts `items` stably by the key whose digit d (0 the least significant, up to digits - 1)
// digit(item, d) gives. A digit that is the same throughout costs one counting pass.
template <class T, class Digit>
void radixSort(std::vector<T>& items, int digits, Digit digit) {
    if (items.size() < 2) return;
    std::vector<T> scratch(items.size());
    std::vector<std::uint32_t> counts(1u << 16);
    for (int d = 0; d < digits; ++d) {
        std::fill(counts.begin(), counts.end(), 0u);
        for (const T& t : items) ++counts[digit(t, d)];
        if (counts[digit(items.front(), d)] == items.size()) continue;
        std::uint32_t at = 0;
        for (std::uint32_t& c : counts) {
            const std::uint32_t n = c;
            c = at;
            at += n;
        }
        for (const T& t : items) scratch[counts[digit(t, d)]++] = t;
        items.swap(scratch);
    }
}

} // namespace qx::dos
