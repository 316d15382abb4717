#include "portfolio_statistics.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace marivelt {
namespace {

// A table whose slot s holds returns[s] (newest first).
FundTable tableOf(const std::vector<std::vector<double>>& returns) {
    FundTable table(6, static_cast<int>(returns[0].size()));
    for (int s = 0; s < 6; ++s) {
        for (std::size_t k = 0; k < returns[s].size(); ++k) {
            table.at(s, static_cast<int>(k)) = {"", returns[s][k]};
        }
    }
    return table;
}

TEST(PortfolioStatistics, TwoYearsOfTenAndMinusFive) {
    const auto table = tableOf({{10, -5}, {10, -5}, {10, -5}, {10, -5}, {10, -5}, {10, -5}});
    const Weights weights = {0.05 * 4, 0.05 * 4, 0.05 * 3, 0.05 * 3, 0.05 * 3, 0.05 * 3};
    const auto statistics = portfolioStatistics(table, weights, 2);
    ASSERT_EQ(statistics.yearReturns.size(), 2u);
    EXPECT_NEAR(statistics.yearReturns[0], 10, 1e-12);
    EXPECT_NEAR(statistics.yearReturns[1], -5, 1e-12);
    EXPECT_NEAR(statistics.average, std::sqrt(1.045) - 1, 1e-12);
    EXPECT_NEAR(statistics.deviation, 7.5, 1e-9);
}

TEST(PortfolioStatistics, EqualYearsGiveNoDeviationEvenWhenRoundingGoesBelowZero) {
    // 0.15 * 12.34 six times: the mean's square and the mean square differ
    // in their last bits, which must not show as a missing figure.
    const auto table = tableOf({{12.34, 12.34, 12.34}, {12.34, 12.34, 12.34}, {12.34, 12.34, 12.34},
                                {12.34, 12.34, 12.34}, {12.34, 12.34, 12.34}, {12.34, 12.34, 12.34}});
    const Weights weights = {0.15, 0.15, 0.15, 0.15, 0.15, 0.15};
    for (int years = 1; years <= 3; ++years) {
        const auto statistics = portfolioStatistics(table, weights, years);
        EXPECT_EQ(statistics.deviation, 0.0) << years;
        EXPECT_FALSE(std::isnan(statistics.average));
    }
}

TEST(PortfolioStatistics, OneYearAveragesToItsReturn) {
    const auto table = tableOf({{-150}, {0}, {0}, {0}, {0}, {0}});
    const Weights weights = {1, 0, 0, 0, 0, 0};
    EXPECT_NEAR(portfolioStatistics(table, weights, 1).average, -1.5, 1e-12);
}

TEST(PortfolioStatistics, ALossOfMoreThanEverythingLeavesMinusHundred) {
    const auto table = tableOf({{-150, 10}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
    const Weights weights = {1, 0, 0, 0, 0, 0};
    EXPECT_EQ(portfolioStatistics(table, weights, 2).average, -1.0);
}

TEST(AllocationFigures, TotalAndSpread) {
    const Weights half = {0.5, 0.5, 0, 0, 0, 0};
    EXPECT_NEAR(allocationSpread(half), 23.570226039551585, 1e-12);
    const Weights equal = {0.15, 0.15, 0.15, 0.15, 0.15, 0.15};
    EXPECT_EQ(allocationSpread(equal), 0.0);
    EXPECT_NEAR(allocationTotal(equal), 0.9, 1e-15);
}

}  // namespace
}  // namespace marivelt
