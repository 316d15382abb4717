#pragma once

#include <array>
#include <vector>

namespace marivelt::testing {

// Every split of 20 steps of 5% into six weights of at least
// `minimumSteps` steps, in ascending order of (w1, ..., w5), each weight
// the single nearest its fraction: the rows of the shipped tables
// (1 step: 11628 rows, 5% to 75%; 2 steps: 1287 rows, 10% to 50%).
std::vector<std::array<float, 6>> gridAllocations(int minimumSteps);

}  // namespace marivelt::testing
