#include "subset_bounds.hpp"

#include "engine/bound_limits.hpp"
#include "engine/float_limits.hpp"
#include "engine/least_variance.hpp"
#include "engine/row_figures.hpp"
#include "engine/six_order.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace marivelt {
namespace {

using Vector = std::array<double, 6>;
using Matrix = std::array<std::array<double, 6>, 6>;

double dot(const Vector& a, const Vector& b) {
    double sum = 0;
    for (int k = 0; k < 6; ++k) {
        sum += a[k] * b[k];
    }
    return sum;
}

// The corner of the weights between `low` and `high` summing to 1 that
// gives the largest sum(w c): the rest above `low` goes to the largest c first.
Vector largestCorner(const Vector& c, double low, double high) {
    const std::array<int, 6> order = placesByIncreasingValue(c);
    Vector corner{};
    corner.fill(low);
    double left = 1 - 6 * low;
    for (int rank = 5; rank >= 0; --rank) {
        const int k = order[rank];
        const double more = std::min(left, high - low);
        corner[k] += more;
        left -= more;
    }
    return corner;
}

}  // namespace

SubsetBounds::SubsetBounds(const FundStatistics& statistics, const SearchRows& rows,
                           const std::vector<std::vector<double>>& returns, int years, const SixPositions& positions,
                           bool boundVariance)
    : rows_(rows), years_(years) {
    double largestSize = 0;
    double largest = -kInfinity;
    double smallest = kInfinity;
    for (int k = 0; k < 6; ++k) {
        const int f = positions[k];
        funds_[k] = returns[f].data();
        means_[k] = statistics.mean[f];
        largestSize = std::max(largestSize, statistics.largestSize[f]);
        largest = std::max(largest, statistics.largest[f]);
        smallest = std::min(smallest, statistics.smallest[f]);
        for (int j = 0; j < 6; ++j) {
            covariance_[k][j] = statistics.covariance[static_cast<std::size_t>(f) * statistics.count + positions[j]];
        }
    }
    hold_ = largestSize <= kLargestBoundedReturn && rows.size() > 0;
    if (!hold_) {
        return;
    }
    // The rounding of every figure's steps, with room to spare: a few
    // units in the last place of each of some 2 n + 100 operations on
    // values no larger than the largest return.
    const double scale = 1 + largestSize * std::max(1.0, rows.largestSum);
    const double n = years;
    returnMargin_ = 64 * (n + 16) * kEpsilon * (100 + 2 * scale);
    // Besides, a computed variance of up to kNoiseVarianceShare x Q/n (Q/n
    // at most scale^2) counts as 0, so no bound may rely on a variance that small.
    varianceMargin_ = 64 * (n + 32) * kEpsilon * scale * scale + kNoiseVarianceShare * scale * scale;
    // With weights of 0 or more a year's growth factor lies between
    // 1 + (smallest return) (sum of weights) / 100 and the same of the largest.
    gapBound_ = rows.weightsNonNegative;
    largestFactor_ = (1 + std::max(0.0, largest) * rows.largestSum / 100) * (1 + 1e-9);
    lowestFactor_ = (1 + std::min(0.0, smallest) * rows.largestSum / 100) * (1 - 1e-9);
    scale_ = scale;
    if (boundVariance && rows.weightsNonNegative) {
        boundSubsetVariance();
    }
}

void SubsetBounds::boundSubsetVariance() {
    // The least variance on the weights between the smallest and largest
    // of the table, summing to 1; elsewhere the plane at equal weights.
    const double low = rows_.smallestWeight;
    const double high = rows_.largestTopSums[0];
    Vector w{};
    w.fill(1.0 / 6);
    hasLeastVariancePoint_ = low <= 1.0 / 6 && 1.0 / 6 <= high;
    if (hasLeastVariancePoint_) {
        w = leastVarianceWeights(covariance_, low, high);
        leastVariancePoint_ = w;
    }
    // The tangent plane Q(w) + 2 Cw (v - w) = 2 Cw v - Q(w), least over the rows.
    const Vector slope = matrixTimes(covariance_, w);
    Vector gradient{};
    for (int k = 0; k < 6; ++k) {
        gradient[k] = 2 * slope[k];
    }
    subsetVariance_ = rows_.smallestLinear(gradient) - dot(w, slope) - 2 * varianceMargin_;
}

