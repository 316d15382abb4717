/*
 * Checks that comparedGrowthPlot draws one growth line per kept allocation that has figures over
 * the shared years, and none when the kept spans share no year. The data comes from the fixture's
 * Up and Down funds through halfIn allocations.
 */
#include "app/compare_growth.hpp"

#include "compared_funds_fixture.hpp"
#include "number_formats.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace marivelt::testing {
namespace {

TEST_F(ComparedFundsTest, TheGrowthOfEachAllocationWithFiguresInItsColumnsColour) {
    const std::string gold = workspace.fund("Gold", "it", {"5", "5"});
    const KeptAllocation withGold = halfIn("Gold", gold, {2003, 2004});
    // Rewriting Gold after it was kept breaks its kept fingerprint, so that allocation gets no
    // figures and no line.
    workspace.fund("Gold", "it", {"5", "6"});
    const GrowthPlot plot = comparedGrowthPlot(
        compareKeptAllocations({withGold, halfIn("A", up, {2000, 2004}), halfIn("B", down, {2001, 2004})},
                               workspace.path()),
        kEnglishNumbers);
    ASSERT_EQ(plot.lines.size(), 2u);
    // 10,000 at the start, the end of 2000, then A's and B's growth: A's
    // returns are 10, 20, -10 and 10, B's -20, 0, 10 and -10.
    const std::vector<std::pair<double, double>> expected[] = {
        {{2000, 10'000}, {2001, 11'000}, {2002, 13'200}, {2003, 11'880}, {2004, 13'068}},
        {{2000, 10'000}, {2001, 8'000}, {2002, 8'000}, {2003, 8'800}, {2004, 7'920}},
    };
    for (std::size_t k = 0; k < 2; ++k) {
        const PlotLine& line = plot.lines[k];
        // The slot is the table column, so A lands in 1 and B in 2, since Gold holds column 0.
        EXPECT_EQ(line.slot, static_cast<int>(k) + 1) << "the column, past the changed one";
        ASSERT_EQ(line.points.size(), expected[k].size());
        for (std::size_t p = 0; p < expected[k].size(); ++p) {
            EXPECT_EQ(line.points[p].first, expected[k][p].first);
            EXPECT_NEAR(line.points[p].second, expected[k][p].second, 1e-6);
        }
    }
    EXPECT_EQ(plot.lines[0].name, "A");
    // The value axis must reach at least B's low of 7,920 and A's peak of 13,200.
    EXPECT_LE(plot.values.minimum, 7'920);
    EXPECT_GE(plot.values.maximum, 13'200);
    // The year ticks start at 2000, the year before the shared 2001 where each line starts at
    // 10,000.
    EXPECT_EQ(plot.years.ticks.front().label, "2000");
    EXPECT_EQ(plot.years.ticks.back().label, "2004");
}

TEST_F(ComparedFundsTest, NoGrowthLinesWithoutSharedYears) {
    const GrowthPlot plot = comparedGrowthPlot(
        compareKeptAllocations({halfIn("A", up, {2000, 2001}), halfIn("B", down, {2003, 2004})}, workspace.path()),
        kEnglishNumbers);
    // A's 2000–2001 and B's 2003–2004 share no year, so neither has figures to draw.
    EXPECT_TRUE(plot.lines.empty());
}

}  // namespace
}  // namespace marivelt::testing
