#include "subset_scanner.hpp"

#include "engine/best_six_objectives.hpp"
#include "engine/best_six_row_figures.hpp"
#include "engine/nearest_singles.hpp"

#include <algorithm>
#include <cmath>

namespace marivelt {
namespace {

// The largest ratio of singles r / d with r at most the return bound
// and d between the square roots of the variance bounds.
double ratioBound(double returnAtMost, double varianceAtLeast, double varianceAtMost) {
    const double r = floatAtOrAbove(returnAtMost);
    if (r >= 0) {
        const double d = varianceAtLeast > 0 ? floatAtOrBelow(std::sqrt(varianceAtLeast) * (1 - 1e-12)) : 0.0;
        return d > 0 ? r / d : kInfinity;
    }
    const double d = floatAtOrAbove(std::sqrt(varianceAtMost) * (1 + 1e-12));
    return d > 0 ? r / d : -kInfinity;
}

// Whether a row's ratio may reach the bar. Above a positive bar a test
// in squares settles most rows at once: the singles r and d lie within
// a few parts in 10^7 of the return and deviation bounds, far inside
// the factor 1 + 10^-6.
bool ratioMayReach(double returnAtMost, double varianceAtLeast, double varianceAtMost, double bar) {
    if (bar > 0) {
        if (returnAtMost < 0) {
            return false;
        }
        const double r = returnAtMost + 1e-30;
        if (r * r * (1 + 1e-6) < bar * bar * varianceAtLeast) {
            return false;
        }
    }
    return !(ratioBound(returnAtMost, varianceAtLeast, varianceAtMost) < bar);
}

}  // namespace

SubsetScanner::SubsetScanner(SharedSearch& shared)
    : shared_(shared),
      objective_(shared.query.objective),
      limits_(shared.query.limits),
      needsVariance_(objective_ != BestSixObjective::Return || limits_.maxDeviation.has_value()),
      boundsReturn_(objective_ != BestSixObjective::Deviation || limits_.minReturn.has_value()),
      linear_(shared.rows.layout.nodes.size()),
      tangent_(boundsReturn_ ? shared.rows.layout.nodes.size() : 0),
      quadratic_(needsVariance_ ? shared.rows.layout.nodes.size() : 0),
      crossTerms_(needsVariance_ ? shared.rows.layout.nodes.size() : 0),
      yearly_(shared.years) {
    best_.reserve(shared.query.top + 1);
}

void SubsetScanner::scan(const NumberedSubset& subset) {
    subset_ = subset;
    familyFound_ = false;
    const SixPositions& positions = subset.positions;
    if (!shared_.fundLimits.allowsSubset(positions)) {
        return;
    }
    for (int k = 0; k < 6; ++k) {
        funds_[k] = shared_.returns[positions[k]].data();
    }
    SubsetBounds bounds(shared_.statistics, shared_.rows, shared_.returns, shared_.years, positions, needsVariance_);
    if (boundsReturn_) {
        // The best returns lie near the largest growth; the best ratios
        // and the rows within a return limit only near the corner.
        const auto corner = shared_.rows.cornerOn(leadByGrowth(positions));
        bounds.placeTangent(objective_ == BestSixObjective::Return ? bounds.nearLargestGrowth(corner) : corner);
    }
    if (!bounds.hold()) {
        for (std::size_t r = 0; r < shared_.rows.size(); ++r) {
            evaluate(r);
        }
        return;
    }
    const BestSixCuts cuts =
        bestSixCuts(shared_.query, shared_.bar.load(std::memory_order_relaxed), bounds.varianceMargin());
    if (subsetFallsShort(bounds, cuts)) {
        return;
    }
    computeNodes(bounds);
    scanRows(bounds, cuts, bounds.hasTangent() ? bounds.tangentCut(cuts.returnAtMost) : -kInfinity);
}

// The subset's fund of the best growth, on which the best returns usually
// put the largest weight.
int SubsetScanner::leadByGrowth(const SixPositions& positions) const {
    int lead = 0;
    for (int k = 1; k < 6; ++k) {
        if (shared_.statistics.growth[positions[k]] > shared_.statistics.growth[positions[lead]]) {
            lead = k;
        }
    }
    return lead;
}

// Whether no row of the subset can be among the best.
bool SubsetScanner::subsetFallsShort(const SubsetBounds& bounds, const BestSixCuts& cuts) const {
    if (bounds.subsetReturn() <= cuts.returnAtMost || bounds.subsetVariance() > cuts.varianceAbove) {
        return true;
    }
    return bestSixObjective(objective_).barCut == BestSixBarCut::Ratio &&
           (!ratioMayReach(bounds.subsetReturn(), bounds.subsetVariance(), kInfinity, cuts.ratioBelow) ||
            bounds.ratioBelowEverywhere(cuts.ratioBelow));
}

// Each prefix node's partial sums sum(w m) and sum(w g) and, when needed,
// its quadratic form w'Cw and the products (Cw)j of the later columns.
void SubsetScanner::computeNodes(const SubsetBounds& bounds) {
    const auto& layout = shared_.rows.layout;
    const auto& means = bounds.means();
    const auto& gradient = bounds.gradient();
    for (std::size_t n = 0; n < layout.nodes.size(); ++n) {
        const auto& node = layout.nodes[n];
        const double w = layout.weightValues[node.weight];
        const int c = node.column;
        const bool first = node.parent < 0;
        linear_[n] = (first ? 0.0 : linear_[node.parent]) + w * means[c];
        if (boundsReturn_) {
            tangent_[n] = (first ? 0.0 : tangent_[node.parent]) + w * gradient[c];
        }
        if (!needsVariance_) {
            continue;
        }
        static constexpr std::array<double, 6> kNone{};
        const auto& parentCross = first ? kNone : crossTerms_[node.parent];
        const double parentQuadratic = first ? 0.0 : quadratic_[node.parent];
        quadratic_[n] = parentQuadratic + w * (2 * parentCross[c] + w * bounds.covariance(c, c));
        for (int j = c + 1; j < 6; ++j) {
            crossTerms_[n][j] = parentCross[j] + w * bounds.covariance(c, j);
        }
    }
}

// Evaluates the rows whose bounds do not put them beyond the cuts; a
// tangent sum at or below `tangentAtMost` is beyond the return cut.
void SubsetScanner::scanRows(const SubsetBounds& bounds, const BestSixCuts& cuts, double tangentAtMost) {
    const auto& layout = shared_.rows.layout;
    const auto& means = bounds.means();
    const auto& gradient = bounds.gradient();
    const bool tangent = boundsReturn_ && bounds.hasTangent();
    const double c44 = bounds.covariance(4, 4);
    const double c45 = bounds.covariance(4, 5);
    const double c55 = bounds.covariance(5, 5);
    for (std::size_t r = 0; r < layout.rows.size(); ++r) {
        const auto& row = layout.rows[r];
        const double w5 = layout.weightValues[row.weight5];
        const double w6 = layout.weightValues[row.weight6];
        const double linear = linear_[row.prefix] + w5 * means[4] + w6 * means[5];
        const double tangentLinear = tangent ? tangent_[row.prefix] + w5 * gradient[4] + w6 * gradient[5] : 0.0;
        if (!needsVariance_) {
            if (bounds.returnFromMean(linear, 0) > cuts.returnAtMost && !(tangent && tangentLinear <= tangentAtMost)) {
                evaluate(r);
            }
            continue;
        }
        const auto& cross = crossTerms_[row.prefix];
        const double variance =
            quadratic_[row.prefix] + w5 * (2 * cross[4] + w5 * c44) + w6 * (2 * cross[5] + 2 * w5 * c45 + w6 * c55);
        if (variance > cuts.varianceAbove) {
            continue;
        }
        const double varianceAtLeast = variance - bounds.varianceMargin();
        double returnAtMost = bounds.returnFromMean(linear, varianceAtLeast);
        if (returnAtMost <= cuts.returnAtMost || (tangent && tangentLinear <= tangentAtMost)) {
            continue;
        }
        if (objective_ == BestSixObjective::Ratio) {
            const double varianceAtMost = variance + bounds.varianceMargin();
            if (!ratioMayReach(returnAtMost, varianceAtLeast, varianceAtMost, cuts.ratioBelow)) {
                continue;
            }
            if (tangent) {
                returnAtMost = std::min(returnAtMost, bounds.returnFromTangent(tangentLinear));
                if (!ratioMayReach(returnAtMost, varianceAtLeast, varianceAtMost, cuts.ratioBelow)) {
                    continue;
                }
            }
        }
        evaluate(r);
    }
}

void SubsetScanner::evaluate(std::size_t layoutRow) {
    const auto& weights = shared_.rows.weights()[layoutRow];
    if (!shared_.fundLimits.allowsRow(subset_.positions, weights)) {
        return;
    }
    const auto [averageReturn, deviation] = bestSixRowFigures(funds_.data(), weights, shared_.years, yearly_.data());
    if (!rowQualifies(averageReturn, deviation, limits_, objective_)) {
        return;
    }
    if (!familyFound_) {
        shared_.repeated.familyOf(subset_, family_);
        familyFound_ = true;
    }
    for (const NumberedSubset& member : family_) {
        if (!offer({member.index, member.positions, shared_.rows.tableRow(layoutRow), averageReturn, deviation})) {
            return;
        }
    }
}

// Keeps the best `top` rows in a heap whose front is the worst of them;
// whether the row was kept.
bool SubsetScanner::offer(const BestSixRow& row) {
    const auto better = [this](const BestSixRow& a, const BestSixRow& b) { return ranksBefore(a, b, objective_); };
    const std::size_t top = static_cast<std::size_t>(shared_.query.top);
    if (best_.size() == top) {
        if (!ranksBefore(row, best_.front(), objective_)) {
            return false;
        }
        std::pop_heap(best_.begin(), best_.end(), better);
        best_.back() = row;
    } else {
        best_.push_back(row);
    }
    std::push_heap(best_.begin(), best_.end(), better);
    if (best_.size() == top) {
        shared_.raiseBar(objectiveKey(best_.front().averageReturn, best_.front().deviation, objective_));
    }
    return true;
}

}  // namespace marivelt
