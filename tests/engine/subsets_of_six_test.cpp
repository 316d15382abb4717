#include "engine/subsets_of_six.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

TEST(SubsetsOfSix, CountsAreBinomials) {
    EXPECT_EQ(subsetsOfSix(6), 1u);
    EXPECT_EQ(subsetsOfSix(10), 210u);      // 10 9 8 7 6 5 / 720
    EXPECT_EQ(subsetsOfSix(20), 38760u);    // 20 19 18 17 16 15 / 720
    EXPECT_EQ(subsetsOfSix(30), 593775u);   // 30 29 28 27 26 25 / 720
    EXPECT_EQ(subsetsOfSix(40), 3838380u);  // 40 39 38 37 36 35 / 720
}

TEST(SubsetsOfSix, NumbersFollowLexicographicOrder) {
    // With 0 1 2 3 4 fixed the last position runs 5..9 (numbers 0-4); the
    // next subset moves the fifth position: 0 1 2 3 5 6.
    EXPECT_EQ(subsetOfSixAt(0, 10), (SixPositions{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(subsetOfSixAt(4, 10), (SixPositions{0, 1, 2, 3, 4, 9}));
    EXPECT_EQ(subsetOfSixAt(5, 10), (SixPositions{0, 1, 2, 3, 5, 6}));
    EXPECT_EQ(subsetOfSixAt(209, 10), (SixPositions{4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(subsetOfSixAt(3838379, 40), (SixPositions{34, 35, 36, 37, 38, 39}));
}

TEST(SubsetsOfSix, StepsNumbersAndPositionsAgree) {
    for (const int n : {6, 7, 11, 17}) {
        SixPositions subset{0, 1, 2, 3, 4, 5};
        std::uint64_t index = 0;
        SixPositions previous{};
        do {
            EXPECT_EQ(subsetOfSixAt(index, n), subset) << n << " " << index;
            EXPECT_EQ(indexOfSubsetOfSix(subset, n), index);
            if (index > 0) {
                EXPECT_LT(previous, subset);
            }
            previous = subset;
            ++index;
        } while (nextSubsetOfSix(subset, n));
        EXPECT_EQ(index, subsetsOfSix(n)) << n;
    }
}

}  // namespace
}  // namespace marivelt
