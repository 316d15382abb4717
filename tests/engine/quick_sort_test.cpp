/*
 * Checks QuickSort on a SortBuffer of key and index rows, where each index is the row's 1-based
 * starting place and the bounds passed are 1-based floats. Besides ascending keys, the tests pin
 * down where equal keys end up and how many times the yield callback runs. The reference for both
 * is literalQuickSort, a plain recursive version written here: the fast sort must match it row for
 * row and call for call, and lastAfterQuickSort must match its last row. Further cases cover an
 * empty range, long ascending or all-equal tables, random keys and NaN keys.
 */
#include "engine/quick_sort.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace marivelt {
namespace {

// sortedIndices are the 1-based starting places of the rows in their final order; calls equals the
// number of literalQuickSort calls, empty ranges included.
struct SortCase {
    std::vector<float> keys;
    std::vector<float> sortedKeys;
    std::vector<float> sortedIndices;
    int calls;  // of QuickSort, each with its yield
};

// Index i + 1 lets a test map a row back to keys[index - 1].
SortBuffer bufferOf(const std::vector<float>& keys) {
    SortBuffer buffer;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        buffer.push_back({keys[i], static_cast<float>(i + 1)});
    }
    return buffer;
}

TEST(QuickSort, LeavesEqualKeysInTheOrderItsStepsGive) {
    // Worked {3, 1}: pivot 3 at row 0; b stays at row 1, a climbs to 1, then pivot and row 1 swap
    // to give {1, 3} with indices {2, 1}, plus calls on ranges (0, 0) and (2, 1): 3 yields. With
    // {5, 5, 5}, the pivot moves past every equal key, so indices become {3, 2, 1}, then {2, 3, 1}
    // after the left range: 5 yields.
    const SortCase cases[] = {
        {{5}, {5}, {1}, 1},
        {{5, 5, 5}, {5, 5, 5}, {2, 3, 1}, 5},
        {{5, 5, 5, 5}, {5, 5, 5, 5}, {2, 3, 4, 1}, 7},
        {{2, 2}, {2, 2}, {2, 1}, 3},
        {{3, 1}, {1, 3}, {2, 1}, 3},
        {{1, 3}, {1, 3}, {1, 2}, 3},
        {{2, 1, 2, 1}, {1, 1, 2, 2}, {2, 4, 3, 1}, 5},
        {{7, 3, 7, 3, 7}, {3, 3, 7, 7, 7}, {2, 4, 3, 5, 1}, 7},
        {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, 9},
    };
    for (const auto& c : cases) {
        SortBuffer buffer = bufferOf(c.keys);
        int calls = 0;
        QuickSort(buffer, 1.0f, static_cast<float>(buffer.size()), [&] { ++calls; });
        std::vector<float> keys;
        std::vector<float> indices;
        for (const auto& row : buffer) {
            keys.push_back(row.key);
            indices.push_back(row.index);
        }
        EXPECT_EQ(keys, c.sortedKeys);
        EXPECT_EQ(indices, c.sortedIndices);
        EXPECT_EQ(calls, c.calls) << "keys starting " << c.keys.front() << ", " << c.keys.size() << " rows";
    }
}