bool SubsetBounds::ratioBelowEverywhere(double bar) const {
    if (!(bar > 0) || !hasLeastVariancePoint_) {
        return false;
    }
    // The singles' rounding moves a ratio by under 3 parts in 10^7.
    const double t = bar * (1 - 1e-6);
    const double low = rows_.smallestWeight;
    const double high = rows_.largestTopSums[0];
    auto gradientAt = [&](const Vector& w, double& h) {
        const Vector slope = matrixTimes(covariance_, w);
        const double deviation = std::sqrt(std::max(0.0, dot(w, slope)));
        h = dot(means_, w) - t * deviation;
        Vector gradient = means_;
        for (int k = 0; k < 6 && deviation > 0; ++k) {
            gradient[k] -= t * slope[k] / deviation;
        }
        return gradient;
    };
    // From the point of least variance, conditional gradient steps towards
    // the largest h, of the usual falling lengths 2 / (step + 2).
    Vector w = leastVariancePoint_;
    constexpr int kSteps = 12;
    for (int step = 0; step < kSteps; ++step) {
        double h = 0;
        const Vector gradient = gradientAt(w, h);
        const Vector corner = largestCorner(gradient, low, high);
        const double length = 2.0 / (step + 2);
        for (int k = 0; k < 6; ++k) {
            w[k] += length * (corner[k] - w[k]);
        }
    }
    // A deviation near 0 gives no usable tangent.
    if (!(dot(w, matrixTimes(covariance_, w)) > 1e6 * varianceMargin_)) {
        return false;
    }
    double h = 0;
    const Vector gradient = gradientAt(w, h);
    double gradientSize = 0;
    for (const double g : gradient) {
        gradientSize += std::fabs(g);
    }
    // Largest over the rows of the plane h(w) + g (v - w), with the row
    // bounds' margins: the return's and the deviation's sqrt(margin).
    const double plane = h - dot(gradient, w) + rows_.largestLinear(gradient);
    const double margin = returnMargin_ + t * std::sqrt(varianceMargin_) + 1e-12 * (std::fabs(h) + gradientSize + 1);
    return plane + margin < 0;
}

bool SubsetBounds::placeTangent(const std::array<double, 6>& point) {
    hasTangent_ = false;
    if (!factorsAtLeast(kLowestTangentFactor)) {
        return false;
    }
    // At the point: the mean log growth F and its gradient
    // g_k = mean over years of (R_k / 100) / (1 + r / 100).
    gradient_ = {};
    double sumOfLogs = 0;
    double sumOfLogSizes = 0;
    for (int y = 0; y < years_; ++y) {
        double r = 0;
        for (int k = 0; k < 6; ++k) {
            r += point[k] * funds_[k][y];
        }
        const double factor = 1 + r / 100;
        if (!(factor > 0)) {
            return false;
        }
        const double logFactor = std::log(factor);
        sumOfLogs += logFactor;
        sumOfLogSizes += std::fabs(logFactor);
        for (int k = 0; k < 6; ++k) {
            gradient_[k] += funds_[k][y] / 100 / factor;
        }
    }
    double gradientSize = 0;
    tangentBase_ = sumOfLogs / years_;
    for (int k = 0; k < 6; ++k) {
        gradient_[k] /= years_;
        tangentBase_ -= gradient_[k] * point[k];
        gradientSize += std::fabs(gradient_[k]);
    }
    // Besides the rounding of the sums above, the logarithms of the exact
    // figures' factors differ from those of exact factors by their
    // rounding over the smallest factor.
    const double n = years_;
    const double sizes = 1 + sumOfLogSizes / n + 2 * gradientSize + std::fabs(tangentBase_);
    logMargin_ = 64 * (n + 16) * kEpsilon * (sizes + (1 + scale_ / 100) / lowestFactor_);
    hasTangent_ = true;
    return true;
}

