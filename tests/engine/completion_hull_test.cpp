#include "allocation_grid.hpp"
#include "pattern_funds.hpp"
#include "engine/completion_hull.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

using testing::PatternFund;

// Five funds of variance 100 apart from each other, then one that offsets
// the first fully, then one more apart from all (patternFunds).
const auto kFunds = testing::patternFunds({{1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}, {1, -10}, {6, 10}});
const auto kWideGrid = testing::gridAllocations(1);  // 5% to 75%

class CompletionHullTest : public ::testing::Test {
protected:
    FundStatistics statistics{kFunds, 8};
    SearchRows rows{kWideGrid, BestSixLimits{}};
    CompletionHull bound{statistics, rows, std::vector<char>(kFunds.size(), 1), 0.0};
};

struct HullCase {
    const char* what;
    SixPositions positions;
    int k;
    double cut;
    bool above;
};

// The least variance of the subsets of each prefix:
// - with funds 1 and 6 (offsetting): 40% on each, the rest 5%, leaves
//   4 x 100 x 0.05^2 = 1, a row of the table;
// - of funds apart from each other: 100 / 6 at equal weights, 16.67, on
//   the box (the table's rows, of whole 5%, lie above it).
// - of the first four funds, two later: the bound is that of the hull of
//   the completions' rows, which mixes completions: 40% on funds 1 and
//   6, 5% on each of funds 2 to 4, and the second later place's 5%
//   split between funds 5 and 7, 3 x 100 x 0.05^2 + 2 x 100 x 0.025^2 =
//   0.875, below any row's least.
// The steps approach each least from below, here to within a fifth.
// A bound beyond these would cut a row that is there: it must not be.
TEST_F(CompletionHullTest, BoundsEveryCompletionAndNoMore) {
    const std::vector<HullCase> cases = {
        {"five funds, the offsetting one among the later", {0, 1, 2, 3, 4}, 5, 1.0, false},
        {"five funds, well below the least", {0, 1, 2, 3, 4}, 5, 0.8, true},
        {"four funds, the hull's least", {0, 1, 2, 3}, 4, 0.875, false},
        {"four funds, well below the hull's least", {0, 1, 2, 3}, 4, 0.6, true},
        {"without the first fund, at the least", {1, 2, 3, 4, 5}, 5, 16.7, false},
        {"without the first fund, below the least", {1, 2, 3, 4, 5}, 5, 16.0, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bound.above(c.positions, c.k, c.cut), c.above) << c.what;
    }
}

// The plane last found for a prefix bounds its subsets later, even for a
// lower cut than the one it fell short of.
TEST_F(CompletionHullTest, APrefixPlaneBoundsItsSubsets) {
    const SixPositions subset{1, 2, 3, 4, 5, 6};
    EXPECT_FALSE(bound.above(subset, 6, 16.0)) << "no plane yet";
    EXPECT_FALSE(bound.above(subset, 4, 17.0)) << "100 / 6 is below 17";
    EXPECT_TRUE(bound.above(subset, 6, 16.0));
    EXPECT_FALSE(bound.above(subset, 6, 16.7));
}

struct RatioCase {
    const char* what;
    SixPositions positions;
    double t;
    bool below;
};

// Every fund's mean is 5, so is every row's m x, and the largest of
// m x - t sqrt(Q) is 5 - t (least deviation): with fund 6 to offset fund 1
// the least deviation is 1 (see above), 5 - t; without, sqrt(100 / 6) =
// 4.08, so 5 - 4.08 t, below 0 from t = 1.22 on. At t = 5, or 1.2, a row
// of the hull (at or near a row of the table) reaches 0: the bound must
// not be below.
TEST_F(CompletionHullTest, BoundsTheRatioOfEveryCompletionAndNoMore) {
    const std::vector<RatioCase> cases = {
        {"the offsetting one among the later, at the largest", {0, 1, 2, 3, 4}, 5.0, false},
        {"the offsetting one among the later, above the largest", {0, 1, 2, 3, 4}, 6.0, true},
        {"without the first fund, at the largest", {1, 2, 3, 4, 5}, 1.2, false},
        {"without the first fund, above the largest", {1, 2, 3, 4, 5}, 1.3, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bound.ratioBelow(c.positions, 5, c.t, 0.0), c.below) << c.what;
    }
}

}  // namespace
}  // namespace marivelt
