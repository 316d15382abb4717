#pragma once

#include "engine/best_six_arguments.hpp"
#include "engine/best_six_query.hpp"
#include "engine/best_six_ranking.hpp"
#include "engine/best_six_row_figures.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace marivelt {

// The number of subsets of six of `funds` in share `part` of `parts`: the
// subsets s from 0 to C(funds, 6) - 1 with s mod parts = part - 1, that is
// C / parts, and one more when part - 1 < C mod parts.
std::uint64_t subsetsOfShare(int funds, int part, int parts);

// The best `top` rows, by the query's ranking, of every allocation of every
// subset of six of the funds in the query's share; only rows that meet the
// limits are ranked (among them a subset's rows only when it holds every
// kept fund and no left-out one, and a row only when every class share is
// within its bounds, see FundLimits), and for the ratio only rows of a deviation above 0.
// returns[f][y] is fund f's return in year y (0 the newest) of the common
// window of `years`. Every row's figures are those of the ten-fund search:
// the yearly return ((((w1 R1 + w2 R2) + w3 R3) + w4 R4) + w5 R5) + w6 R6
// and figuresOfYearlyReturns, except that a variance Q/n - (S/n)^2 at or
// below 64 x 2^-52 x Q/n (Q the sum of the squared yearly returns, S their
// sum, n the years) is rounding noise and counts as 0: such a row has a
// deviation of 0, is shown so, and is left out of the ratio as every row
// of deviation 0 is. Rows that provably cannot be among the best
// are not evaluated: a subset's or row's average return is at most the
// mean of its yearly returns, which is linear in the weights, and its
// variance is the quadratic form of the funds' covariances; both are taken
// with margins wider than any rounding. The subsets are walked in order as
// a tree of prefixes (their first one to five funds): a prefix whose
// subsets the fund limits refuse (FundLimits) or whose bounds over every
// completion fall short (PrefixBounds) is skipped whole, its subsets of
// the share counted as done without a visit, so no work grows with the
// number of subsets that are skipped. When no row meets the limits, the
// shortfall is found by searching again for the best row of the limit
// left out, so that bounds never hide the nearest row. Returns no result
// when cancelled. Throws std::invalid_argument for arguments out of range
// (checkBestSixArguments), among them a window that bestSixWindowFault
// refuses, class limits that classLimitsFault refuses, and kept or
// left-out positions outside the list, not ascending, or both kept and
// left out.
std::optional<BestSixResult> searchBestSix(const std::vector<std::vector<double>>& returns, int years,
                                           const std::vector<std::array<float, 6>>& allocations,
                                           const BestSixQuery& query, const BestSixControl& control = {});

}  // namespace marivelt
