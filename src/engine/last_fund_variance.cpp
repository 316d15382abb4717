#include "last_fund_variance.hpp"

#include "engine/float_limits.hpp"

#include <algorithm>
#include <cmath>

namespace marivelt {
namespace {

// A pivot of the prefix's factor below this share of its largest variance
// counts as singular.
constexpr double kSmallestPivotShare = 1e-12;
// A sum of at most a dozen products is off by at most a dozen units in the
// last place of the sum of their sizes; this allows for far more.
constexpr double kSumRounding = 64 * kEpsilon;

}  // namespace

LastFundVariance::LastFundVariance(const FundStatistics& statistics, const SearchRows& rows, double varianceMargin)
    : statistics_(statistics),
      rows_(rows),
      margin_(varianceMargin),
      hold_(rows.size() > 0 && rows.weightsNonNegative),
      low_(rows.smallestWeight),
      high_(rows.largestTopSums[0]) {}

void LastFundVariance::takePrefix(const SixPositions& positions) {
    prefixTaken_ = true;
    std::copy(positions.begin(), positions.begin() + 5, prefix_.begin());
    const int n = statistics_.count;
    std::array<std::array<double, 5>, 5> a{};
    double largest = 0;
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            a[i][j] = statistics_.covariance[static_cast<std::size_t>(prefix_[i]) * n + prefix_[j]];
        }
        largest = std::max(largest, a[i][i]);
    }
    prefixHolds_ = largest > 0 && std::isfinite(largest);
    // A = L L', then L^-1 column by column and M = L^-T L^-1 (symmetric by construction).
    std::array<std::array<double, 5>, 5> factor{};
    for (int i = 0; i < 5 && prefixHolds_; ++i) {
        for (int j = 0; j <= i; ++j) {
            double sum = a[i][j];
            for (int k = 0; k < j; ++k) {
                sum -= factor[i][k] * factor[j][k];
            }
            if (i == j) {
                prefixHolds_ = sum > kSmallestPivotShare * largest;
                factor[i][i] = std::sqrt(sum);
            } else {
                factor[i][j] = sum / factor[j][j];
            }
        }
    }
    if (!prefixHolds_) {
        return;
    }
    std::array<std::array<double, 5>, 5> lowerInverse{};
    for (int j = 0; j < 5; ++j) {
        lowerInverse[j][j] = 1 / factor[j][j];
        for (int i = j + 1; i < 5; ++i) {
            double sum = 0;
            for (int k = j; k < i; ++k) {
                sum -= factor[i][k] * lowerInverse[k][j];
            }
            lowerInverse[i][j] = sum / factor[i][i];
        }
    }
    inverseSize_ = 0;
    for (int i = 0; i < 5; ++i) {
        for (int j = i; j < 5; ++j) {
            double sum = 0;
            for (int k = j; k < 5; ++k) {
                sum += lowerInverse[k][i] * lowerInverse[k][j];
            }
            inverse_[i][j] = sum;
            inverse_[j][i] = sum;
            inverseSize_ += (i == j ? 1 : 2) * std::fabs(sum);
        }
    }
    alpha_ = 0;
    hSize_ = 0;
    for (int i = 0; i < 5; ++i) {
        h_[i] = 0;
        for (int j = 0; j < 5; ++j) {
            h_[i] += inverse_[i][j];
        }
        alpha_ += h_[i];
        hSize_ += std::fabs(h_[i]);
    }
    // rho and rho_h: the computed residuals' row sums, and the rounding of
    // each entry, a sum of five products, bounded by the sum of their sizes.
    residual_ = 0;
    hResidual_ = 0;
    for (int i = 0; i < 5; ++i) {
        double row = 0;
        for (int j = 0; j < 5; ++j) {
            double entry = i == j ? -1.0 : 0.0;
            double sizes = 1;
            for (int k = 0; k < 5; ++k) {
                entry += a[i][k] * inverse_[k][j];
                sizes += std::fabs(a[i][k] * inverse_[k][j]);
            }
            row += std::fabs(entry) + kSumRounding * sizes;
        }
        residual_ = std::max(residual_, row);
        double entry = -1;
        double sizes = 1;
        for (int k = 0; k < 5; ++k) {
            entry += a[i][k] * h_[k];
            sizes += std::fabs(a[i][k] * h_[k]);
        }
        hResidual_ = std::max(hResidual_, std::fabs(entry) + kSumRounding * sizes);
    }
    prefixHolds_ = alpha_ > 0 && std::isfinite(residual_ + hResidual_);
}

