#include "engine/subsets_of_six.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

namespace marivelt {
namespace {

TEST(SubsetsOfSix, CountsAreBinomials) {
    EXPECT_EQ(subsetsOfSix(6), 1u);
    EXPECT_EQ(subsetsOfSix(10), 210u);      // 10 9 8 7 6 5 / 720
    EXPECT_EQ(subsetsOfSix(20), 38760u);    // 20 19 18 17 16 15 / 720
    EXPECT_EQ(subsetsOfSix(30), 593775u);   // 30 29 28 27 26 25 / 720
    EXPECT_EQ(subsetsOfSix(40), 3838380u);  // 40 39 38 37 36 35 / 720
    // 500 499 498 497 496 495 / 720: above 2^32, and each step of the
    // product stays far below 2^64.
    EXPECT_EQ(subsetsOfSix(500), 21057686727000u);
    EXPECT_EQ(subsetOfSixAt(21057686727000u - 1, 500), (SixPositions{494, 495, 496, 497, 498, 499}));
    EXPECT_EQ(indexOfSubsetOfSix({494, 495, 496, 497, 498, 499}, 500), 21057686727000u - 1);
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

// Every prefix of every subset, against a literal walk through the
// subsets in order: the subsets that start with it are consecutive, from
// the number firstOf gives, and subsetsAfter counts them.
TEST(SubsetsOfSix, PrefixesNameTheirRangeOfNumbers) {
    for (const int n : {6, 9, 13}) {
        const SubsetPrefixes prefixes(n);
        SixPositions subset{0, 1, 2, 3, 4, 5};
        std::uint64_t index = 0;
        // For each prefix length k, the first number and count seen so far.
        std::array<std::uint64_t, 7> firstSeen{};
        std::array<std::uint64_t, 7> countSeen{};
        SixPositions previous{-1, -1, -1, -1, -1, -1};
        auto checkRange = [&](int k, const SixPositions& prefix) {
            std::uint64_t first = 0;
            for (int j = 1; j <= k; ++j) {
                first = prefixes.firstOf(first, prefix, j);
            }
            EXPECT_EQ(first, firstSeen[k]) << n << " prefix of " << k << " ending " << prefix[k - 1];
            EXPECT_EQ(prefixes.subsetsAfter(prefix[k - 1], k), countSeen[k]) << n << " " << k;
        };
        do {
            for (int k = 1; k <= 6; ++k) {
                const bool samePrefix = std::equal(subset.begin(), subset.begin() + k, previous.begin());
                if (!samePrefix) {
                    if (index > 0) {
                        checkRange(k, previous);
                    }
                    firstSeen[k] = index;
                    countSeen[k] = 0;
                }
                ++countSeen[k];
            }
            previous = subset;
            ++index;
        } while (nextSubsetOfSix(subset, n));
        for (int k = 1; k <= 6; ++k) {
            checkRange(k, previous);
        }
    }
}

TEST(SubsetsOfSix, SharesOfARangeCountTheirNumbers) {
    struct Case {
        std::uint64_t first;
        std::uint64_t count;
        int part;
        int parts;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {0, 924, 2, 3, 308},              // 1, 4, ..., 922
        {5, 1, 3, 3, 1},                  // 5 mod 3 = 2: part 3
        {5, 1, 1, 3, 0},                  // nor part 1
        {7, 10, 1, 4, 3},                 // 7..16: 8, 12 and 16 are 0 mod 4
        {0, 0, 1, 1, 0},                  // an empty range
        {21057686726990u, 10, 1, 1, 10},  // the last ten subsets of 500 funds
    };
    for (const auto& c : cases) {
        std::uint64_t literal = 0;
        for (std::uint64_t s = c.first; s < c.first + c.count && c.count < 1000; ++s) {
            literal += s % static_cast<std::uint64_t>(c.parts) == static_cast<std::uint64_t>(c.part - 1) ? 1 : 0;
        }
        EXPECT_EQ(subsetsInShare(c.first, c.count, c.part, c.parts), c.expected) << c.first << " " << c.count;
        EXPECT_EQ(literal, c.expected) << c.first << " " << c.count;
    }
}

}  // namespace
}  // namespace marivelt
