/*
 * Enumerates the allocations by recursion, where each of the first five columns tries step counts
 * in ascending order and the sixth takes what is left, so rows come out sorted.
 */
#include "allocation_grid.hpp"

#include <functional>

namespace marivelt::testing {

std::vector<std::array<float, 6>> gridAllocations(int minimumSteps) {
    std::vector<std::array<float, 6>> rows;
    std::array<float, 6> weights{};
    std::function<void(int, int)> fill = [&](int column, int left) {
        if (column == 5) {
            // The bound below always leaves at least minimumSteps here.
            weights[5] = static_cast<float>(left * 5) / 100.0f;
            rows.push_back(weights);
            return;
        }
        // Leaves minimumSteps for each later column; with 2 steps, column 0 runs from 2 to
        // 20-2*5=10, that is 10% to 50%.
        for (int n = minimumSteps; n <= left - minimumSteps * (5 - column); ++n) {
            weights[column] = static_cast<float>(n * 5) / 100.0f;
            fill(column + 1, left - n);
        }
    };
    fill(0, 20);
    return rows;
}

}  // namespace marivelt::testing