bool LastFundVariance::above(const SixPositions& positions, double varianceAbove) {
    if (!hold_) {
        return false;
    }
    if (!prefixTaken_ || !std::equal(prefix_.begin(), prefix_.end(), positions.begin())) {
        takePrefix(positions);
    }
    if (!prefixHolds_) {
        return false;
    }
    const double* column = &statistics_.covariance[static_cast<std::size_t>(positions[5]) * statistics_.count];
    std::array<double, 5> b{};
    double bSize = 0;
    for (int i = 0; i < 5; ++i) {
        b[i] = column[prefix_[i]];
        bSize = std::max(bSize, std::fabs(b[i]));
    }
    const double v = column[positions[5]];
    // beta = h'b and gamma = b'Mb as computed, and the bounds on their rounding.
    double beta = 0;
    double gamma = 0;
    double mbSize = 0;  // sum |Mb|, with room for its rounding
    for (int i = 0; i < 5; ++i) {
        beta += h_[i] * b[i];
        double mb = 0;
        for (int j = 0; j < 5; ++j) {
            mb += inverse_[i][j] * b[j];
        }
        gamma += b[i] * mb;
        mbSize += std::fabs(mb);
    }
    mbSize += kSumRounding * inverseSize_ * bSize;
    const double betaError = kSumRounding * hSize_ * bSize;
    const double gammaError = kSumRounding * inverseSize_ * bSize * bSize;

    // The point x0: g's least over [lo, hi], where g'(t) = 0 at
    // t = -(beta - 1) / ((beta - 1)^2 + alpha (v - gamma)).
    const double slope = beta - 1;
    const double curvature = slope * slope + alpha_ * std::max(0.0, v - gamma);
    const double t = std::clamp(curvature > 0 ? -slope / curvature : low_, low_, high_);
    const double mu = (1 + t * slope) / alpha_;
    const double ySize = std::fabs(mu) * hSize_ + t * mbSize;
    const double size = ySize + t;
    if (!(size <= kLargestPointSize)) {
        return false;
    }

    // |d|, s_f and Q(x0) from above less and more than their errors.
    const double d = std::fabs(mu) * hResidual_ + t * residual_ * bSize;
    const double sf = mu * beta - t * gamma + t * v;
    const double sfError = std::fabs(mu) * betaError + t * gammaError +
                           kSumRounding * (std::fabs(mu * beta) + t * std::fabs(gamma) + t * std::fabs(v));
    const double q0 = mu * mu * alpha_ - t * t * gamma + t * t * v;
    const double q0Error = mu * mu * kSumRounding * hSize_ + std::fabs(mu) * t * kSumRounding * inverseSize_ * bSize +
                           t * t * gammaError + ySize * d +
                           kSumRounding * (mu * mu * std::fabs(alpha_) + t * t * (std::fabs(gamma) + std::fabs(v)));
    const double scale = std::max(1.0, size);
    const double fixed = q0 + q0Error + 2 * margin_ * scale * scale;

    // The plane's least over the corners of the row's sum and weight on f.
    double least = kInfinity;
    double sizes = 0;
    for (const double sum : {rows_.smallestSum, rows_.largestSum}) {
        for (const double x : {low_, high_}) {
            const double value = 2 * (mu - d) * (sum - x) + 2 * (sf - sfError) * x;
            least = std::min(least, value);
            sizes = std::max(sizes, 2 * std::fabs(mu - d) * (sum + x) + 2 * (std::fabs(sf) + sfError) * x);
        }
    }
    return least - fixed - kSumRounding * (sizes + std::fabs(fixed)) > varianceAbove;
}

}  // namespace marivelt
