#include "engine/walk_forward.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace marivelt::testing {
namespace {

TEST(WalkWindowsTest, TestYearsFollowTheirTrainingYears) {
    struct Case {
        int oldest;
        int newest;
        int trainingYears;
        bool expanding;
        std::vector<WalkWindow> expected;
    };
    const Case cases[] = {
        // 2001-2006 with K = 3: test years 2004-2006, each after the 3 years before it.
        {2001, 2006, 3, false, {{2004, 2001, 2003}, {2005, 2002, 2004}, {2006, 2003, 2005}}},
        // Expanding: every year from 2001 on.
        {2001, 2006, 3, true, {{2004, 2001, 2003}, {2005, 2001, 2004}, {2006, 2001, 2005}}},
        // K one below the years: a single test year, the newest.
        {2001, 2006, 5, false, {{2006, 2001, 2005}}},
        // K as many as the years, or more: no year is left to test.
        {2001, 2006, 6, false, {}},
        {2001, 2006, 2'000'000'000, true, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(walkWindows(c.oldest, c.newest, c.trainingYears, c.expanding), c.expected)
            << c.trainingYears << (c.expanding ? " expanding" : " rolling");
    }
}

// Six funds over 2001-2006: fund 1 returns 8% but 1% in 2003 and -20% in
// 2006, funds 2 to 6 return 1% to 5% every year. Two allocations: A puts
// 50% in fund 1 and 10% in each other, B 50% in fund 6. A's yearly return
// is 4 + 1.5 = 5.5 where fund 1 makes 8%, 0.5 + 1.5 = 2 in 2003 and
// -10 + 1.5 = -8.5 in 2006; B's is 0.8 + 1 + 2.5 = 4.3 where fund 1 makes
// 8% and 0.1 + 1 + 2.5 = 3.6 in 2003.
class WalkForwardTest : public ::testing::Test {
protected:
    std::vector<std::vector<double>> returns = {
        {-20, 8, 8, 1, 8, 8},  // 2006 first
        {1, 1, 1, 1, 1, 1},   {2, 2, 2, 2, 2, 2}, {3, 3, 3, 3, 3, 3}, {4, 4, 4, 4, 4, 4}, {5, 5, 5, 5, 5, 5},
    };
    std::vector<std::array<float, 6>> allocations = {{0.5f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f},
                                                     {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.5f}};
    // K = 2: test years 2003 to 2006.
    std::vector<WalkWindow> windows = walkWindows(2001, 2006, 2, false);

    BestSixQuery atLeast5Percent() const {
        BestSixQuery query;
        query.limits.minReturn = 5;
        return query;
    }
};

// With a return of 5% at least, A qualifies where fund 1 made 8% in both
// training years (2001-2002 for 2003, 2004-2005 for 2006); where it made 1%
// in one of them, A averages about 3.7 and B about 3.9, and no row
// qualifies: 2004 and 2005 have no pick.
TEST_F(WalkForwardTest, StepsHoldThePicksAndTheirReturnsInTheTestYears) {
    const auto steps = walkForward(returns, 2006, allocations, atLeast5Percent(), windows);
    ASSERT_TRUE(steps);
    ASSERT_EQ(steps->size(), 4u);
    const int testYears[] = {2003, 2004, 2005, 2006};
    // A realized 2 in 2003 and -8.5 in 2006 (see above).
    const std::optional<double> realized[] = {2.0, std::nullopt, std::nullopt, -8.5};
    // The six funds' mean: (16 / 6, 23 / 6, 23 / 6, -5 / 6) for fund 1's 1, 8, 8 and -20.
    const double equalWeight[] = {16.0 / 6, 23.0 / 6, 23.0 / 6, -5.0 / 6};
    for (int k = 0; k < 4; ++k) {
        const WalkStep& step = (*steps)[k];
        EXPECT_EQ(step.window, windows[k]);
        EXPECT_EQ(step.window.testYear, testYears[k]);
        EXPECT_DOUBLE_EQ(step.equalWeightReturn, equalWeight[k]) << testYears[k];
        ASSERT_EQ(step.pick.has_value(), realized[k].has_value()) << testYears[k];
        if (step.pick) {
            EXPECT_EQ(step.pick->row.funds, (SixPositions{0, 1, 2, 3, 4, 5}));
            EXPECT_EQ(step.pick->row.allocationRow, 0);
            EXPECT_EQ(step.pick->weights, allocations[0]);
            // Two years of 5.5: the average is 5.5 and the deviation 0.
            EXPECT_FLOAT_EQ(step.pick->row.averageReturn, 5.5f);
            EXPECT_EQ(step.pick->row.deviation, 0.0f);
            EXPECT_DOUBLE_EQ(step.pick->realizedReturn, *realized[k]) << testYears[k];
        }
    }
}

// Realized 2 (2003) and -8.5 (2006), newest first:
//   average   = 100 (sqrt((1 - 0.085) (1 + 0.02)) - 1) = 100 (sqrt(0.9333) - 1) = -3.3925468713723
//   deviation = sqrt((8.5^2 + 2^2) / 2 - ((2 - 8.5) / 2)^2) = sqrt(38.125 - 10.5625) = 5.25
// Equal weight 16/6, 23/6, 23/6, -5/6: mean 57/24, deviation
//   sqrt(((16 - 14.25)^2 + 2 (23 - 14.25)^2 + (-5 - 14.25)^2) / 4) / 6 = sqrt(131.6875) / 6 = 1.9125862362547
//   average = 100 (((1 - 5/600) (1 + 23/600)^2 (1 + 16/600))^(1/4) - 1) = 2.3569160567447
// In sample: the mean of 5.5 and 5.5.
TEST_F(WalkForwardTest, TheSummaryCompoundsTheYearsWithAValue) {
    const auto summary = walkSummary(*walkForward(returns, 2006, allocations, atLeast5Percent(), windows));
    ASSERT_TRUE(summary.realized);
    EXPECT_NEAR(summary.realized->averageReturn, -3.3925468713723, 1e-12);
    EXPECT_DOUBLE_EQ(summary.realized->deviation, 5.25);
    ASSERT_TRUE(summary.equalWeight);
    EXPECT_NEAR(summary.equalWeight->averageReturn, 2.3569160567447, 1e-12);
    EXPECT_NEAR(summary.equalWeight->deviation, 1.9125862362547, 1e-12);
    EXPECT_EQ(summary.inSampleReturn, 5.5);
    EXPECT_EQ(summary.noPick, 2);
}

TEST_F(WalkForwardTest, WithoutAnyPickOnlyTheEqualShareHasFigures) {
    BestSixQuery query;
    query.limits.minReturn = 50;
    const auto summary = walkSummary(*walkForward(returns, 2006, allocations, query, windows));
    EXPECT_FALSE(summary.realized);
    EXPECT_FALSE(summary.inSampleReturn);
    EXPECT_TRUE(summary.equalWeight);
    EXPECT_EQ(summary.noPick, 4);
    EXPECT_FALSE(walkSummary({}).equalWeight);
}

// The main window keeps 15% as 0.05 x 3 = 0.15000000000000002; the table's
// single 0.15f is 0.15000000596046448. A fund that doubles (100%) in the
// test year with 15% of the pick realizes 0.05 x 3 x 100 = 15.000000000000002,
// as the window shows it, not the table's 15.000000596.
TEST_F(WalkForwardTest, TheRealizedReturnUsesTheWeightsTheMainWindowHolds) {
    const std::vector<std::vector<double>> doubling = {{100, 1, 1}, {0, 1, 1}, {0, 1, 1},
                                                       {0, 1, 1},   {0, 1, 1}, {0, 1, 1}};
    const std::vector<std::array<float, 6>> fifteen = {{0.15f, 0.15f, 0.15f, 0.15f, 0.15f, 0.25f}};
    const auto steps = walkForward(doubling, 2003, fifteen, {}, walkWindows(2001, 2003, 2, false));
    ASSERT_TRUE(steps && steps->front().pick);
    EXPECT_DOUBLE_EQ(steps->front().pick->realizedReturn, 15.0);
}

// The steps run side by side on the threads given: the same steps for any
// number; the progress, on the calling thread, never goes back and ends at
// every step's subsets (one subset of six funds a step).
TEST_F(WalkForwardTest, StepsAreTheSameOnAnyNumberOfThreadsAndProgressEndsAtTheirSum) {
    const auto alone = walkForward(returns, 2006, allocations, atLeast5Percent(), windows, {{}, nullptr, 1});
    for (const int threads : {2, 3, 8}) {
        std::vector<BestSixProgress> seen;
        const BestSixControl control{[&](const BestSixProgress& progress) { seen.push_back(progress); }, nullptr,
                                     threads};
        EXPECT_EQ(walkForward(returns, 2006, allocations, atLeast5Percent(), windows, control), alone) << threads;
        ASSERT_FALSE(seen.empty());
        for (std::size_t k = 1; k < seen.size(); ++k) {
            EXPECT_GE(seen[k].subsetsDone, seen[k - 1].subsetsDone);
        }
        EXPECT_EQ(seen.back().subsetsDone, 4u);
        EXPECT_EQ(seen.back().subsets, 4u);
    }
}

TEST_F(WalkForwardTest, ACancelledWalkHasNoStepsAndAFaultOfTheSearchIsThrown) {
    const std::atomic<bool> cancel{true};
    EXPECT_FALSE(walkForward(returns, 2006, allocations, {}, windows, {{}, &cancel, 2}));

    // Least shares of more than 100% in all: searchBestSix refuses them,
    // whichever thread searches.
    BestSixQuery contradicting;
    contradicting.limits.classShares[static_cast<int>(FundClass::Bond)].atLeast = 60;
    contradicting.limits.classShares[static_cast<int>(FundClass::Domestic)].atLeast = 60;
    EXPECT_THROW(walkForward(returns, 2006, allocations, contradicting, windows, {{}, nullptr, 2}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace marivelt::testing
