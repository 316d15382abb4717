#pragma once

#include <array>
#include <vector>

namespace marivelt {

// The allocations as indices into their distinct weight values, with the
// shared prefixes (w1), (w1, w2), (w1, w2, w3), (w1, w2, w3, w4) as nodes
// of a tree: a year's return is summed left to right, so rows that share a
// prefix share its partial sums exactly.
struct AllocationLayout {
    std::vector<float> weightValues;  // ascending
    struct Node {
        int parent;  // -1 at the first level
        int column;
        int weight;  // index into weightValues
    };
    std::vector<Node> nodes;  // parents before children
    struct Row {
        int prefix;  // the node of (w1, w2, w3, w4)
        int weight5;
        int weight6;
    };
    std::vector<Row> rows;  // in the order of the allocations

    explicit AllocationLayout(const std::vector<std::array<float, 6>>& allocations);
};

}  // namespace marivelt
