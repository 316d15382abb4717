#pragma once

#include "engine/fund_statistics.hpp"
#include "engine/nearest_singles.hpp"
#include "engine/search_rows.hpp"
#include "engine/subsets_of_six.hpp"

#include <array>
#include <vector>

namespace marivelt {

// Bounds on the figures of every row of one subset, from which a row or
// the whole subset can be shown unable to reach the best. Each holds in
// exact arithmetic and carries a margin wider than the rounding of the
// exact figures and of the bound's own steps.
//
// - Mean: a row's average return (a geometric mean) is at most the mean of
//   its yearly returns, L = sum(w m), linear in the weights; with growth
//   factors in [a, b], a > 0, at most L less the variance over 2 b.
// - Variance: the row's variance is the quadratic form w'Cw of the funds'
//   covariances.
// - Tangent: the mean log growth is concave in the weights, so it lies
//   below its tangent plane at any point w0: log(1 + return/100) <=
//   base + sum(w g), g its gradient at w0. The plane is tight near w0: the
//   searches place it where the best rows usually lie.
// - Least variance: w'Cw is convex, so above its tangent plane at any
//   point; at its least on the weights' box and sum (leastVarianceWeights,
//   there the plane's slope is nowhere downhill within the box and sum),
//   the plane's least over the rows is the least variance on the box and
//   sum, at most that of any row, less the rounding of the point.
// - Ratio: every row's return / deviation is below t > 0 when
//   h(w) = L(w) - t sqrt(w'Cw) is below 0 for every row; h is concave, so
//   below its tangent plane at any point, here one near its largest.
class SubsetBounds {
public:
    SubsetBounds(const FundStatistics& statistics, const SearchRows& rows,
                 const std::vector<std::vector<double>>& returns, int years, const SixPositions& positions,
                 bool boundVariance);

    // False when returns are too large to bound (a product of growth
    // factors could overflow): every row is then evaluated.
    bool hold() const { return hold_; }

    const std::array<double, 6>& means() const { return means_; }
    const std::array<double, 6>& gradient() const { return gradient_; }
    double covariance(int j, int k) const { return covariance_[j][k]; }
    double varianceMargin() const { return varianceMargin_; }
    bool hasTangent() const { return hasTangent_; }
    // Whether every row's growth factor 1 + r/100 is surely at least
    // `factor` in every year.
    bool factorsAtLeast(double factor) const { return hold_ && rows_.weightsNonNegative && lowestFactor_ >= factor; }
    // Places the tangent plane at the weights; false when the bounds do not
    // hold, weights below 0 or factors near 0 leave it unsafe.
    bool placeTangent(const std::array<double, 6>& point);
    // Weights near those of the largest mean log growth on the weights' box
    // and sum, where the tangent plane bounds the rows most tightly: from
    // `start`, conditional gradient steps, each as long as a Newton step
    // along it. `start` itself where a tangent would be unsafe.
    std::array<double, 6> nearLargestGrowth(const std::array<double, 6>& start) const;

    // Upper bounds on a row's average return: from its L and a lower bound
    // on its variance (0 for none), and from its sum(w g).
    double returnFromMean(double linear, double varianceAtLeast) const;
    double returnFromTangent(double tangentLinear) const;
    // The L at or below which returnFromMean(L, 0) is at most `returnAtMost`.
    double linearCut(double returnAtMost) const;
    // The sum(w g) at or below which returnFromTangent is at most `returnAtMost`.
    double tangentCut(double returnAtMost) const;
    // An upper bound on the average return of every row of the subset, and
    // a lower bound on the variance of every row (0 unless asked for).
    double subsetReturn() const;
    double subsetVariance() const { return subsetVariance_; }
    // Whether every row's ratio, as the search takes it from the singles,
    // is surely below the bar (only when the variance was asked for).
    bool ratioBelowEverywhere(double bar) const;

private:
    void boundSubsetVariance();

    const SearchRows& rows_;
    int years_;
    std::array<const double*, 6> funds_{};
    double scale_ = 1;
    double lowestFactor_ = 0;
    bool hold_ = false;
    std::array<double, 6> means_{};
    std::array<std::array<double, 6>, 6> covariance_{};
    double returnMargin_ = 0;
    double varianceMargin_ = 0;
    double largestFactor_ = 1;
    bool gapBound_ = false;
    bool hasTangent_ = false;
    std::array<double, 6> gradient_{};
    double tangentBase_ = 0;
    double logMargin_ = 0;
    double subsetVariance_ = 0;
    bool hasLeastVariancePoint_ = false;
    std::array<double, 6> leastVariancePoint_{};
};

}  // namespace marivelt
