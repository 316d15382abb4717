#include "engine/real_returns.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

TEST(RealReturns, InflationOfZeroGivesTheNominalFigures) {
    // 10%, -20%, 25%: growth 11,000, 8,800, 11,000; 1.44 x 1 over two years
    // would be 20%, here 1.1 x 0.8 x 1.25 = 1.1 over three, 1.1^(1/3).
    const auto real = realReturns({{"2001", 10}, {"2002", -20}, {"2003", 25}}, {{"2001", 0}, {"2002", 0}, {"2003", 0}});
    ASSERT_EQ(real.growth.size(), 3u);
    EXPECT_DOUBLE_EQ(real.returns[1].returnPercent, -20);
    EXPECT_DOUBLE_EQ(real.growth[0].value, 11000);
    EXPECT_DOUBLE_EQ(real.growth[1].value, 8800);
    EXPECT_DOUBLE_EQ(real.growth[2].value, 11000);
    ASSERT_TRUE(real.averageReturn);
    EXPECT_NEAR(*real.averageReturn, (std::cbrt(1.1) - 1) * 100, 1e-12);
}

TEST(RealReturns, DeflatesEachYearOverTheYearsBothHold) {
    // Inflation holds 2002-2004, the portfolio 2001-2003: two shared years.
    // 1.21 / 1.1 = 1.1, a real 10%; 0.99 / 1.1 = 0.9, a real -10%.
    // Growth 11,000 and 9,900; average sqrt(1.1 x 0.9) - 1 = sqrt(0.99) - 1.
    const auto real =
        realReturns({{"2001", 50}, {"2002", 21}, {"2003", -1}}, {{"2002", 10}, {"2003", 10}, {"2004", 3}});
    ASSERT_EQ(real.returns.size(), 2u);
    EXPECT_EQ(real.returns[0].year, "2002");
    EXPECT_NEAR(real.returns[0].returnPercent, 10, 1e-12);
    EXPECT_NEAR(real.returns[1].returnPercent, -10, 1e-12);
    EXPECT_NEAR(real.growth[1].value, 9900, 1e-9);
    EXPECT_NEAR(*real.averageReturn, (std::sqrt(0.99) - 1) * 100, 1e-12);

    // No shared year: no figures.
    const auto apart = realReturns({{"2001", 5}}, {{"1990", 2}});
    EXPECT_TRUE(apart.growth.empty());
    EXPECT_EQ(apart.averageReturn, std::nullopt);
}

}  // namespace
}  // namespace marivelt
