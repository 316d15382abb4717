#include "engine/portfolio_statistics.hpp"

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

// Over two years or more, any year whose growth factor 1 + r/100 is 0 or
// below leaves nothing to compound: the average is -100%, whatever the sign
// of the product of the factors (two factors of -2 multiply to +4, which
// would otherwise read as +100% a year).
TEST(PortfolioStatistics, YearsThatLoseEverythingLeaveMinusHundred) {
    struct Case {
        std::vector<double> returns;  // newest first, all in slot 1 at weight 1
        double average;
    };
    const Case cases[] = {
        {{-300}, -3.0},              // one year: its own return, -300%
        {{-300, -300}, -1.0},        // factors -2 x -2 = +4
        {{-300, -300, -300}, -1.0},  // factors multiply to -8
        {{-300, 10, 10}, -1.0},      // one such year among others
        {{-100, 50}, -1.0},          // a factor of exactly 0
        {{-150, 10}, -1.0},
    };
    for (const auto& c : cases) {
        std::vector<std::vector<double>> returns(6, std::vector<double>(c.returns.size(), 0.0));
        returns[0] = c.returns;
        const Weights weights = {1, 0, 0, 0, 0, 0};
        const int years = static_cast<int>(c.returns.size());
        EXPECT_EQ(portfolioStatistics(tableOf(returns), weights, years).average, c.average) << years;
    }
}

TEST(PortfolioStatistics, TwoSuchYearsAtHalfAndHalfStillLoseEverything) {
    // Funds 1 and 2 at 50% each, both at -300% in both years: the portfolio
    // returns -300% twice.
    const auto table = tableOf({{-300, -300}, {-300, -300}, {0, 0}, {0, 0}, {0, 0}, {0, 0}});
    const Weights weights = {0.5, 0.5, 0, 0, 0, 0};
    const auto statistics = portfolioStatistics(table, weights, 2);
    EXPECT_EQ(statistics.yearReturns, (std::vector<double>{-300, -300}));
    EXPECT_EQ(statistics.average, -1.0);
    EXPECT_EQ(statistics.deviation, 0.0);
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
