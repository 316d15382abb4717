#pragma once

#include <algorithm>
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

// Whether a key sorts above the pivot. Keys are in a total order: NaN
// sorts below every number and equal to itself, so a range that holds one
// still partitions and ends. Between numbers this is the plain comparison.
inline bool sortsAbove(float key, float pivot) { return key > pivot || (pivot != pivot && key == key); }

// Partitions rows first to last (first < last, from 0) around row first:
// rows for which `abovePivot` holds end on its right, the others on its
// left. It must not hold for the pivot row itself, where the scan from the
// right stops. Returns the position where row first ends. The pivot row
// stays in place until the final exchange (every exchange before it lies
// right of it), so `abovePivot` is made from it once, before.
template <typename Row, typename AbovePivot>
long partitionAroundFirst(Row* rows, long first, long last, AbovePivot abovePivot) {
    long a = first;
    long b = last;
    while (b > a) {
        while (abovePivot(rows[b])) {
            --b;
        }
        while (b > a && !abovePivot(rows[a])) {
            ++a;
        }
        if (b > a) {
            std::swap(rows[a], rows[b]);
        }
    }
    std::swap(rows[b], rows[first]);
    return b;
}

// Partitions rows low to high (high > low) around the key of row low; rows
// with a key equal to it end on its left. Returns in midpoint the position
// where that row ends. Positions are whole numbers in single precision,
// exact up to 16,777,216 rows; they are worked on as integers, which is the
// same.
inline void Split(SortBuffer& buffer, float low, float high, float& midpoint) {
    SortRow* rows = buffer.data();  // row p is rows[p - 1]
    const long first = static_cast<long>(low) - 1;
    const float pivot = rows[first].key;
    const long end = partitionAroundFirst(rows, first, static_cast<long>(high) - 1,
                                          [pivot](const SortRow& row) { return sortsAbove(row.key, pivot); });
    midpoint = static_cast<float>(end + 1);
}

// Whether rows first to last (0-based, inclusive) all hold one key.
inline bool allKeysEqual(const SortRow* rows, long first, long last) {
    const float key = rows[first].key;
    for (long p = first + 1; p <= last; ++p) {
        if (sortsAbove(rows[p].key, key) || sortsAbove(key, rows[p].key)) {
            return false;
        }
    }
    return true;
}

// Orders rows left to right of the buffer by ascending key. The order of
// equal keys is the one these exact steps give: the rankings of the
// searches depend on it. `yield` is called at the start of every call,
// empty ranges included, as the recursive form would; the recursion runs
// on a stack of its own, so ascending or equal keys of any count are safe.
//
// A range of n equal keys would take n partitions of falling length (n^2
// steps), each moving the range's first row to its end; their outcome is
// known: the first row ends last and the others keep their order. Such a
// range is rotated at once, with the 2n - 1 yields its calls would make.
template <typename Yield>
void QuickSort(SortBuffer& buffer, float left, float right, Yield&& yield) {
    std::vector<std::pair<float, float>> pending{{left, right}};
    SortRow* rows = buffer.data();  // row p is rows[p - 1]
    while (!pending.empty()) {
        const auto [l, r] = pending.back();
        pending.pop_back();
        yield();
        if (r > l) {
            const long first = static_cast<long>(l) - 1;
            const long last = static_cast<long>(r) - 1;
            if (rows[first].key == rows[last].key && allKeysEqual(rows, first, last)) {
                std::rotate(rows + first, rows + first + 1, rows + last + 1);
                for (long call = first; call < last; ++call) {
                    yield();  // the calls on the right of each pivot, and the next range's
                    yield();
                }
                continue;
            }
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

// The row that QuickSort(buffer, 1, n) leaves last, without sorting the
// rest: after each partition the last row lies in the part right of the
// pivot, which is sorted on its own, or is the pivot itself when nothing
// sorts above it (so a run of equal keys takes one partition, not n).
// The rows (at least one) need not hold their keys: `abovePivotOf(pivot)`
// gives for a pivot row the test of whether a row's key sorts above the
// pivot's. Leaves the rows partly ordered.
template <typename Row, typename AbovePivotOf>
Row lastAfterQuickSortBy(std::vector<Row>& rows, AbovePivotOf&& abovePivotOf) {
    long first = 0;
    const long last = static_cast<long>(rows.size()) - 1;
    while (last > first) {
        const long pivot = partitionAroundFirst(rows.data(), first, last, abovePivotOf(rows[first]));
        if (pivot == last) {
            break;
        }
        first = pivot + 1;
    }
    return rows[last];
}

inline SortRow lastAfterQuickSort(SortBuffer& buffer) {
    return lastAfterQuickSortBy(buffer, [](const SortRow& pivot) {
        return [key = pivot.key](const SortRow& row) { return sortsAbove(row.key, key); };
    });
}

}  // namespace marivelt
