/*
 * Builds the pruning bounds' per-weight terms from the subset's means and, when a tangent is
 * placed, from its slopes. The starting cut is then set from the given return.
 */
#include "ten_fund_short_rows.hpp"

#include <algorithm>

namespace marivelt {

ShortRows::ShortRows(const SubsetBounds& bounds, const AllocationLayout& layout, double returnAtMost)
    : bounds_(&bounds), layout_(&layout), cuts_(true) {
    linear_.terms = termsOf(bounds.means());
    linear_.laterMost = laterMost(bounds.means());
    if (bounds.hasTangent()) {
        tangent_.terms = termsOf(bounds.gradient());
        tangent_.laterMost = laterMost(bounds.gradient());
    }
    cutAt(returnAtMost);
}

std::vector<double> ShortRows::termsOf(const std::array<double, 6>& c) const {
    const std::size_t values = layout_->weightValues.size();
    std::vector<double> terms(6 * values);
    for (int column = 0; column < 6; ++column) {
        for (std::size_t q = 0; q < values; ++q) {
            terms[column * values + q] = layout_->weightValues[q] * c[column];
        }
    }
    return terms;
}

std::array<double, 4> ShortRows::laterMost(const std::array<double, 6>& c) {
    std::array<double, 4> most{};
    // most[k] is the largest coefficient of any column after k. For example, c3 = 2, c4 = 1 and c5
    // = 3 give most[3] = 3 and most[2] = 3.
    most[3] = std::max(c[4], c[5]);
    for (int column = 2; column >= 0; --column) {
        most[column] = std::max(most[column + 1], c[column + 1]);
    }
    return most;
}

void ShortRows::cutAt(double returnAtMost) {
    returnAtMost_ = returnAtMost;
    linear_.atMost = bounds_->linearCut(returnAtMost);
    // Without a tangent its terms stay empty and its cut is never set, as the row and node tests
    // skip it.
    if (!tangent_.terms.empty()) {
        tangent_.atMost = bounds_->tangentCut(returnAtMost);
    }
}

}  // namespace marivelt
