#include "allocation_grid.hpp"
#include "bound_fixtures.hpp"
#include "engine/best_six_cuts.hpp"
#include "engine/fund_statistics.hpp"
#include "engine/nearest_singles.hpp"
#include "engine/search_rows.hpp"
#include "engine/subset_bounds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace marivelt {
namespace {

const auto kSubsetBoundsTable = testing::gridAllocations(2);  // 1287 rows, 10% to 50%

// Where the tangent plane of the mean log growth is placed: the bounds
// hold wherever it is, tight or not.
enum class TangentPlace { None, LeadCorner, NearLargestGrowth, EqualWeights, LastCorner };
const std::vector<TangentPlace> kTangentPlaces = {TangentPlace::None, TangentPlace::LeadCorner,
                                                  TangentPlace::NearLargestGrowth, TangentPlace::EqualWeights,
                                                  TangentPlace::LastCorner};

void placeTangentAt(SubsetBounds& bounds, const SearchRows& rows, TangentPlace place) {
    switch (place) {
        case TangentPlace::None:
            break;
        case TangentPlace::LeadCorner:
            bounds.placeTangent(rows.cornerOn(0));
            break;
        case TangentPlace::NearLargestGrowth:
            bounds.placeTangent(bounds.nearLargestGrowth(rows.cornerOn(0)));
            break;
        case TangentPlace::EqualWeights:
            bounds.placeTangent({1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6});
            break;
        case TangentPlace::LastCorner:
            bounds.placeTangent(rows.cornerOn(5));
            break;
    }
}

// A row's sums as the subset scanner forms them from the bounds: sum(w m),
// sum(w g) and w'Cw.
struct RowSums {
    double linear = 0;
    double tangent = 0;
    double variance = 0;
};

RowSums sumsOf(const SubsetBounds& bounds, const std::array<float, 6>& w) {
    RowSums sums;
    for (int j = 0; j < 6; ++j) {
        sums.linear += w[j] * bounds.means()[j];
        sums.tangent += w[j] * bounds.gradient()[j];
        for (int k = 0; k < 6; ++k) {
            sums.variance += double{w[j]} * w[k] * bounds.covariance(j, k);
        }
    }
    return sums;
}

class SubsetBoundsTest : public ::testing::TestWithParam<testing::BoundFixture> {};

// Each row of each subset, at the cuts a search sets when its bar is the
// row's own figure, must not be cut by the bounds of its subset: not by
// the return bounds at floatBelow of its return (from sum(w m) with its
// variance, and from the tangent at every place), not by its variance at
// varianceCut of its deviation. A row cut so may be among the best.
TEST_P(SubsetBoundsTest, NeverCutARowAtItsOwnFigures) {
    const auto& fixture = GetParam();
    const FundStatistics statistics(fixture.returns, testing::kBoundYears);
    const SearchRows rows(kSubsetBoundsTable, BestSixLimits{});
    for (const auto& subset : testing::literalRowsOfEverySubset(fixture, kSubsetBoundsTable)) {
        SubsetBounds bounds(statistics, rows, fixture.returns, testing::kBoundYears, subset.positions, true);
        ASSERT_TRUE(bounds.hold());
        for (const TangentPlace place : kTangentPlaces) {
            placeTangentAt(bounds, rows, place);
            for (const auto& row : subset.rows) {
                const RowSums sums = sumsOf(bounds, kSubsetBoundsTable[row.allocationRow]);
                const double returnCut = floatBelow(row.averageReturn);
                EXPECT_GT(bounds.returnFromMean(sums.linear, sums.variance - bounds.varianceMargin()), returnCut)
                    << "row " << row.allocationRow << " of subset " << row.subset;
                if (bounds.hasTangent()) {
                    EXPECT_GT(sums.tangent, bounds.tangentCut(returnCut))
                        << "row " << row.allocationRow << " of subset " << row.subset;
                    EXPECT_GT(bounds.returnFromTangent(sums.tangent), returnCut)
                        << "row " << row.allocationRow << " of subset " << row.subset;
                }
                EXPECT_LE(sums.variance, varianceCut(row.deviation, bounds.varianceMargin()))
                    << "row " << row.allocationRow << " of subset " << row.subset;
            }
        }
    }
}

// The bounds on a whole subset, each against the subset's best row: the
// return bound above the single below the best return; the variance bound
// below the square of the single above the lowest deviation (that row's
// exact deviation rounds to the lowest, so lies below that single, and a
// bound at or above its square would exceed the row's own variance); and
// the ratio not settled below the best ratio. A bound beyond any of these
// skips a subset that holds a row at the bar.
TEST_P(SubsetBoundsTest, NeverSkipASubsetAtItsOwnBest) {
    const auto& fixture = GetParam();
    const FundStatistics statistics(fixture.returns, testing::kBoundYears);
    const SearchRows rows(kSubsetBoundsTable, BestSixLimits{});
    for (const auto& subset : testing::literalRowsOfEverySubset(fixture, kSubsetBoundsTable)) {
        SubsetBounds bounds(statistics, rows, fixture.returns, testing::kBoundYears, subset.positions, true);
        float highestReturn = -kInfinity;
        float lowestDeviation = kInfinity;
        std::optional<double> bestRatio;
        for (const auto& row : subset.rows) {
            highestReturn = std::max(highestReturn, row.averageReturn);
            lowestDeviation = std::min(lowestDeviation, row.deviation);
            if (row.deviation > 0) {
                bestRatio =
                    std::max(bestRatio.value_or(-kInfinity), static_cast<double>(row.averageReturn) / row.deviation);
            }
        }
        const double above = floatAbove(lowestDeviation);
        EXPECT_LT(bounds.subsetVariance(), above * above) << "subset " << subset.rows.front().subset;
        if (bestRatio) {
            EXPECT_FALSE(bounds.ratioBelowEverywhere(*bestRatio)) << "subset " << subset.rows.front().subset;
        }
        for (const TangentPlace place : kTangentPlaces) {
            placeTangentAt(bounds, rows, place);
            EXPECT_GT(bounds.subsetReturn(), floatBelow(highestReturn)) << "subset " << subset.rows.front().subset;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SubsetBoundsTest, ::testing::ValuesIn(testing::boundFixtures()),
                         testing::boundFixtureName);

}  // namespace
}  // namespace marivelt
