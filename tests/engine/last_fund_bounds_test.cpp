#include "allocation_grid.hpp"
#include "market_returns.hpp"
#include "pattern_funds.hpp"
#include "engine/float_limits.hpp"
#include "engine/last_fund_bounds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace marivelt {
namespace {

const auto kFivePercentRows = testing::gridAllocations(1);  // 5% to 75%

// Five funds of variance 100 apart from each other; then one that offsets
// the first fully, and one more apart from all (patternFunds).
const auto kPatternFunds = testing::patternFunds({{1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {1, -10}, {6, 10}});

class LastFundBoundsOfPatterns : public ::testing::Test {
protected:
    FundStatistics statistics{kPatternFunds, 8};
    SearchRows rows{kFivePercentRows, BestSixLimits{}};
    LastFundBounds bound{statistics, rows, 0.0};
};

struct BoundCase {
    const char* what;
    SixPositions positions;
    double cut;
    bool above;
};

// - Six funds apart: the least on the weights' box is 100 / 6 = 16.67 at
//   equal weights (the table's best row, 15% on four and 20% on two, has
//   100 x (4 x 0.0225 + 2 x 0.04) = 17); freeing the prefix's box changes
//   nothing, so the bound is that least.
// - The fund that offsets the first: a row of 40% on each of the two and
//   5% on the other four has 4 x 100 x 0.05^2 = 1; with the prefix's box
//   freed, 50% on each and nothing elsewhere has 0, the bound's least.
// - A prefix of two funds of one pattern is singular: no bound at all.
TEST_F(LastFundBoundsOfPatterns, BoundsEverySubsetsRowsAndNoMore) {
    const std::vector<BoundCase> cases = {
        {"six apart, below their least", {0, 1, 2, 3, 4, 6}, 16.6, true},
        {"six apart, at their least", {0, 1, 2, 3, 4, 6}, 16.7, false},
        {"the offsetting fund last, below 0", {0, 1, 2, 3, 4, 5}, -0.01, true},
        {"the offsetting fund last, below the row at 1", {0, 1, 2, 3, 4, 5}, 0.5, false},
        {"a prefix of offsetting funds", {0, 1, 2, 3, 5, 6}, -1.0, false},
        {"back to the first prefix", {0, 1, 2, 3, 4, 6}, 16.6, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bound.varianceAbove(c.positions, c.cut), c.above) << c.what;
    }
}

// Every fund's mean is 5, so is every row's m x, and no weights of any
// sign do better per deviation than m'C^-1 m = 25 x 6 / 100 = 1.5, a mean
// per deviation of 1.2247, for six funds apart; the table's best row,
// (see above) 5 / sqrt(17) = 1.2127. With the offsetting fund the
// covariances are singular and the deviation can be 0: no bound.
TEST_F(LastFundBoundsOfPatterns, BoundsEverySubsetsRatioAndNoMore) {
    const std::vector<BoundCase> cases = {
        {"six apart, above their largest", {0, 1, 2, 3, 4, 6}, 1.23, true},
        {"six apart, below their best row", {0, 1, 2, 3, 4, 6}, 1.21, false},
        {"the offsetting fund last", {0, 1, 2, 3, 4, 5}, 100.0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bound.ratioBelow(c.positions, c.cut, 0.0), c.above) << c.what;
    }
}

// A row's variance w'Cw over the subset's funds.
double rowVariance(const FundStatistics& statistics, const SixPositions& positions,
                   const std::array<float, 6>& weights) {
    double variance = 0;
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
            variance += double{weights[i]} * weights[j] *
                        statistics.covariance[static_cast<std::size_t>(positions[i]) * statistics.count + positions[j]];
        }
    }
    return variance;
}

// The least variance of a subset's rows, row by row.
double leastRowVariance(const FundStatistics& statistics, const SearchRows& rows, const SixPositions& positions) {
    double least = kInfinity;
    for (const auto& weights : rows.weights()) {
        least = std::min(least, rowVariance(statistics, positions, weights));
    }
    return least;
}

// The largest m x / sqrt(Q) of a subset's rows, row by row.
double largestRowRatio(const FundStatistics& statistics, const SearchRows& rows, const SixPositions& positions) {
    double largest = -kInfinity;
    for (const auto& weights : rows.weights()) {
        double mean = 0;
        for (int i = 0; i < 6; ++i) {
            mean += double{weights[i]} * statistics.mean[positions[i]];
        }
        largest = std::max(largest, mean / std::sqrt(rowVariance(statistics, positions, weights)));
    }
    return largest;
}

// Funds of a market and their own noise, correlated in every degree: no
// subset's bound may exceed the least variance of its rows, nor put its
// best m x / sqrt(Q) below the bar. Freed of its box, the prefix offsets
// the market (weights below 0), so the bounds are far from those rows
// here, yet a twentieth of the least variance, and twice the best ratio,
// settle most subsets.
TEST(LastFundBoundsTest, NeverBeyondTheRowsOfMarketFunds) {
    const auto funds = testing::marketReturns(5, 10, 20);
    const FundStatistics statistics(funds, 20);
    const auto grid = testing::gridAllocations(2);
    const SearchRows rows(grid, BestSixLimits{});
    LastFundBounds bound(statistics, rows, 0.0);
    int settled = 0;
    int ratioSettled = 0;
    int subsets = 0;
    SixPositions positions{0, 1, 2, 3, 4, 5};
    do {
        const double least = leastRowVariance(statistics, rows, positions);
        EXPECT_FALSE(bound.varianceAbove(positions, least)) << "subset " << subsets;
        settled += bound.varianceAbove(positions, 0.05 * least) ? 1 : 0;
        const double ratio = largestRowRatio(statistics, rows, positions);
        EXPECT_FALSE(bound.ratioBelow(positions, ratio, 0.0)) << "subset " << subsets;
        ratioSettled += bound.ratioBelow(positions, 2 * ratio, 0.0) ? 1 : 0;

        ++subsets;
    } while (nextSubsetOfSix(positions, 10));
    EXPECT_GT(settled, subsets / 2);
    EXPECT_GT(ratioSettled, subsets / 2);
}

}  // namespace
}  // namespace marivelt
