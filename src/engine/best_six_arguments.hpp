#pragma once

#include "engine/best_six_query.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace marivelt {

// Why a search for `objective` over a window of `years` can rank no row,
// as a message; nothing when it can. The deviation and the ratio need
// kFewestYearsForDeviation years.
std::optional<std::string> bestSixWindowFault(BestSixObjective objective, int years);

// Throws std::invalid_argument, with the reason, unless searchBestSix can
// take the arguments: 6 to kMostFundsForBestSix funds, each with the
// window's `years` (at least 1, and as many as bestSixWindowFault asks),
// allocations, a top of 1 or more, a part K of M parts with 1 <= K <= M,
// class limits that classLimitsFault accepts, the class of every fund or
// of none, and kept and left-out positions within the list, each
// ascending, none both kept and left out.
void checkBestSixArguments(const std::vector<std::vector<double>>& returns, int years,
                           const std::vector<std::array<float, 6>>& allocations, const BestSixQuery& query);

}  // namespace marivelt
