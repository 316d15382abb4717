#include "engine/best_six_cuts.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace marivelt {
namespace {

struct CutsCase {
    const char* what;
    BestSixObjective objective;
    std::optional<double> minReturn;
    std::optional<double> maxDeviation;
    double bar;
    double margin;
    BestSixCuts expected;
};

// The singles next to the figures below, by their spacing 2^(e - 23) in
// [2^e, 2^(e+1)): below 5 and 7.5 (spacing 2^-21), below 3 and above 2
// (2^-22), below -2 (-2 less the spacing above 2, 2^-22), above 1.5
// (2^-23), above 0 (the least single, 2^-149). A variance cut is the
// square of the single above the deviation, times 1 + 10^-12, plus the
// margin.
TEST(BestSixCutsTest, AreTheLimitsAndTheBarOfTheObjective) {
    using O = BestSixObjective;
    const double inf = kInfinity;
    const double belowFive = 5 - 0x1p-21;
    const double aboveTwo = (2 + 0x1p-22) * (2 + 0x1p-22) * (1 + 1e-12);
    const double aboveOneAndAHalf = (1.5 + 0x1p-23) * (1.5 + 0x1p-23) * (1 + 1e-12);
    const double aboveZero = 0x1p-149 * 0x1p-149 * (1 + 1e-12);
    const std::vector<CutsCase> cases = {
        {"nothing to cut", O::Return, {}, {}, -inf, 0, {-inf, inf, -inf}},
        {"a minimum return alone", O::Return, 5.0, {}, -inf, 0, {belowFive, inf, -inf}},
        {"the return's bar above the limit", O::Return, 5.0, {}, 7.5, 0, {7.5 - 0x1p-21, inf, -inf}},
        {"the return's bar below the limit", O::Return, 5.0, {}, 3.0, 0, {belowFive, inf, -inf}},
        {"a return's bar below 0", O::Return, {}, {}, -2.0, 0, {-2 - 0x1p-22, inf, -inf}},
        {"a maximum deviation with its margin", O::Ratio, {}, 2.0, -inf, 0.5, {-inf, aboveTwo + 0.5, -inf}},
        {"the deviation's bar within the limit", O::Deviation, {}, 2.0, -1.5, 0, {-inf, aboveOneAndAHalf, -inf}},
        {"the deviation's bar beyond the limit", O::Deviation, {}, 2.0, -3.0, 0, {-inf, aboveTwo, -inf}},
        {"a deviation of 0 at the bar", O::Deviation, {}, {}, -0.0, 1e-10, {-inf, aboveZero + 1e-10, -inf}},
        {"a minimum return, the deviation's bar", O::Deviation, 5.0, {}, -1.5, 0, {belowFive, aboveOneAndAHalf, -inf}},
        {"the ratio's bar with a minimum return", O::Ratio, 5.0, {}, 0.8, 0, {belowFive, inf, 0.8}},
    };
    for (const auto& c : cases) {
        BestSixQuery query;
        query.objective = c.objective;
        query.limits.minReturn = c.minReturn;
        query.limits.maxDeviation = c.maxDeviation;
        const BestSixCuts cuts = bestSixCuts(query, c.bar, c.margin);
        EXPECT_EQ(cuts.returnAtMost, c.expected.returnAtMost) << c.what;
        EXPECT_EQ(cuts.varianceAbove, c.expected.varianceAbove) << c.what;
        EXPECT_EQ(cuts.ratioBelow, c.expected.ratioBelow) << c.what;
    }
}

// A deviation d as a single is reached by exact deviations up to the
// midpoint between d and the next single, so a variance up to the
// midpoint's square must stay within the cut; any variance above the cut
// must have a deviation that rounds above d, else the cut would drop a
// row at the bar. Deviations of 0, tiny, ordinary and large.
TEST(BestSixCutsTest, AVarianceCutKeepsTheBarAndDropsWhatRoundsAbove) {
    for (const float d : {0.0f, 1e-7f, 0.5f, 1.7247f, 3.3844204f, 26.407722f, 1000.25f}) {
        const float next = std::nextafter(d, std::numeric_limits<float>::infinity());
        const double midpoint = (d + next) / 2;
        const double cut = varianceCut(d, 0);
        EXPECT_LE(midpoint * midpoint, cut) << d;
        EXPECT_GT(static_cast<float>(std::sqrt(std::nextafter(cut, kInfinity))), d) << d;
    }
}

}  // namespace
}  // namespace marivelt
