#include "pattern_funds.hpp"
#include "engine/low_variance_climb.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

// Six funds of variance 1 and one of 4 (patternFunds), all apart. From the
// subset of the last six one exchange, the fund of 4 for the first, gives
// the least: 1/6 at equal weights. The start itself measures 0.1905: left
// to itself the fund of 4 would get (1/4) / 5.25 < 5%, so it is held at 5%
// and the others share 95%, 5 x 0.19^2 + 4 x 0.05^2.
TEST(ClimbTowardsLowVariance, ExchangesFundsUntilTheLeast) {
    const auto funds = testing::patternFunds({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 2}});
    const FundStatistics statistics(funds, 8);
    const std::vector<char> usable(funds.size(), 1);
    const auto found = climbTowardsLowVariance(statistics, usable, 0.05, 0.75, {{1, 2, 3, 4, 5, 6}}, 3, nullptr);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].positions, (SixPositions{0, 1, 2, 3, 4, 5}));
    EXPECT_NEAR(found[0].variance, 1.0 / 6, 1e-12);
    // Every other subset holds the fund of 4 and is as the start.
    EXPECT_NEAR(found[1].variance, 0.1905, 1e-12);
    EXPECT_NEAR(found[2].variance, 0.1905, 1e-12);
}

// A fund left out is never exchanged in.
TEST(ClimbTowardsLowVariance, LeavesOutWhatIsNotUsable) {
    const auto funds = testing::patternFunds({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 2}});
    const FundStatistics statistics(funds, 8);
    std::vector<char> usable(funds.size(), 1);
    usable[0] = 0;
    const auto found = climbTowardsLowVariance(statistics, usable, 0.05, 0.75, {{1, 2, 3, 4, 5, 6}}, 5, nullptr);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].positions, (SixPositions{1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace marivelt
