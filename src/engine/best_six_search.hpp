#pragma once

#include "engine/best_six_ranking.hpp"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace marivelt {

inline constexpr int kFewestFundsForBestSix = 6;
inline constexpr int kMostFundsForBestSix = 500;
// The fewest years of a window over which rows can be ranked by deviation
// or by ratio: over one year every row's deviation is 0.
inline constexpr int kFewestYearsForDeviation = 2;
// The most rows a search keeps, and the most parts it may be split into.
inline constexpr int kMostBestSixTop = 100000;
inline constexpr int kMostBestSixParts = 1000000;

// What to search for among the subsets of six of a list of funds.
struct BestSixQuery {
    BestSixObjective objective = BestSixObjective::Return;
    BestSixLimits limits;
    int top = 20;  // how many rows to keep
    // This run's share of the subsets: subset s belongs to part (s mod parts) + 1.
    int part = 1;
    int parts = 1;
    // Each fund's class, by its position in the list; needed only when a
    // class share is bounded, and every fund is of class unknown when empty.
    std::vector<FundClass> fundClasses{};

    friend bool operator==(const BestSixQuery&, const BestSixQuery&) = default;
};

// The number of subsets of six of `funds` in share `part` of `parts`: the
// subsets s from 0 to C(funds, 6) - 1 with s mod parts = part - 1, that is
// C / parts, and one more when part - 1 < C mod parts.
std::uint64_t subsetsOfShare(int funds, int part, int parts);

// How far a search is, counted in subsets of its share.
struct BestSixProgress {
    std::uint64_t subsetsDone = 0;
    std::uint64_t subsets = 0;
};

// How a search reports and is stopped. `progress` is called on the calling
// thread at least every 100 ms and once at the end; setting `cancel` makes
// the search return within 100 ms with no result.
struct BestSixControl {
    std::function<void(const BestSixProgress&)> progress;
    const std::atomic<bool>* cancel = nullptr;
    int threads = 0;  // 0: one for each processor
};

// How near the rows of a search came to its limits, when none met them
// all. Each figure is exact: the least or greatest over every row of every
// subset of the share, as the search's own figures give it, of the rows
// within the weight, class and fund limits (and, for the last, within the
// deviation limit).
struct BestSixShortfall {
    // When no allocation of the table is within the weight limit: the
    // least, over the allocations, of the largest weight in percent.
    std::optional<double> lowestLargestWeight;
    // With a deviation limit: the lowest deviation of any row.
    std::optional<float> lowestDeviation;
    // With a return limit: the highest return of any row.
    std::optional<float> highestReturn;
    // With both, when some row meets each of them: the highest return of
    // the rows within the deviation limit.
    std::optional<float> highestReturnWithinDeviation;

    friend bool operator==(const BestSixShortfall&, const BestSixShortfall&) = default;
};

struct BestSixResult {
    std::vector<BestSixRow> rows;     // best first, at most top
    std::uint64_t subsets = 0;        // the subsets of this share
    std::uint64_t rowsSearched = 0;   // the subsets times the allocation rows
    BestSixShortfall shortfall;       // worked out only when no row met the limits
};

// A row's average return and deviation as the search gives them: each
// year's return ((((w1 R1 + w2 R2) + w3 R3) + w4 R4) + w5 R5) + w6 R6 over
// the window, figuresOfYearlyReturns of those with the rounding noise of
// searchBestSix counted as 0, each figure kept as a single. funds[k] holds
// fund k's returns over the window, newest first.
struct BestSixFigures {
    float averageReturn = 0;
    float deviation = 0;
};
BestSixFigures bestSixRowFigures(const std::array<const double*, 6>& funds, const std::array<float, 6>& weights,
                                 int years);

// Why a search for `objective` over a window of `years` can rank no row,
// as a message; nothing when it can. The deviation and the ratio need
// kFewestYearsForDeviation years.
std::optional<std::string> bestSixWindowFault(BestSixObjective objective, int years);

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
// when cancelled. Throws std::invalid_argument for arguments out of range,
// among them a window that bestSixWindowFault refuses, class limits that
// classLimitsFault refuses, and kept or left-out positions outside the
// list, not ascending, or both kept and left out.
std::optional<BestSixResult> searchBestSix(const std::vector<std::vector<double>>& returns, int years,
                                           const std::vector<std::array<float, 6>>& allocations,
                                           const BestSixQuery& query, const BestSixControl& control = {});

}  // namespace marivelt
