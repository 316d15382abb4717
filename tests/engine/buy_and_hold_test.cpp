#include "engine/buy_and_hold.hpp"

#include "engine/risk_figures.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace marivelt {
namespace {

TEST(BuyAndHold, HoldingsDriftFromTheRebalancedPortfolio) {
    // Half in a fund that doubles and then halves, half in one that stays.
    // Never rebalanced: 5,000 -> 10,000 -> 5,000 plus 5,000 throughout, so
    // 15,000 and then 10,000; back at the start, an average of 0%.
    // Rebalanced each year the composite is 50% and then -25%: 15,000 and
    // 11,250. The two part in the second year.
    const std::vector<std::string> years = {"2001", "2002"};
    const auto held = buyAndHold(years, {{100, -50}, {0, 0}}, {0.5, 0.5});
    ASSERT_EQ(held.growth.size(), 2u);
    EXPECT_EQ(held.growth[0].year, "2001");
    EXPECT_DOUBLE_EQ(held.growth[0].value, 15000);
    EXPECT_DOUBLE_EQ(held.growth[1].value, 10000);
    ASSERT_TRUE(held.averageReturn);
    EXPECT_NEAR(*held.averageReturn, 0, 1e-12);
    const auto rebalanced = riskFigures({{"2001", 50}, {"2002", -25}}, 0);
    EXPECT_DOUBLE_EQ(rebalanced.growth[1].value, 11250);
}

TEST(BuyAndHold, HoldingsFloorAtZeroAndWeightsOfZeroHoldNothing) {
    struct Case {
        const char* what;
        std::vector<std::vector<double>> returns;
        std::vector<double> weights;
        std::vector<double> growth;
        std::optional<double> average;
    };
    const Case cases[] = {
        // 5,000 lost beyond everything stays 0 while it earns 50%; the other
        // 5,000 grows 10% twice to 5,500 and 6,050: (6,050 / 10,000)^(1/2) - 1.
        {"one holding lost", {{-150, 50}, {10, 10}}, {0.5, 0.5}, {5500, 6050}, (std::sqrt(0.605) - 1) * 100},
        // Everything in the lost fund: the end value 0 averages -100%.
        {"all lost", {{-100, 10}, {10, 10}}, {1, 0}, {0, 0}, -100.0},
        // Nothing invested: no average.
        {"no weight", {{10, 10}, {10, 10}}, {0, 0}, {0, 0}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto held = buyAndHold({"2001", "2002"}, c.returns, c.weights);
        ASSERT_EQ(held.growth.size(), c.growth.size()) << c.what;
        for (std::size_t t = 0; t < c.growth.size(); ++t) {
            EXPECT_NEAR(held.growth[t].value, c.growth[t], 1e-9) << c.what << " " << t;
        }
        ASSERT_EQ(held.averageReturn.has_value(), c.average.has_value()) << c.what;
        if (c.average) {
            EXPECT_NEAR(*held.averageReturn, *c.average, 1e-12) << c.what;
        }
    }
}

}  // namespace
}  // namespace marivelt
