#include "fund_table.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

TEST(Minmin, SortsAscendingAndStopsAfterAQuietPass) {
    struct Case {
        std::vector<int> counts;
        int count;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {{21, 10, 15, 10, 21, 3}, 6, {3, 10, 10, 15, 21, 21}},
        {{12, 8, 20, 15, 10, 9}, 6, {8, 9, 10, 12, 15, 20}},
        {{1, 2, 3, 4, 5, 6}, 6, {1, 2, 3, 4, 5, 6}},
        {{9, 3, 7, 1, 8, 2, 21, 5, 4, 6}, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 21}},
        {{6, 5, 4, 3, 2, 1, 0, 0, 0, 0}, 6, {1, 2, 3, 4, 5, 6, 0, 0, 0, 0}},  // only the entries asked for
    };
    for (auto c : cases) {
        minmin(c.counts, c.count);
        EXPECT_EQ(c.counts, c.expected);
    }
}

TEST(FundTable, GrowsKeepingWhatItHoldsAndNeverShrinks) {
    FundTable table(6, 2);
    table.at(1, 1) = {"2003", 4.5};
    table.growTo(6, 5);
    EXPECT_EQ(table.positionCount(), 5);
    EXPECT_EQ(table.at(1, 1).yearLabel, "2003");
    EXPECT_EQ(table.at(1, 1).returnOrZero(), 4.5);
    EXPECT_FALSE(table.at(1, 4).returnPercent.has_value());
    EXPECT_EQ(table.at(1, 4).returnOrZero(), 0.0);
    table.growTo(6, 3);
    EXPECT_EQ(table.positionCount(), 5);
    table.growTo(10, 5);
    EXPECT_EQ(table.slotCount(), 10);
    EXPECT_EQ(table.at(1, 1).yearLabel, "2003");
    EXPECT_THROW(table.at(10, 0), std::out_of_range);
    EXPECT_THROW(table.at(0, 5), std::out_of_range);
}

}  // namespace
}  // namespace marivelt
