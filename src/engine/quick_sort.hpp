#pragma once

#include <utility>
#include <vector>

namespace marivelt {

// A row of the sort buffer: a key and the row's position before the sort,
// both single precision.
struct SortRow {
    float key = 0;
    float index = 0;
};

// Rows 1 to n of the sort buffer are elements 0 to n - 1.
using SortBuffer = std::vector<SortRow>;

// Partitions rows low to high (high > low) around the key of row low; rows
// with a key equal to it end on its left. Returns in midpoint the position
// where that row ends. Positions are whole numbers in single precision,
// exact up to 16,777,216 rows; they are worked on as integers, which is the
// same. The pivot row stays in place until the final exchange (every
// exchange before it lies right of it), so its key, read afresh at every
// comparison, is read once.
inline void Split(SortBuffer& buffer, float low, float high, float& midpoint) {
    SortRow* rows = buffer.data();  // row p is rows[p - 1]
    const long first = static_cast<long>(low) - 1;
    long a = first;
    long b = static_cast<long>(high) - 1;
    const float pivot = rows[first].key;
    while (b > a) {
        while (rows[b].key > pivot) {
            --b;
        }
        while (b > a && rows[a].key <= pivot) {
            ++a;
        }
        if (b > a) {
            std::swap(rows[a], rows[b]);
        }
    }
    midpoint = static_cast<float>(b + 1);
    std::swap(rows[b], rows[first]);
}

// Orders rows left to right of the buffer by ascending key. The order of
// equal keys is the one these exact steps give: the rankings of the
// searches depend on it. `yield` is called at the start of every call,
// empty ranges included, as the recursive form would; the recursion runs
// on a stack of its own, so ascending or equal keys of any count are safe.
template <typename Yield>
void QuickSort(SortBuffer& buffer, float left, float right, Yield&& yield) {
    std::vector<std::pair<float, float>> pending{{left, right}};
    while (!pending.empty()) {
        const auto [l, r] = pending.back();
        pending.pop_back();
        yield();
        if (r > l) {
            float midpoint = 0;
            Split(buffer, l, r, midpoint);
            // Last in, first out: the left part is sorted first.
            pending.emplace_back(midpoint + 1, r);
            pending.emplace_back(l, midpoint - 1);
        }
    }
}

inline void QuickSort(SortBuffer& buffer, float left, float right) {
    QuickSort(buffer, left, right, [] {});
}

}  // namespace marivelt
