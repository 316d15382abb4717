#pragma once

#include "fund_table.hpp"
#include "quick_sort.hpp"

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

using SortYield = std::function<void()>;

// The average return and deviation of every allocation over the newest
// `years` positions of slots 0-5. Each year's return is summed in double
// precision, its square kept in single precision; a variance that rounding
// makes negative counts as 0, and a year that loses more than everything
// gives an average of -100% (over two years or more).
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
