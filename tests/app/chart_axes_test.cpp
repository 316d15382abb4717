#include "app/chart_axes.hpp"
#include "engine/axis_scale.hpp"
#include "number_formats.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace marivelt::testing {
namespace {

std::vector<std::string> labels(const ChartAxis& axis) {
    std::vector<std::string> texts;
    for (const auto& tick : axis.ticks) {
        texts.push_back(tick.label);
    }
    return texts;
}

// Every axis holds its values with room to spare, its ends on its first and
// last ticks, the ticks a whole number of round steps apart.
TEST(ChartAxes, LinearAxesHoldTheirValuesOnRoundTicks) {
    struct Case {
        double low, high;
        std::vector<std::string> ticks;
    };
    const Case cases[] = {
        // A fund's growth to 93,504 (today's axis stops at 30,000): pad
        // 5% of 83,504 = 4,175.2, padded 5,824.8 to 97,679.2, a sixth of
        // that 15,309 rounds up to a step of 20,000; 5,824.8 rounds down
        // to 0 and 97,679.2 up to 100,000.
        {10'000, 93'504, {"0", "20,000", "40,000", "60,000", "80,000", "100,000"}},
        // A deviation of 9.2 (today's axis stops at 9.0): pad 0.435,
        // padded 0.065 to 9.635, a sixth 1.595, step 2; 0 to 10.
        {0.5, 9.2, {"0", "2", "4", "6", "8", "10"}},
        // Returns of -20 to 50: pad 3.5, padded -23.5 to 53.5, a sixth
        // 12.83, step 20; -40 to 60.
        {-20, 50, {"-40", "-20", "0", "20", "40", "60"}},
        // 0 to 11: pad 0.55 (below 0 too, as 0 is a value), padded -0.55
        // to 11.55, a sixth 2.017, step 2.5; -2.5 to 12.5.
        {0, 11, {"-2.5", "0.0", "2.5", "5.0", "7.5", "10.0", "12.5"}},
        // One value, 5: pad 0.5, padded 4.5 to 5.5, a sixth 0.167, step
        // 0.2; 4.4 to 5.6.
        {5, 5, {"4.4", "4.6", "4.8", "5.0", "5.2", "5.4", "5.6"}},
        // All below 0: pad 4.5, padded -104.5 to -5.5, a sixth 16.5, step
        // 20; -120 to 0.
        {-100, -10, {"-120", "-100", "-80", "-60", "-40", "-20", "0"}},
    };
    for (const auto& c : cases) {
        const ChartAxis axis = linearChartAxis(c.low, c.high, kEnglishNumbers);
        EXPECT_EQ(labels(axis), c.ticks) << c.low << " to " << c.high;
        EXPECT_LT(axis.minimum, c.low) << c.low;
        EXPECT_GT(axis.maximum, c.high) << c.high;
        EXPECT_EQ(axis.ticks.front().position, axis.minimum);
        EXPECT_DOUBLE_EQ(axis.ticks.back().position, axis.maximum);
    }
}

TEST(ChartAxes, LogarithmicAxesStandEachValueAtItsLogarithm) {
    // 10,000 to 93,504: a pad of 9.3504^0.05 = 1.118, padded 8,942 to
    // 104,566; the ticks of 1, 2 and 5 x 10^k from 5,000 to 200,000.
    const ChartAxis growth = logChartAxis(10'000, 93'504, kEnglishNumbers);
    EXPECT_EQ(labels(growth), (std::vector<std::string>{"5,000", "10,000", "20,000", "50,000", "100,000", "200,000"}));
    EXPECT_NEAR(growth.minimum, std::log10(5'000), 1e-12);
    EXPECT_NEAR(growth.maximum, std::log10(200'000), 1e-12);
    EXPECT_NEAR(growth.ticks[1].position, 4, 1e-12);

    // A value of 0 below 2,500: the floor is a decade below 2,500's, 100,
    // the axis' first tick, marked; the top 15,000 x 6^0.05 = 16,405.
    const ChartAxis floored = logChartAxis(2'500, 15'000, kEnglishNumbers, 100);
    EXPECT_EQ(labels(floored), (std::vector<std::string>{"\xE2\x89\xA4 100", "200", "500", "1,000", "2,000", "5,000",
                                                         "10,000", "20,000"}));
    EXPECT_NEAR(floored.minimum, 2, 1e-12);

    // Six decades: pad 10^0.3 = 1.995, padded 0.501 to 1,995,262; 21 ticks
    // of 1, 2 and 5 are too many, so the powers of ten from 0.1 to 10^7.
    const ChartAxis wide = logChartAxis(1, 1'000'000, kEnglishNumbers);
    EXPECT_EQ(labels(wide), (std::vector<std::string>{"0.1", "1", "10", "100", "1,000", "10,000", "100,000",
                                                      "1,000,000", "10,000,000"}));

    // Below 1 the ticks carry the decimals they need: a pad of 25^0.05 =
    // 1.1746, padded 0.0170 down to 0.01 and 0.587 up to 1.
    EXPECT_EQ(labels(logChartAxis(0.02, 0.5, kEnglishNumbers)),
              (std::vector<std::string>{"0.01", "0.02", "0.05", "0.1", "0.2", "0.5", "1"}));
}

TEST(ChartAxes, FloorIsADecadeBelowTheLowestValue) {
    EXPECT_DOUBLE_EQ(logFloor(2'500), 100);
    EXPECT_DOUBLE_EQ(logFloor(10'000), 1'000);
    EXPECT_DOUBLE_EQ(logFloor(0.5), 0.01);
}

// The same axes as above, labelled as German and Swiss users write numbers.
TEST(ChartAxes, LabelsInTheUsersNumberFormat) {
    EXPECT_EQ(labels(linearChartAxis(0, 11, kGermanNumbers)),
              (std::vector<std::string>{"-2,5", "0,0", "2,5", "5,0", "7,5", "10,0", "12,5"}));
    EXPECT_EQ(labels(logChartAxis(10'000, 93'504, kGermanNumbers)),
              (std::vector<std::string>{"5.000", "10.000", "20.000", "50.000", "100.000", "200.000"}));
    EXPECT_EQ(labels(logChartAxis(2'500, 15'000, kSwissNumbers, 100)),
              (std::vector<std::string>{"\xE2\x89\xA4 100", "200", "500", "1\u2019000", "2\u2019000", "5\u2019000",
                                        "10\u2019000", "20\u2019000"}));
    EXPECT_EQ(labels(logChartAxis(0.02, 0.5, kFrenchNumbers)),
              (std::vector<std::string>{"0,01", "0,02", "0,05", "0,1", "0,2", "0,5", "1"}));
}

}  // namespace
}  // namespace marivelt::testing
