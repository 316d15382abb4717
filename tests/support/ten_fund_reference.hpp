#pragma once

#include "engine/ten_fund_search.hpp"

#include <vector>

namespace marivelt::testing {

struct LiteralFigures {
    float averageReturn;
    float deviation;
};

// A row's average return and deviation from its years' returns and their
// squares, step by step: the growth product, the sums, -100% over two or
// more years when a year's factor 1 + r/100 is 0 or below, 0 for a
// negative variance, and both rounded to singles.
LiteralFigures literalFiguresOfYears(const std::vector<double>& yearReturn, const std::vector<double>& yearSquare,
                                     int years);

// The ten-fund search step by step, with no shortcut: for every
// subset, every allocation's return and deviation in a fresh table, the
// keys of all of them sorted by QuickSort, and the row in the last
// position taken as the best. Slow, and kept as the measure of the fast one.
std::vector<SubsetBest> literalBestAllocationPerSubset(const TenFundReturns& returns, int years,
                                                       const std::vector<std::array<float, 6>>& allocations,
                                                       const std::vector<FundSubset>& subsets);

}  // namespace marivelt::testing
