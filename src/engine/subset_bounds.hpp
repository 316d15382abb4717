#pragma once

#include "allocation_layout.hpp"
#include "best_six_ranking.hpp"

#include <array>
#include <vector>

namespace marivelt {

// The nearest singles to x: at or above, at or below, and strictly above
// or below. Rounding a double to a single is monotonic, so a value known
// to lie below x rounds to at most floatAtOrAbove(x).
float floatAtOrAbove(double x);
float floatAtOrBelow(double x);
double floatAbove(double x);
double floatBelow(double x);

// The funds' means, extremes, growth and covariances over the window.
struct FundStatistics {
    int count = 0;
    std::vector<double> mean;
    std::vector<double> largestSize;  // max |R|
    std::vector<double> largest;      // max R
    std::vector<double> smallest;     // min R
    std::vector<double> growth;       // mean of log(1 + R/100); -infinity after a year losing everything
    std::vector<double> covariance;   // count x count, population, from centred returns

    FundStatistics(const std::vector<std::vector<double>>& returns, int years);

    double deviation(int f) const;
};

// The rows a search may rank (those within the weight limit), laid out as
// prefix trees, with what bounds a linear form sum(w c) over them:
// largestTopSums[k - 1] is the largest sum of the k largest weights of a
// row, and the sums of all six lie between smallestSum and largestSum.
struct SearchRows {
    std::vector<int> tableRow;  // layout row -> allocation row
    std::vector<std::array<float, 6>> weights;
    AllocationLayout layout;
    std::array<double, 5> largestTopSums{};
    double smallestSum;
    double largestSum;
    double smallestWeight;
    bool weightsNonNegative = true;
    std::array<int, 6> heaviestRow{};  // the first row of the largest weight in each column

    SearchRows(const std::vector<std::array<float, 6>>& allocations, const BestSixLimits& limits);

    // The largest sum(w c) of any row: with c sorted descending, by parts
    // sum over k of (ck - ck+1) (weight on the k best) + c6 (sum of weights).
    double largestLinear(std::array<double, 6> c) const;
    double smallestLinear(std::array<double, 6> c) const;

    // The weights with the largest weight of any row on column k and the
    // rest of the largest sum shared equally by the others.
    std::array<double, 6> cornerOn(int k) const;
};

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
//   point; at a point near its least on the weights' box and sum, found by
//   a few conditional gradient steps, the plane's least over the rows is
//   near the least variance of any row.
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
    // Places the tangent plane at the weights; false when the bounds do not
    // hold, weights below 0 or factors near 0 leave it unsafe.
    bool placeTangent(const std::array<double, 6>& point);

    // From a row's L and a lower bound on its variance (0 for none).
    double returnFromMean(double linear, double varianceAtLeast) const;
    // From a row's sum(w g).
    double returnFromTangent(double tangentLinear) const;
    // The L at or below which returnFromMean(L, 0) is at most `returnAtMost`.
    double linearCut(double returnAtMost) const;
    // The sum(w g) at or below which returnFromTangent is at most `returnAtMost`.
    double tangentCut(double returnAtMost) const;
    // At least the average return of every row of the subset.
    double subsetReturn() const;
    // At most the variance of every row of the subset (0 unless asked for).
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
