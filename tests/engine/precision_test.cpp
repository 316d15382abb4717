#include "engine/precision.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

TEST(RoundToTenth, SendsAnExactHalfToTheEvenDigit) {
    struct Case {
        float value;
        float expected;
    };
    const Case cases[] = {
        {12.25f, 12.2f},                     // exact in single precision: a true half
        {12.75f, 12.8f},   {12.35f, 12.4f},  // stored as 12.3500004
        {12.15f, 12.1f},                     // stored as 12.1499996
        {11.95f, 11.9f},                     // stored as 11.9499998
        {-0.45f, -0.4f},                     // stored as -0.4499999881
        {-0.35f, -0.3f},                     // stored as -0.3499999940
        {-12.25f, -12.2f}, {-0.25f, -0.2f}, {0.04f, 0.0f}, {10.12f, 10.1f}, {9.98f, 10.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(roundToTenth(c.value), c.expected) << c.value;
    }
}

TEST(FloorToWhole, IsTheLargestWholeNumberNotAbove) {
    EXPECT_EQ(floorToWhole(-0.5), -1);
    EXPECT_EQ(floorToWhole(2.999), 2);
    EXPECT_EQ(floorToWhole(-3), -3);
}

TEST(RankingKeys, FollowTheExactSingleValues) {
    // The return key: Int of the exact product of the single and 10000.
    EXPECT_EQ(floorToWhole(static_cast<double>(11.95f) * 10000), 119499);
    EXPECT_EQ(floorToWhole(static_cast<double>(12.34f) * 10000), 123400);
    EXPECT_EQ(floorToWhole(static_cast<double>(12.25f) * 10000), 122500);
    // The spread key: the product rounded to single precision first.
    EXPECT_EQ(floorToWhole(static_cast<float>(1000.0 * static_cast<double>(16.3f))), 16299);
    // The return level: ten times a rounded return, in single precision, is whole.
    EXPECT_EQ(floorToWhole(static_cast<float>(10.0 * static_cast<double>(roundToTenth(11.95f)))), 119);
    EXPECT_EQ(floorToWhole(static_cast<float>(10.0 * static_cast<double>(roundToTenth(-0.4f)))), -4);
}

}  // namespace
}  // namespace marivelt
