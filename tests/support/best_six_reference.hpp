#pragma once

#include "engine/best_six_search.hpp"

#include <vector>

namespace marivelt::testing {

// The best-six search step by step as its description gives it: every
// subset of the query's share in lexicographic order, every allocation's
// return and deviation, the rows within the limits (the subsets holding
// every kept fund and no left-out one, the rows whose class shares are within
// their bounds) gathered in one table,
// the table sorted by the ranking rule (as far as its first `top` places)
// and its first `top` rows taken. Slow, and kept as the measure of the
// fast one.
std::vector<BestSixRow> literalBestSix(const std::vector<std::vector<double>>& returns, int years,
                                       const std::vector<std::array<float, 6>>& allocations,
                                       const BestSixQuery& query);

// Fund classes in turn: domestic, international, bond, money, unknown,
// domestic, ... for `funds` funds.
std::vector<FundClass> classesInTurn(int funds);

}  // namespace marivelt::testing
