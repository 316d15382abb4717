/*
 * Checks that FundTable keeps its entries as it grows, never shrinks, reads a missing return as
 * zero, and throws std::out_of_range past its slots or positions.
 */
#include "engine/fund_table.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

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
    // After growing there are ten slots and five positions, so slot 10 and position 5 are each one
    // past the end.
    EXPECT_THROW(table.at(10, 0), std::out_of_range);
    EXPECT_THROW(table.at(0, 5), std::out_of_range);
}

}  // namespace
}  // namespace marivelt
