#include "last_fund_bounds.hpp"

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

LastFundBounds::LastFundBounds(const FundStatistics& statistics, const SearchRows& rows, double varianceMargin)
    : statistics_(statistics),
      rows_(rows),
      margin_(varianceMargin),
      hold_(rows.size() > 0 && rows.weightsNonNegative),
      low_(rows.smallestWeight),
      high_(rows.largestTopSums[0]) {}

bool LastFundBounds::takePrefix(const SixPositions& positions) {
    if (prefixTaken_ && std::equal(prefix_.begin(), prefix_.end(), positions.begin())) {
        return prefixHolds_;
    }
    prefixTaken_ = true;
    std::copy(positions.begin(), positions.begin() + 5, prefix_.begin());
    const int n = statistics_.count;
    auto& a = covariance_;
    double largest = 0;
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            a[i][j] = statistics_.covariance[static_cast<std::size_t>(prefix_[i]) * n + prefix_[j]];
        }
        largest = std::max(largest, a[i][i]);
        means_[i] = statistics_.mean[prefix_[i]];
        prefixRows_[i] = &statistics_.covariance[static_cast<std::size_t>(prefix_[i]) * n];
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
        return false;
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
    // M m_P, and the sizes that bound the rounding of z's residual.
    largestRowSum_ = 0;
    meanSize_ = 0;
    inverseMeansError_ = 0;
    for (int i = 0; i < 5; ++i) {
        inverseMeans_[i] = 0;
        double sizes = 0;
        double rowSum = 0;
        for (int j = 0; j < 5; ++j) {
            inverseMeans_[i] += inverse_[i][j] * means_[j];
            sizes += std::fabs(inverse_[i][j] * means_[j]);
            rowSum += std::fabs(a[i][j]);
        }
        inverseMeansError_ = std::max(inverseMeansError_, kSumRounding * sizes);
        largestRowSum_ = std::max(largestRowSum_, rowSum);
        meanSize_ = std::max(meanSize_, std::fabs(means_[i]));
    }
    inverseOfAlpha_ = 1 / alpha_;
    prefixHolds_ = alpha_ > 0 && std::isfinite(residual_ + hResidual_);
    return prefixHolds_;
}

LastFundBounds::LastFund LastFundBounds::lastFund(int f) const {
    LastFund fund;
    for (int i = 0; i < 5; ++i) {
        fund.b[i] = prefixRows_[i][f];
        fund.bSize = std::max(fund.bSize, std::fabs(fund.b[i]));
    }
    fund.v = statistics_.covariance[static_cast<std::size_t>(f) * statistics_.count + f];
    for (int i = 0; i < 5; ++i) {
        fund.beta += h_[i] * fund.b[i];
        double mb = 0;
        for (int j = 0; j < 5; ++j) {
            mb += inverse_[i][j] * fund.b[j];
        }
        fund.mb[i] = mb;
        fund.gamma += fund.b[i] * mb;
        fund.mbSize += std::fabs(mb);
    }
    fund.mbSize += kSumRounding * inverseSize_ * fund.bSize;
    fund.betaError = kSumRounding * hSize_ * fund.bSize;
    fund.gammaError = kSumRounding * inverseSize_ * fund.bSize * fund.bSize;
    return fund;
}

double LastFundBounds::leastVariance(const LastFund& fund) const {
    const double beta = fund.beta;
    const double gamma = fund.gamma;
    const double v = fund.v;
    // The point x0: g's least over [lo, hi], where g'(t) = 0 at
    // t = -(beta - 1) / ((beta - 1)^2 + alpha (v - gamma)).
    const double slope = beta - 1;
    const double curvature = slope * slope + alpha_ * std::max(0.0, v - gamma);
    const double t = std::clamp(curvature > 0 ? -slope / curvature : low_, low_, high_);
    const double mu = (1 + t * slope) / alpha_;
    const double ySize = std::fabs(mu) * hSize_ + t * fund.mbSize;
    const double size = ySize + t;
    if (!(size <= kLargestPointSize)) {
        return -kInfinity;
    }

    // |d|, s_f and Q(x0) from above less and more than their errors.
    const double d = std::fabs(mu) * hResidual_ + t * residual_ * fund.bSize;
    const double sf = mu * beta - t * gamma + t * v;
    const double sfError = std::fabs(mu) * fund.betaError + t * fund.gammaError +
                           kSumRounding * (std::fabs(mu * beta) + t * std::fabs(gamma) + t * std::fabs(v));
    const double q0 = mu * mu * alpha_ - t * t * gamma + t * t * v;
    const double q0Error = mu * mu * kSumRounding * hSize_ +
                           std::fabs(mu) * t * kSumRounding * inverseSize_ * fund.bSize + t * t * fund.gammaError +
                           ySize * d +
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
    return least - fixed - kSumRounding * (sizes + std::fabs(fixed));
}

