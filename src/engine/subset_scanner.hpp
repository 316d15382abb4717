#pragma once

#include "engine/best_six_cuts.hpp"
#include "engine/best_six_ranking.hpp"
#include "engine/best_six_shared.hpp"
#include "engine/repeated_funds.hpp"
#include "engine/subset_bounds.hpp"

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace marivelt {

// One thread's search of one subset after another, keeping its best rows.
//
// A subset is skipped whole when SubsetBounds puts every row of it beyond
// the cuts (bestSixCuts of the bar so far and the subset's variance
// margin): its largest return at or below the return cut, its least
// variance above the variance cut, or, for the ratio, its ratio bounds
// below the bar. Otherwise each row is bounded before it is evaluated:
// its sum(w m) and sum(w g) and its w'Cw, built along the allocation
// layout's prefix tree, give SubsetBounds' return bounds (from the mean,
// less the variance over 2 b, and from the tangent) and its variance
// within the margin; a row is evaluated only when none of these lies
// beyond a cut. For the ratio, a row may reach the bar b only when the
// largest single return over the smallest single deviation its bounds
// allow is at least b; above a bar b > 0 a return bound r below 0, or
// r^2 (1 + 10^-6) below b^2 times the variance's lower bound, settles it
// first.
class SubsetScanner {
public:
    explicit SubsetScanner(SharedSearch& shared);

    // Ranks the rows of the subset, the first of its family, that may be
    // among the best, and the same rows of the family's members in the
    // share (RepeatedFunds); the family is found once a row is offered.
    void scan(const NumberedSubset& subset);

    std::vector<BestSixRow> takeRows() { return std::move(best_); }
    const std::vector<BestSixRow>& rowsSoFar() const { return best_; }

private:
    int leadByGrowth(const SixPositions& positions) const;
    bool subsetFallsShort(const SubsetBounds& bounds, const BestSixCuts& cuts) const;
    void computeNodes(const SubsetBounds& bounds);
    void scanRows(const SubsetBounds& bounds, const BestSixCuts& cuts, double tangentAtMost);
    void evaluate(std::size_t layoutRow);
    bool offer(const BestSixRow& row);

    SharedSearch& shared_;
    BestSixObjective objective_;
    const BestSixLimits& limits_;
    bool needsVariance_;
    bool boundsReturn_;  // whether return bounds can cut anything
    std::vector<double> linear_;
    std::vector<double> tangent_;
    std::vector<double> quadratic_;
    std::vector<std::array<double, 6>> crossTerms_;
    std::vector<double> yearly_;
    std::vector<BestSixRow> best_;
    std::array<const double*, 6> funds_{};
    NumberedSubset subset_;
    bool familyFound_ = false;
    std::vector<NumberedSubset> family_;
};

}  // namespace marivelt
