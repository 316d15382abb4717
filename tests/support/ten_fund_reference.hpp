#pragma once

#include "engine/ten_fund_search.hpp"

#include <vector>

namespace marivelt::testing {

// The ten-fund search step by step, with no shortcut: for every
// subset, every allocation's return and deviation in a fresh table, the
// keys of all of them sorted by QuickSort, and the row in the last
// position taken as the best. Slow, and kept as the measure of the fast one.
std::vector<SubsetBest> literalBestAllocationPerSubset(const TenFundReturns& returns, int years,
                                                       const std::vector<std::array<float, 6>>& allocations,
                                                       const std::vector<FundSubset>& subsets);

}  // namespace marivelt::testing
