/*
 * Evaluates and ranks six-fund allocations. evaluateAllocations gives each row a single-precision
 * average return and deviation, and rankByReturn sorts the rows best first and rounds both figures
 * to tenths. rankByDeviation and rankBySpread then reorder runs of the previous ranking in place.
 * Each reads from a snapshot, so rows moved during a pass do not disturb how its runs are found.
 * rankAllocations calls the three in that order, since each later stage relies on the runs the
 * earlier one sorted.
 */
#include "six_fund_search.hpp"

#include "engine/precision.hpp"

#include <cmath>

namespace marivelt {
namespace {

// Int(10 x value), the product in single precision: the return level or
// deviation key of a rounded figure.
float tenthsKey(float value) { return static_cast<float>(floorToWhole(static_cast<float>(10.0f * value))); }

// Int(1000 x spread), the product in single precision.
float spreadKey(float spread) { return static_cast<float>(floorToWhole(static_cast<float>(1000.0f * spread))); }

// Reorders ranked rows [start, start + count) by ascending key of each row,
// taking the rows from the snapshot: two rows are exchanged only when the
// first is greater; three or more go through QuickSort.
template <typename Value, typename Key>
void orderGroup(std::vector<RankedAllocation>& ranked, const std::vector<RankedAllocation>& snapshot, int start,
                int count, Value value, Key key, const SortYield& yield) {
    // Two rows are compared by value directly and never reach QuickSort, so they cause no yield
    // call; one row is left as it stands.
    if (count == 2) {
        if (value(snapshot[start]) > value(snapshot[start + 1])) {
            ranked[start] = snapshot[start + 1];
            ranked[start + 1] = snapshot[start];
        }
        return;
    }
    if (count < 3) {
        return;
    }
    SortBuffer buffer(count);
    for (int j = 0; j < count; ++j) {
        // QuickSort orders key and index pairs whose indices count from 1; each sorted index then
        // picks its row back out of the snapshot.
        buffer[j] = {key(snapshot[start + j]), static_cast<float>(j + 1)};
    }
    QuickSort(buffer, 1.0f, static_cast<float>(count), yield);
    for (int j = 0; j < count; ++j) {
        ranked[start + j] = snapshot[start + static_cast<int>(buffer[j].index) - 1];
    }
}

}  // namespace

std::vector<EvaluatedAllocation> evaluateAllocations(const FundTable& table, int years,
                                                     const std::vector<AllocationRow>& allocations) {
    // The returns are gathered once per call, so each allocation finds a year's six fund returns
    // in adjacent places.
    std::vector<double> returns(static_cast<std::size_t>(6) * years);  // year-major: six funds per year
    for (int i = 0; i < years; ++i) {
        for (int k = 0; k < 6; ++k) {
            returns[static_cast<std::size_t>(i) * 6 + k] = table.at(k, i).returnOrZero();
        }
    }
    std::vector<EvaluatedAllocation> evaluated;
    evaluated.reserve(allocations.size());
    std::vector<float> squares(years);
    for (const auto& allocation : allocations) {
        const auto& w = allocation.weights;
        double sum = 0;
        double product = 1;
        bool lostEverything = false;
        for (int i = 0; i < years; ++i) {
            const double* r = &returns[static_cast<std::size_t>(i) * 6];
            // w[0] * r[0] is float times double, so the first weight widens like the others, and
            // the terms are added left to right.
            const double y = w[0] * r[0] + static_cast<double>(w[1]) * r[1] + static_cast<double>(w[2]) * r[2] +
                             static_cast<double>(w[3]) * r[3] + static_cast<double>(w[4]) * r[4] +
                             static_cast<double>(w[5]) * r[5];
            squares[i] = static_cast<float>(y * y);
            const double factor = 1 + y / 100;
            lostEverything = lostEverything || !(factor > 0);
            product = product * factor;
            sum = sum + y;
        }
        const double mean = sum / years;
        const double average = lostEverything && years > 1 ? -100.0 : (std::pow(product, 1.0 / years) - 1) * 100;
        // years must be at least 1, since the single-precision sum starts from squares[0].
        float sumOfSquares = squares[0];
        for (int i = 1; i < years; ++i) {
            sumOfSquares = sumOfSquares + squares[i];
        }
        const double variance = static_cast<double>(sumOfSquares / static_cast<float>(years)) - mean * mean;
        const double deviation = variance > 0 ? std::sqrt(variance) : 0.0;
        evaluated.push_back({w, static_cast<float>(average), static_cast<float>(deviation), allocation.spread});
    }
    return evaluated;
}

std::vector<RankedAllocation> rankByReturn(const std::vector<EvaluatedAllocation>& rows, const SortYield& yield) {
    const int count = static_cast<int>(rows.size());
    SortBuffer buffer(count);
    for (int r = 0; r < count; ++r) {
        // The product of a single and 10000 is exact in double precision.
        buffer[r] = {static_cast<float>(floorToWhole(static_cast<double>(rows[r].averageReturn) * 10000)),
                     static_cast<float>(r + 1)};
    }
    QuickSort(buffer, 1.0f, static_cast<float>(count), yield);
    std::vector<RankedAllocation> ranked;
    ranked.reserve(count);
    // Reading the ascending buffer from its end puts the highest key first.
    for (int v = count - 1; v >= 0; --v) {
        const auto& row = rows[static_cast<std::size_t>(buffer[v].index) - 1];
        ranked.push_back({row.weights, roundToTenth(row.averageReturn), roundToTenth(row.deviation), row.spread});
    }
    return ranked;
}

void rankByDeviation(std::vector<RankedAllocation>& ranked, const SortYield& yield) {
    const std::vector<RankedAllocation> snapshot = ranked;
    const int count = static_cast<int>(ranked.size());
    int v = 0;
    while (v < count) {
        // A run starts at v and grows while the next row's tenths key is not below the first
        // row's. With returns descending, rows rounded to 7.3, 7.3, 7.2 form a run of two, and a
        // new run starts at 7.2.
        const float level = tenthsKey(snapshot[v].roundedReturn);
        const int start = v;
        do {
            ++v;
        } while (v < count && !(tenthsKey(snapshot[v].roundedReturn) < level));
        // Pairs are compared by rounded deviation, longer runs by its tenths key.
        orderGroup(
            ranked, snapshot, start, v - start, [](const RankedAllocation& row) { return row.roundedDeviation; },
            [](const RankedAllocation& row) { return tenthsKey(row.roundedDeviation); }, yield);
    }
}

void rankBySpread(std::vector<RankedAllocation>& ranked, const SortYield& yield) {
    const std::vector<RankedAllocation> snapshot = ranked;
    const int count = static_cast<int>(ranked.size());
    int v = 0;
    while (v < count) {
        // runReturn bounds a run of equal rounded return. Inside it, rankByDeviation left
        // deviations ascending, so a group grows only while the deviation equals the group's first
        // and splits where it rises.
        const float runReturn = snapshot[v].roundedReturn;
        while (v < count && !(snapshot[v].roundedReturn < runReturn)) {
            const float groupDeviation = snapshot[v].roundedDeviation;
            const int start = v;
            do {
                ++v;
            } while (v < count && !(snapshot[v].roundedReturn < runReturn) &&
                     !(snapshot[v].roundedDeviation > groupDeviation));
            orderGroup(
                ranked, snapshot, start, v - start, [](const RankedAllocation& row) { return row.spread; },
                [](const RankedAllocation& row) { return spreadKey(row.spread); }, yield);
        }
    }
}

std::vector<RankedAllocation> rankAllocations(const FundTable& table, int years,
                                              const std::vector<AllocationRow>& allocations, const SortYield& yield) {
    // Each later stage only reorders within runs the earlier stage already sorted, so the order of
    // the calls matters.
    auto ranked = rankByReturn(evaluateAllocations(table, years, allocations), yield);
    rankByDeviation(ranked, yield);
    rankBySpread(ranked, yield);
    return ranked;
}

}  // namespace marivelt
