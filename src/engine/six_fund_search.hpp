#pragma once

#include "engine/fund_table.hpp"
#include "engine/quick_sort.hpp"

#include <array>
#include <functional>
#include <vector>

namespace marivelt {

// One allocation to try: six weights (fractions of 1) and its spread, as
// an allocation table gives them.
struct AllocationRow {
    std::array<float, 6> weights{};
    float spread = 0;
};

// An allocation with its computed average return and deviation (percent).
struct EvaluatedAllocation {
    std::array<float, 6> weights{};
    float averageReturn = 0;
    float deviation = 0;
    float spread = 0;
};

// A row of the ranking: return and deviation rounded to one decimal.
struct RankedAllocation {
    std::array<float, 6> weights{};
    float roundedReturn = 0;
    float roundedDeviation = 0;
    float spread = 0;

    friend bool operator==(const RankedAllocation&, const RankedAllocation&) = default;
};

// Called at the start of every QuickSort call of a ranking. The window runs
// rankings on a worker thread, where there is nothing to yield to; tests
// count the calls to prove the ranking takes QuickSort's exact steps.
using SortYield = std::function<void()>;

// The average return and deviation of every allocation over the newest
// `years` positions of slots 0-5 (N = years), in percent:
//
//   y_t       = w1 R1 + w2 R2 + ... + w6 R6, left to right in double, each
//               single weight taken exactly as a double
//   average   = ((prod_t (1 + y_t / 100))^(1/N) - 1) x 100, in double, then
//               rounded to single
//   deviation = sqrt(Q / N - mean^2), where the squares y_t^2 are rounded to
//               single, Q is their sum in year order in single, Q / N is
//               divided in single, mean = sum_t y_t / N and the subtraction
//               and root are in double; then rounded to single
//
// The single-precision squares make the variance come out below zero at
// times when every y_t is (nearly) the same; it counts as 0. Over two years
// or more, any year whose factor 1 + y_t/100 is 0 or below gives -100%.
// The main window's statistics (portfolioStatistics) keep every step in
// double; the ten-fund search keeps the squares in double.
std::vector<EvaluatedAllocation> evaluateAllocations(const FundTable& table, int years,
                                                     const std::vector<AllocationRow>& allocations);

// First ranking: descending by Int(return x 10000); rows of equal keys in
// the reverse of the order QuickSort leaves them.
std::vector<RankedAllocation> rankByReturn(const std::vector<EvaluatedAllocation>& rows, const SortYield& yield);

// Second ranking: within each run of equal return level (tenths),
// ascending by rounded deviation.
void rankByDeviation(std::vector<RankedAllocation>& ranked, const SortYield& yield);

// Third ranking: within each run of equal return and deviation, ascending by spread.
void rankBySpread(std::vector<RankedAllocation>& ranked, const SortYield& yield);

// All three: the full ranking of a six-fund search, best first.
std::vector<RankedAllocation> rankAllocations(const FundTable& table, int years,
                                              const std::vector<AllocationRow>& allocations, const SortYield& yield);

}  // namespace marivelt