std::array<double, 6> SubsetBounds::nearLargestGrowth(const std::array<double, 6>& start) const {
    Vector w = start;
    if (!factorsAtLeast(kLowestTangentFactor)) {
        return w;
    }
    const double low = rows_.smallestWeight;
    const double high = rows_.largestTopSums[0];
    constexpr int kSteps = 16;
    // Each year's 100 + r at w, kept for the step's second pass.
    std::vector<double> hundredPlus(static_cast<std::size_t>(years_));
    for (int step = 0; step < kSteps; ++step) {
        // F(w) = sum of log(1 + r/100) over the years (n times the mean,
        // which takes the same steps): its gradient g, g_k = sum of
        // R_k / (100 + r), then along the direction d to the best corner
        // its slope g d and the size of its curvature, the sum of
        // (d R / (100 + r))^2.
        Vector gradient{};
        for (int y = 0; y < years_; ++y) {
            double r = 0;
            for (int k = 0; k < 6; ++k) {
                r += w[k] * funds_[k][y];
            }
            hundredPlus[y] = 100 + r;
            const double share = 1 / hundredPlus[y];
            for (int k = 0; k < 6; ++k) {
                gradient[k] += funds_[k][y] * share;
            }
        }
        Vector direction = largestCorner(gradient, low, high);
        for (int k = 0; k < 6; ++k) {
            direction[k] -= w[k];
        }
        const double slope = dot(gradient, direction);
        double curve = 0;
        for (int y = 0; y < years_; ++y) {
            double change = 0;
            for (int k = 0; k < 6; ++k) {
                change += direction[k] * funds_[k][y];
            }
            const double relative = change / hundredPlus[y];
            curve += relative * relative;
        }
        if (!(slope > 0) || !(curve > 0)) {
            break;
        }
        const double length = std::min(1.0, slope / curve);
        for (int k = 0; k < 6; ++k) {
            w[k] += length * direction[k];
        }
    }
    return w;
}

double SubsetBounds::returnFromMean(double linear, double varianceAtLeast) const {
    double bound = linear + returnMargin_;
    if (gapBound_ && varianceAtLeast > 0) {
        bound -= varianceAtLeast / (200 * largestFactor_);
    }
    return years_ > 1 ? std::max(bound, -100.0) : bound;
}

double SubsetBounds::returnFromTangent(double tangentLinear) const {
    return 100 * std::expm1(tangentBase_ + tangentLinear + logMargin_) + returnMargin_;
}

double SubsetBounds::linearCut(double returnAtMost) const {
    if (years_ > 1 && !(returnAtMost >= -100)) {
        return -kInfinity;
    }
    return returnAtMost - returnMargin_ - 4 * kEpsilon * (std::fabs(returnAtMost) + returnMargin_);
}

double SubsetBounds::tangentCut(double returnAtMost) const {
    const double growth = (returnAtMost - returnMargin_) / 100;
    if (!(growth > -1)) {
        return -kInfinity;
    }
    const double logGrowth = std::log1p(growth);
    return logGrowth - tangentBase_ - logMargin_ - 4 * kEpsilon * (std::fabs(logGrowth) + std::fabs(tangentBase_) + 1);
}

double SubsetBounds::subsetReturn() const {
    const double fromMean = returnFromMean(rows_.largestLinear(means_), 0);
    return hasTangent_ ? std::min(fromMean, returnFromTangent(rows_.largestLinear(gradient_))) : fromMean;
}

}  // namespace marivelt
