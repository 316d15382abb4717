#pragma once

#include <array>
#include <vector>

namespace marivelt {

// The allocations as indices into their distinct weight values, with the
// shared prefixes (w1), (w1, w2), (w1, w2, w3), (w1, w2, w3, w4) as nodes
// of a tree: a year's return is summed left to right, so rows that share a
// prefix share its partial sums exactly, and so do sums such as sum(w c).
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
    // The nodes in depth-first order, each after its parent and before its
    // parent's next sibling; and the rows of each node of (w1, w2, w3, w4):
    // rowsByPrefix[rowStart[n]] up to rowsByPrefix[rowStart[n + 1]], in table order.
    std::vector<int> depthFirst;
    std::vector<int> rowStart;
    std::vector<int> rowsByPrefix;
    // For each node: the position in depthFirst just past its subtree, and
    // the largest and smallest sum of the weights after its column among
    // the rows below it.
    std::vector<int> subtreeEnd;
    std::vector<double> laterWeightsMost;
    std::vector<double> laterWeightsLeast;

    explicit AllocationLayout(const std::vector<std::array<float, 6>>& allocations);

    // A row near the weights, column by column: from the first column on,
    // the node of the weight nearest the column's, then of that node's rows
    // the one whose fifth weight is nearest.
    int rowNear(const std::array<double, 6>& weights) const;

private:
    void orderDepthFirst();
    void groupRowsByPrefix();
    void measureSubtrees(const std::vector<std::array<float, 6>>& allocations);
};

}  // namespace marivelt