bool LastFundBounds::varianceAbove(const SixPositions& positions, double varianceAbove) {
    return hold_ && takePrefix(positions) && settles(positions[5], {varianceAbove, 0, 0});
}

bool LastFundBounds::ratioBelow(const SixPositions& positions, double t, double margin) {
    return hold_ && takePrefix(positions) && settles(positions[5], {kInfinity, t, margin});
}

void LastFundBounds::settle(const SixPositions& prefix, const LastFundCuts& cuts, std::vector<char>& settled) {
    const bool holds = hold_ && takePrefix(prefix);
    for (int f = prefix[4] + 1; f < statistics_.count; ++f) {
        settled[f] = holds && settles(f, cuts) ? 1 : 0;
    }
}

bool LastFundBounds::settles(int f, const LastFundCuts& cuts) const {
    const LastFund fund = lastFund(f);
    if (cuts.varianceAbove < kInfinity && leastVariance(fund) > cuts.varianceAbove) {
        return true;
    }
    return cuts.t > 0 && ratioBelow(f, fund, cuts.t, cuts.margin);
}

bool LastFundBounds::ratioBelow(int f, const LastFund& fund, double t, double margin) const {
    // z = C^-1 m through the prefix: z_f = (m_f - b'M m_P) / (v - gamma),
    // z_P = M m_P - M b z_f, as computed.
    const double leftOver = fund.v - fund.gamma;
    if (!(leftOver > kSmallestPivotShare * std::max(fund.v, inverseOfAlpha_))) {
        return false;
    }
    const double meanOfFund = statistics_.mean[f];
    double explainedMean = 0;
    double explainedSize = 0;
    for (int i = 0; i < 5; ++i) {
        explainedMean += fund.b[i] * inverseMeans_[i];
        explainedSize += std::fabs(fund.b[i] * inverseMeans_[i]);
    }
    std::array<double, 6> z{};
    z[5] = (meanOfFund - explainedMean) / leftOver;
    const double zf = std::fabs(z[5]);
    double zSize = zf;
    double zm = z[5] * meanOfFund;
    double zmSize = std::fabs(zm);
    for (int i = 0; i < 5; ++i) {
        z[i] = inverseMeans_[i] - fund.mb[i] * z[5];
        zSize += std::fabs(z[i]);
        zm += z[i] * means_[i];
        zmSize += std::fabs(z[i] * means_[i]);
    }
    // The residual r = m - C z without C z: on the prefix, with M m_P and
    // M b off their exact products by at most their rounding e_q and e_p,
    // r_P = -(A M - I)(m_P - b z_f) - A (e_q - e_p z_f); on f, r_f is
    // m_f - b'M m_P - z_f (v - b'M b) as computed, which z_f makes near 0.
    const double mbError = kSumRounding * inverseSize_ * fund.bSize;
    const double prefixResidual =
        residual_ * (meanSize_ + fund.bSize * zf) + largestRowSum_ * (inverseMeansError_ + mbError * zf);
    const double fundResidual =
        std::fabs(meanOfFund - explainedMean - z[5] * leftOver) +
        kSumRounding * (std::fabs(meanOfFund) + explainedSize + zf * (std::fabs(fund.v) + std::fabs(fund.gamma)) +
                        zf * fund.bSize * fund.mbSize) +
        zf * fund.gammaError;
    const double residual = std::max(prefixResidual, fundResidual);
    // z'Cz = z'm - z'r, at most z'm + sum|z| |r|.
    const double zcz = zm + kSumRounding * zmSize + zSize * residual;
    const double meanPerDeviation = std::sqrt(std::max(0.0, zcz + margin_ * zSize * zSize)) * (1 + kSumRounding);
    if (!(meanPerDeviation < t)) {
        return false;
    }
    const double least = leastVariance(fund);
    if (!(least > 0)) {
        return false;
    }
    const double rest = (residual + margin_ * zSize) * rows_.largestSum + margin;
    const double lead = (t - meanPerDeviation) * std::sqrt(least);
    return lead - rest > kSumRounding * (lead + rest);
}

}  // namespace marivelt
