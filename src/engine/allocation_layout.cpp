#include "allocation_layout.hpp"

#include <algorithm>
#include <cmath>

namespace marivelt {
namespace {

// The position of a value among the few distinct ones.
int indexOf(const std::vector<float>& values, float value) {
    return static_cast<int>(std::lower_bound(values.begin(), values.end(), value) - values.begin());
}

}  // namespace

AllocationLayout::AllocationLayout(const std::vector<std::array<float, 6>>& allocations) {
    // A table holds few distinct weights, and a row mostly repeats the
    // weights of the row before it: gather them by a search of those found
    // so far, only for a weight that differs from the one above it.
    for (std::size_t r = 0; r < allocations.size(); ++r) {
        for (int column = 0; column < 6; ++column) {
            const float w = allocations[r][column];
            if ((r == 0 || w != allocations[r - 1][column]) &&
                std::find(weightValues.begin(), weightValues.end(), w) == weightValues.end()) {
                weightValues.push_back(w);
            }
        }
    }
    std::sort(weightValues.begin(), weightValues.end());
    const std::size_t values = weightValues.size();
    std::array<int, 6> index{};
    auto indexIn = [&](std::size_t r, int column) {
        const float w = allocations[r][column];
        if (r == 0 || w != allocations[r - 1][column]) {
            index[column] = indexOf(weightValues, w);
        }
        return index[column];
    };
    // children[parent's slot * values + weight]: the node, or -1 while there
    // is none. Slot 0 is the roots' parent's; each node before the last
    // column takes the next slot (in parentSlot, -1 for those of the last).
    std::vector<int> children(values, -1);
    std::vector<int> parentSlot;
    rows.reserve(allocations.size());
    for (std::size_t r = 0; r < allocations.size(); ++r) {
        const auto& weights = allocations[r];
        const bool samePrefix = r > 0 && std::equal(weights.begin(), weights.begin() + 4, allocations[r - 1].begin());
        int node = samePrefix ? rows.back().prefix : -1;
        for (int column = 0; column < 4; ++column) {
            const int weight = indexIn(r, column);
            if (samePrefix) {
                continue;
            }
            const std::size_t slot = static_cast<std::size_t>(node < 0 ? 0 : parentSlot[node]) * values + weight;
            if (children[slot] < 0) {
                children[slot] = static_cast<int>(nodes.size());
                nodes.push_back({node, column, weight});
                if (column < 3) {
                    parentSlot.push_back(static_cast<int>(children.size() / values));
                    children.resize(children.size() + values, -1);
                } else {
                    parentSlot.push_back(-1);
                }
            }
            node = children[slot];
        }
        const int weight5 = indexIn(r, 4);
        rows.push_back({node, weight5, indexIn(r, 5)});
    }
    orderDepthFirst();
    groupRowsByPrefix();
    measureSubtrees(allocations);
}

void AllocationLayout::orderDepthFirst() {
    // Nodes made from rows in order already are: each follows its parent,
    // after the subtrees of its older siblings.
    depthFirst.reserve(nodes.size());
    std::vector<int> path;
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        while (!path.empty() && nodes[path.back()].column >= nodes[n].column) {
            path.pop_back();
        }
        if ((path.empty() ? -1 : path.back()) != nodes[n].parent) {
            break;
        }
        path.push_back(static_cast<int>(n));
        depthFirst.push_back(static_cast<int>(n));
    }
    if (depthFirst.size() == nodes.size()) {
        return;
    }
    // Otherwise a walk from the roots, children in the order they were
    // made: the last pushed is taken first, so children go in reversed.
    depthFirst.clear();
    std::vector<std::vector<int>> children(nodes.size() + 1);
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        children[nodes[n].parent + 1].push_back(static_cast<int>(n));
    }
    std::vector<int> pending(children[0].rbegin(), children[0].rend());
    while (!pending.empty()) {
        const int n = pending.back();
        pending.pop_back();
        depthFirst.push_back(n);
        pending.insert(pending.end(), children[n + 1].rbegin(), children[n + 1].rend());
    }
}

void AllocationLayout::groupRowsByPrefix() {
    rowStart.assign(nodes.size() + 1, 0);
    for (const Row& row : rows) {
        ++rowStart[row.prefix + 1];
    }
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        rowStart[n + 1] += rowStart[n];
    }
    std::vector<int> next(rowStart.begin(), rowStart.end() - 1);
    rowsByPrefix.resize(rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
        rowsByPrefix[next[rows[r].prefix]++] = static_cast<int>(r);
    }
}

void AllocationLayout::measureSubtrees(const std::vector<std::array<float, 6>>& allocations) {
    // The sums after column 3 come from the rows; a parent's sums after its
    // column are its children's plus their own weights. Children were made
    // after their parents, so going back through the nodes meets every
    // child before its parent.
    laterWeightsMost.assign(nodes.size(), -INFINITY);
    laterWeightsLeast.assign(nodes.size(), INFINITY);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const double later = static_cast<double>(allocations[r][4]) + allocations[r][5];
        laterWeightsMost[rows[r].prefix] = std::max(laterWeightsMost[rows[r].prefix], later);
        laterWeightsLeast[rows[r].prefix] = std::min(laterWeightsLeast[rows[r].prefix], later);
    }
    for (std::size_t n = nodes.size(); n-- > 0;) {
        const int parent = nodes[n].parent;
        if (parent >= 0) {
            const double weight = weightValues[nodes[n].weight];
            laterWeightsMost[parent] = std::max(laterWeightsMost[parent], laterWeightsMost[n] + weight);
            laterWeightsLeast[parent] = std::min(laterWeightsLeast[parent], laterWeightsLeast[n] + weight);
        }
    }
    // Depth-first, a subtree ends where the next node of its depth or less begins.
    subtreeEnd.assign(nodes.size(), static_cast<int>(depthFirst.size()));
    std::vector<int> open;  // positions of the nodes on the path walked
    for (std::size_t p = 0; p < depthFirst.size(); ++p) {
        const int column = nodes[depthFirst[p]].column;
        while (!open.empty() && nodes[depthFirst[open.back()]].column >= column) {
            subtreeEnd[depthFirst[open.back()]] = static_cast<int>(p);
            open.pop_back();
        }
        open.push_back(static_cast<int>(p));
    }
}

int AllocationLayout::rowNear(const std::array<double, 6>& weights) const {
    // Depth-first, a node's children follow it, each sibling where the
    // subtree before it ends.
    auto distance = [&](int node) { return std::fabs(weightValues[nodes[node].weight] - weights[nodes[node].column]); };
    std::size_t position = 0;
    int node = depthFirst[0];
    for (int column = 0;; ++column) {
        for (std::size_t sibling = subtreeEnd[node];
             sibling < depthFirst.size() && nodes[depthFirst[sibling]].parent == nodes[node].parent;
             sibling = subtreeEnd[depthFirst[sibling]]) {
            if (distance(depthFirst[sibling]) < distance(node)) {
                node = depthFirst[sibling];
                position = sibling;
            }
        }
        if (column == 3) {
            break;
        }
        node = depthFirst[++position];
    }
    int nearest = rowsByPrefix[rowStart[node]];
    for (int k = rowStart[node]; k < rowStart[node + 1]; ++k) {
        const int row = rowsByPrefix[k];
        if (std::fabs(weightValues[rows[row].weight5] - weights[4]) <
            std::fabs(weightValues[rows[nearest].weight5] - weights[4])) {
            nearest = row;
        }
    }
    return nearest;
}

}  // namespace marivelt
