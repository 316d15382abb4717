#include "allocation_layout.hpp"

#include <map>
#include <utility>

namespace marivelt {

AllocationLayout::AllocationLayout(const std::vector<std::array<float, 6>>& allocations) {
    std::map<float, int> valueIndex;
    for (const auto& weights : allocations) {
        for (const float w : weights) {
            valueIndex.emplace(w, 0);
        }
    }
    for (auto& [value, index] : valueIndex) {
        index = static_cast<int>(weightValues.size());
        weightValues.push_back(value);
    }
    std::map<std::pair<int, int>, int> children;  // (parent, weight) -> node
    for (const auto& weights : allocations) {
        int node = -1;
        for (int column = 0; column < 4; ++column) {
            const int weight = valueIndex[weights[column]];
            const auto [found, added] = children.try_emplace({node, weight}, static_cast<int>(nodes.size()));
            if (added) {
                nodes.push_back({node, column, weight});
            }
            node = found->second;
        }
        rows.push_back({node, valueIndex[weights[4]], valueIndex[weights[5]]});
    }
}

}  // namespace marivelt
