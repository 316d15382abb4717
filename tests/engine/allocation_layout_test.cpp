#include "allocation_grid.hpp"
#include "engine/allocation_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace marivelt {
namespace {

std::array<double, 6> widened(const std::array<float, 6>& weights) {
    std::array<double, 6> w{};
    std::copy(weights.begin(), weights.end(), w.begin());
    return w;
}

TEST(AllocationLayout, RowNearWeightsTakesTheNearestWeightColumnByColumn) {
    auto shuffled = testing::gridAllocations(2);  // 1287 rows, 10% to 50%
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(5));
    for (const auto& table : {testing::gridAllocations(2), shuffled}) {
        const AllocationLayout layout(table);
        // Every row's own weights lead to it, in whatever order the rows came.
        for (std::size_t r = 0; r < table.size(); ++r) {
            ASSERT_EQ(layout.rowNear(widened(table[r])), static_cast<int>(r));
        }
        // Off the grid: 0.21 is nearest 0.20, 0.26 nearest 0.25, 0.14 nearest
        // 0.15, 0.11 nearest 0.10; of the rows left, the fifth weight 0.11 is
        // nearest 0.10, which leaves 0.20 for the last.
        const int near = layout.rowNear({0.21, 0.26, 0.14, 0.11, 0.11, 0.17});
        EXPECT_EQ(table[near], (std::array<float, 6>{0.2f, 0.25f, 0.15f, 0.1f, 0.1f, 0.2f}));
    }
}

}  // namespace
}  // namespace marivelt