TEST(QuickSort, AnEmptyRangeYieldsOnceAndMovesNothing) {
    SortBuffer buffer = bufferOf({3, 1});
    int calls = 0;
    // First 2 above last 1 is an empty range.
    QuickSort(buffer, 2.0f, 1.0f, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(buffer[0].key, 3);
}

TEST(QuickSort, SortsTheLargestTablesInAnyOrderWithoutRunningOutOfStack) {
    constexpr int kRows = 11628;
    // Ascending keys leave the pivot first and all-equal keys leave it last, so each split leaves
    // one row on a side and the recursion is kRows deep; T(n) = 2 + T(n - 1) with T(1) = 1 gives
    // 2n - 1 yields.
    for (const bool equal : {false, true}) {
        std::vector<float> keys(kRows);
        for (int i = 0; i < kRows; ++i) {
            keys[i] = equal ? 7.0f : static_cast<float>(i);
        }
        SortBuffer buffer = bufferOf(keys);
        int calls = 0;
        QuickSort(buffer, 1.0f, static_cast<float>(kRows), [&] { ++calls; });
        EXPECT_EQ(calls, 2 * kRows - 1);
        if (equal) {
            EXPECT_EQ(buffer.back().index, 1.0f);  // the first row ends last
            EXPECT_EQ(buffer.front().index, 2.0f);
        } else {
            EXPECT_EQ(buffer.back().index, static_cast<float>(kRows));
        }
    }
}

TEST(QuickSort, OrdersRandomKeysAscending) {
    std::vector<float> keys;
    unsigned state = 12345;
    for (int i = 0; i < 5000; ++i) {
        // A fixed-seed linear congruential generator keeps the keys the same on every run; % 97
        // makes many keys repeat.
        state = state * 1103515245u + 12345u;
        keys.push_back(static_cast<float>((state >> 16) % 97));
    }
    SortBuffer buffer = bufferOf(keys);
    QuickSort(buffer, 1.0f, static_cast<float>(buffer.size()));
    for (std::size_t i = 1; i < buffer.size(); ++i) {
        ASSERT_LE(buffer[i - 1].key, buffer[i].key);
    }
    // Each index seen exactly once shows the sort only permuted the rows.
    std::vector<bool> seen(keys.size());
    for (const auto& row : buffer) {
        const auto index = static_cast<std::size_t>(row.index) - 1;
        EXPECT_EQ(keys[index], row.key);
        seen[index] = true;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0);
}

// The sort written out as its steps say, recursion and all: no shortcut
// for runs of equal keys. Rows are 0-based here.
void literalSplit(SortBuffer& rows, long low, long high, long& midpoint) {
    // The pivot is rows[low]. b steps left past keys above the pivot and a steps right past keys
    // at or below it. When the loop ends, b is the last row not above the pivot, and the pivot is
    // swapped there, so runs of equal keys end with the pivot after them.
    long a = low;
    long b = high;
    while (b > a) {
        while (rows[b].key > rows[low].key) {
            --b;
        }
        while (b > a && rows[a].key <= rows[low].key) {
            ++a;
        }
        if (b > a) {
            std::swap(rows[a], rows[b]);
        }
    }
    midpoint = b;
    std::swap(rows[midpoint], rows[low]);
}

void literalQuickSort(SortBuffer& rows, long left, long right, int& calls) {
    ++calls;
    if (right > left) {
        long midpoint = 0;
        literalSplit(rows, left, right, midpoint);
        literalQuickSort(rows, left, midpoint - 1, calls);
        literalQuickSort(rows, midpoint + 1, right, calls);
    }
}

TEST(QuickSort, RunsOfEqualKeysEndAsTheLiteralStepsLeaveThem) {
    // Keys from few values, so that many ranges, and whole ranges, tie:
    // each buffer must come out row for row as the literal steps leave it,
    // with as many yields as they make calls.
    unsigned state = 99;
    auto next = [&] {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    };
    for (int round = 0; round < 60; ++round) {
        const int rows = 1 + static_cast<int>(next() % 400);
        // One to four distinct values give ties in most ranges. Every fifth round is presorted,
        // which puts the equal runs in long stretches.
        const int values = 1 + round % 4;
        std::vector<float> keys(rows);
        for (auto& key : keys) {
            key = static_cast<float>(next() % values);
        }
        if (round % 5 == 0) {
            std::sort(keys.begin(), keys.end());  // ascending runs
        }
        SortBuffer fast = bufferOf(keys);
        SortBuffer literal = fast;
        // A separate copy, so that lastAfterQuickSort starts from the same unsorted rows.
        SortBuffer selected = fast;
        int fastCalls = 0;
        int literalCalls = 0;
        QuickSort(fast, 1.0f, static_cast<float>(rows), [&] { ++fastCalls; });
        literalQuickSort(literal, 0, rows - 1, literalCalls);
        for (int i = 0; i < rows; ++i) {
            ASSERT_EQ(fast[i].index, literal[i].index) << "round " << round << ", row " << i;
        }
        EXPECT_EQ(fastCalls, literalCalls) << "round " << round;
        EXPECT_EQ(lastAfterQuickSort(selected).index, literal.back().index) << "round " << round;
    }
}

TEST(QuickSort, ANotANumberKeyEndsTheSortBelowEveryNumber) {
    // A NaN compares false with everything; the partition must still end.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::vector<float>> cases = {
        {nan, nan}, {nan, 1, 2}, {2, nan, 1}, {1, 2, nan}, {nan, 3, nan, 3, nan}, {5, nan, 5, nan, -1},
    };
    for (const auto& keys : cases) {
        SortBuffer buffer = bufferOf(keys);
        QuickSort(buffer, 1.0f, static_cast<float>(buffer.size()));
        const auto nanCount = std::count_if(keys.begin(), keys.end(), [](float k) { return std::isnan(k); });
        std::vector<bool> seen(keys.size());
        for (std::size_t i = 0; i < buffer.size(); ++i) {
            // The first nanCount rows must hold the NaN keys; the numbers after them must still be
            // ascending.
            EXPECT_EQ(std::isnan(buffer[i].key), static_cast<long>(i) < nanCount) << i;
            if (i > 0 && !std::isnan(buffer[i - 1].key)) {
                EXPECT_LE(buffer[i - 1].key, buffer[i].key);
            }
            seen[static_cast<std::size_t>(buffer[i].index) - 1] = true;
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 0);
    }
}

}  // namespace
}  // namespace marivelt
