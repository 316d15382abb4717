#pragma once

#include "engine/allocation_layout.hpp"
#include "engine/subset_bounds.hpp"
#include "engine/ten_fund_margins.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace marivelt {

// The rows of one subset that can have neither the largest growth nor
// the largest key, because their return bounds fall short of a return
// that another row reaches. The bounds (see SubsetBounds) are linear in
// the weights, sum(w m) of the means and sum(w g) of the tangent's slopes,
// and are summed along the walk of the layout like the yearly returns.
//
// A whole subtree falls short when even its best row would: with weights
// of 0 or more, the weights after a node's column add at most their sum
// times the largest of the later columns' m (or g).
//
// As the walk finds larger growth the cut rises: a row whose return falls
// more than a key step (and the candidates' allowance) below that growth's
// cannot be a candidate either.
//
// The walk's steps are defined here, in the header, so that the growth
// loop that takes them for every node and row has them inline.
class ShortRows {
public:
    ShortRows() = default;  // cuts nothing

    ShortRows(const SubsetBounds& bounds, const AllocationLayout& layout, double returnAtMost);

    // Steps the walk onto a node; whether its whole subtree falls short.
    bool enterFallsShort(int node) {
        if (!cuts_) {
            return false;
        }
        const auto& n = layout_->nodes[node];
        const std::size_t term = n.column * layout_->weightValues.size() + n.weight;
        // A subtree left out needs no sums: the walk resumes at a node whose
        // parent's sums are made.
        return linear_.enterFallsShort(*layout_, node, term) ||
               (!tangent_.terms.empty() && tangent_.enterFallsShort(*layout_, node, term));
    }

    // For a row of the node entered last.
    bool rowFallsShort(const AllocationLayout::Row& row) const {
        if (!cuts_) {
            return false;
        }
        const std::size_t values = layout_->weightValues.size();
        return linear_.rowFallsShort(row, values) || (!tangent_.terms.empty() && tangent_.rowFallsShort(row, values));
    }

    // Raises the cut below the return of the largest growth found so far:
    // the candidates' allowance (lowestReturnOfSameKey), and below that
    // the allowance for the growth's approximation, so that no row the
    // candidates' threshold of the final largest growth takes in is cut.
    void raise(double largestGrowth, int years) {
        if (!cuts_ || !(largestGrowth > 0) || !std::isfinite(largestGrowth)) {
            return;
        }
        const double best = returnOfGrowth(largestGrowth, years);
        const double cut = lowestReturnOfSameKey(best) - returnApproximationAllowance(best);
        if (cut > returnAtMost_) {
            cutAt(cut);
        }
    }

private:
    // One linear bound: its terms (each weight value times c, column by
    // column), the largest c after each of the first four columns, the
    // walk's partial sums and the sum at or below which a row falls short.
    struct Linear {
        std::vector<double> terms;
        std::array<double, 4> laterMost{};
        std::array<double, 4> sums{};
        double atMost = -INFINITY;

        bool enterFallsShort(const AllocationLayout& layout, int node, std::size_t term) {
            const int column = layout.nodes[node].column;
            sums[column] = (column == 0 ? 0.0 : sums[column - 1]) + terms[term];
            const double later =
                laterMost[column] >= 0 ? layout.laterWeightsMost[node] : layout.laterWeightsLeast[node];
            return sums[column] + laterMost[column] * later <= atMost;
        }

        bool rowFallsShort(const AllocationLayout::Row& row, std::size_t values) const {
            return sums[3] + terms[4 * values + row.weight5] + terms[5 * values + row.weight6] <= atMost;
        }
    };

    std::vector<double> termsOf(const std::array<double, 6>& c) const;
    static std::array<double, 4> laterMost(const std::array<double, 6>& c);
    void cutAt(double returnAtMost);

    const SubsetBounds* bounds_ = nullptr;
    const AllocationLayout* layout_ = nullptr;
    bool cuts_ = false;
    double returnAtMost_ = -INFINITY;
    Linear linear_;
    Linear tangent_;  // without terms when there is no tangent
};

}  // namespace marivelt
