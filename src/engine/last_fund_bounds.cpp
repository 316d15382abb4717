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

// The fund's covariances with the prefix and what the bounds take of them,
// computed: b, max |b|, beta = h'b, M b, gamma = b'Mb, sum |M b| (with room
// for its rounding), b'M m_P and the sum of its terms' sizes.
struct LastFund {
    std::array<double, 5> b{};
    double v = 0;
    double bSize = 0;
    double beta = 0;
    std::array<double, 5> mb{};
    double gamma = 0;
    double mbSize = 0;
    double explainedMean = 0;
    double explainedSize = 0;
};

inline LastFund lastFund(const LastFundBounds::PrefixTerms& terms, const std::array<double, 5>& b, double v) {
    LastFund fund;
    fund.b = b;
    fund.v = v;
    for (int i = 0; i < 5; ++i) {
        fund.bSize = std::max(fund.bSize, std::fabs(b[i]));
    }
    for (int i = 0; i < 5; ++i) {
        fund.beta += terms.h[i] * b[i];
        double mb = 0;
        for (int j = 0; j < 5; ++j) {
            mb += terms.inverse[i][j] * b[j];
        }
        fund.mb[i] = mb;
        fund.gamma += b[i] * mb;
        fund.mbSize += std::fabs(mb);
        fund.explainedMean += b[i] * terms.inverseMeans[i];
        fund.explainedSize += std::fabs(b[i] * terms.inverseMeans[i]);
    }
    fund.mbSize += kSumRounding * terms.inverseSize * fund.bSize;
    return fund;
}

// The bound on the least variance of the subset's rows; -infinity for none.
inline double leastVariance(const LastFundBounds::PrefixTerms& terms, const LastFund& fund) {
    const double beta = fund.beta;
    const double gamma = fund.gamma;
    const double v = fund.v;
    const double bSize = fund.bSize;
    const double betaError = kSumRounding * terms.hSize * bSize;
    const double gammaError = kSumRounding * terms.inverseSize * bSize * bSize;
    // The point x0: g's least over [lo, hi], where g'(t) = 0 at
    // t = -(beta - 1) / ((beta - 1)^2 + alpha (v - gamma)).
    const double slope = beta - 1;
    const double curvature = slope * slope + terms.alpha * std::max(0.0, v - gamma);
    const double t = std::min(terms.high, std::max(terms.low, curvature > 0 ? -slope / curvature : terms.low));
    const double mu = (1 + t * slope) * terms.inverseOfAlpha;
    const double ySize = std::fabs(mu) * terms.hSize + t * fund.mbSize;
    const double size = ySize + t;

    // |d|, s_f and Q(x0) from above less and more than their errors.
    const double d = std::fabs(mu) * terms.hResidual + t * terms.residual * bSize;
    const double sf = mu * beta - t * gamma + t * v;
    const double sfError = std::fabs(mu) * betaError + t * gammaError +
                           kSumRounding * (std::fabs(mu * beta) + t * std::fabs(gamma) + t * std::fabs(v));
    const double q0 = mu * mu * terms.alpha - t * t * gamma + t * t * v;
    const double q0Error = mu * mu * kSumRounding * terms.hSize +
                           std::fabs(mu) * t * kSumRounding * terms.inverseSize * bSize + t * t * gammaError +
                           ySize * d +
                           kSumRounding * (mu * mu * std::fabs(terms.alpha) + t * t * (std::fabs(gamma) + std::fabs(v)));
    const double scale = std::max(1.0, size);
    const double fixed = q0 + q0Error + 2 * terms.margin * scale * scale;

    // The plane's least over the corners of the row's sum and weight on f.
    const double prefixSlope = 2 * (mu - d);
    const double fundSlope = 2 * (sf - sfError);
    const auto at = [&](double sum, double x) { return prefixSlope * (sum - x) + fundSlope * x; };
    const double least = std::min(std::min(at(terms.smallestSum, terms.low), at(terms.smallestSum, terms.high)),
                                  std::min(at(terms.largestSum, terms.low), at(terms.largestSum, terms.high)));
    const double sizes = std::fabs(prefixSlope) * (terms.largestSum + terms.high) + 2 * (std::fabs(sf) + sfError) * terms.high;
    const double bound = least - fixed - kSumRounding * (sizes + std::fabs(fixed));
    return size <= LastFundBounds::kLargestPointSize ? bound : -kInfinity;
}

// 1 when every row's mean less t deviations is below -margin, else 0;
// `meanOfFund` the fund's mean and `least` the bound above.
inline double ratioBelowAll(const LastFundBounds::PrefixTerms& terms, const LastFund& fund, double meanOfFund, double least,
                       double t, double margin) {
    const double v = fund.v;
    const double gamma = fund.gamma;
    const double bSize = fund.bSize;
    // z = C^-1 m through the prefix: z_f = (m_f - b'M m_P) / (v - gamma),
    // z_P = M m_P - M b z_f, as computed.
    const double leftOver = v - gamma;
    const bool invertible = leftOver > kSmallestPivotShare * std::max(v, terms.inverseOfAlpha);
    const double zf = (meanOfFund - fund.explainedMean) / (invertible ? leftOver : 1.0);
    const double zfSize = std::fabs(zf);
    double zSize = zfSize;
    double zm = zf * meanOfFund;
    double zmSize = std::fabs(zm);
    for (int i = 0; i < 5; ++i) {
        const double z = terms.inverseMeans[i] - fund.mb[i] * zf;
        zSize += std::fabs(z);
        zm += z * terms.means[i];
        zmSize += std::fabs(z * terms.means[i]);
    }
    // The residual r = m - C z without C z: on the prefix, with M m_P and
    // M b off their exact products by at most their rounding e_q and e_p,
    // r_P = -(A M - I)(m_P - b z_f) - A (e_q - e_p z_f); on f, r_f is
    // m_f - b'M m_P - z_f (v - b'M b) as computed, which z_f makes near 0.
    const double gammaError = kSumRounding * terms.inverseSize * bSize * bSize;
    const double mbError = kSumRounding * terms.inverseSize * bSize;
    const double prefixResidual = terms.residual * (terms.meanSize + bSize * zfSize) +
                                  terms.largestRowSum * (terms.inverseMeansError + mbError * zfSize);
    const double fundResidual =
        std::fabs(meanOfFund - fund.explainedMean - zf * leftOver) +
        kSumRounding * (std::fabs(meanOfFund) + fund.explainedSize + zfSize * (std::fabs(v) + std::fabs(gamma)) +
                        zfSize * bSize * fund.mbSize) +
        zfSize * gammaError;
    const double residual = std::max(prefixResidual, fundResidual);
    // z'Cz = z'm - z'r, at most z'm + sum|z| |r|.
    const double zcz = zm + kSumRounding * zmSize + zSize * residual;
    const double meanPerDeviation = std::sqrt(std::max(0.0, zcz + terms.margin * zSize * zSize)) * (1 + kSumRounding);
    const double rest = (residual + terms.margin * zSize) * terms.largestSum + margin;
    const double lead = (t - meanPerDeviation) * std::sqrt(std::max(0.0, least));
    // Each condition 1 or 0 and their product, without branches, so that
    // a pass takes two funds at a time.
    const auto one = [](bool holds) { return holds ? 1.0 : 0.0; };
    return one(invertible) * one(meanPerDeviation < t) * one(least > 0) *
           one(lead - rest > kSumRounding * (lead + rest));
}

}  // namespace

LastFundBounds::LastFundBounds(const FundStatistics& statistics, const SearchRows& rows, double varianceMargin)
    : statistics_(statistics),
      hold_(rows.size() > 0 && rows.weightsNonNegative),
      variances_(statistics.count),
      settles_(statistics.count) {
    for (int f = 0; f < statistics.count; ++f) {
        variances_[f] = statistics.covariance[static_cast<std::size_t>(f) * statistics.count + f];
    }
    terms_.low = rows.smallestWeight;
    terms_.high = rows.largestTopSums[0];
    terms_.smallestSum = rows.smallestSum;
    terms_.largestSum = rows.largestSum;
    terms_.margin = varianceMargin;
}

bool LastFundBounds::takePrefix(const SixPositions& positions) {
    if (prefixTaken_ && std::equal(prefix_.begin(), prefix_.end(), positions.begin())) {
        return prefixHolds_;
    }
    prefixTaken_ = true;
    std::copy(positions.begin(), positions.begin() + 5, prefix_.begin());
    const int n = statistics_.count;
    std::array<std::array<double, 5>, 5> a{};
    PrefixTerms& terms = terms_;
    double largest = 0;
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            a[i][j] = statistics_.covariance[static_cast<std::size_t>(prefix_[i]) * n + prefix_[j]];
        }
        largest = std::max(largest, a[i][i]);
        terms.means[i] = statistics_.mean[prefix_[i]];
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
    terms.inverseSize = 0;
    for (int i = 0; i < 5; ++i) {
        for (int j = i; j < 5; ++j) {
            double sum = 0;
            for (int k = j; k < 5; ++k) {
                sum += lowerInverse[k][i] * lowerInverse[k][j];
            }
            terms.inverse[i][j] = sum;
            terms.inverse[j][i] = sum;
            terms.inverseSize += (i == j ? 1 : 2) * std::fabs(sum);
        }
    }
    terms.alpha = 0;
    terms.hSize = 0;
    for (int i = 0; i < 5; ++i) {
        terms.h[i] = 0;
        for (int j = 0; j < 5; ++j) {
            terms.h[i] += terms.inverse[i][j];
        }
        terms.alpha += terms.h[i];
        terms.hSize += std::fabs(terms.h[i]);
    }
    // rho and rho_h: the computed residuals' row sums, and the rounding of
    // each entry, a sum of five products, bounded by the sum of their sizes.
    terms.residual = 0;
    terms.hResidual = 0;
    for (int i = 0; i < 5; ++i) {
        double row = 0;
        for (int j = 0; j < 5; ++j) {
            double entry = i == j ? -1.0 : 0.0;
            double sizes = 1;
            for (int k = 0; k < 5; ++k) {
                entry += a[i][k] * terms.inverse[k][j];
                sizes += std::fabs(a[i][k] * terms.inverse[k][j]);
            }
            row += std::fabs(entry) + kSumRounding * sizes;
        }
        terms.residual = std::max(terms.residual, row);
        double entry = -1;
        double sizes = 1;
        for (int k = 0; k < 5; ++k) {
            entry += a[i][k] * terms.h[k];
            sizes += std::fabs(a[i][k] * terms.h[k]);
        }
        terms.hResidual = std::max(terms.hResidual, std::fabs(entry) + kSumRounding * sizes);
    }
    // M m_P, and the sizes that bound the rounding of z's residual.
    terms.largestRowSum = 0;
    terms.meanSize = 0;
    terms.inverseMeansError = 0;
    for (int i = 0; i < 5; ++i) {
        terms.inverseMeans[i] = 0;
        double sizes = 0;
        double rowSum = 0;
        for (int j = 0; j < 5; ++j) {
            terms.inverseMeans[i] += terms.inverse[i][j] * terms.means[j];
            sizes += std::fabs(terms.inverse[i][j] * terms.means[j]);
            rowSum += std::fabs(a[i][j]);
        }
        terms.inverseMeansError = std::max(terms.inverseMeansError, kSumRounding * sizes);
        terms.largestRowSum = std::max(terms.largestRowSum, rowSum);
        terms.meanSize = std::max(terms.meanSize, std::fabs(terms.means[i]));
    }
    terms.inverseOfAlpha = 1 / terms.alpha;
    prefixHolds_ = terms.alpha > 0 && std::isfinite(terms.residual + terms.hResidual);
    return prefixHolds_;
}

template <bool Ratio>
void LastFundBounds::boundLastFunds(int from, int to, const LastFundCuts& cuts) {
    const PrefixTerms terms = terms_;
    const double* const r0 = prefixRows_[0];
    const double* const r1 = prefixRows_[1];
    const double* const r2 = prefixRows_[2];
    const double* const r3 = prefixRows_[3];
    const double* const r4 = prefixRows_[4];
    const double* const variances = variances_.data();
    const double* const means = statistics_.mean.data();
    double* const settles = settles_.data();
    const double varianceAbove = cuts.varianceAbove;
    for (int f = from; f < to; ++f) {
        const LastFund fund = lastFund(terms, {r0[f], r1[f], r2[f], r3[f], r4[f]}, variances[f]);
        const double least = leastVariance(terms, fund);
        double settled = least > varianceAbove ? 1.0 : 0.0;
        if constexpr (Ratio) {
            settled = std::max(settled, ratioBelowAll(terms, fund, means[f], least, cuts.t, cuts.margin));
        }
        settles[f] = settled;
    }
}

bool LastFundBounds::settlesOne(const SixPositions& positions, const LastFundCuts& cuts) {
    if (!(hold_ && takePrefix(positions))) {
        return false;
    }
    const int f = positions[5];
    if (cuts.t > 0) {
        boundLastFunds<true>(f, f + 1, cuts);
    } else {
        boundLastFunds<false>(f, f + 1, cuts);
    }
    return settles_[f] != 0;
}

bool LastFundBounds::varianceAbove(const SixPositions& positions, double varianceAbove) {
    return settlesOne(positions, {varianceAbove, 0, 0});
}

bool LastFundBounds::ratioBelow(const SixPositions& positions, double t, double margin) {
    return settlesOne(positions, {kInfinity, t, margin});
}

void LastFundBounds::settle(const SixPositions& prefix, const LastFundCuts& cuts, std::vector<char>& settled) {
    const int from = prefix[4] + 1;
    const int funds = statistics_.count;
    const bool holds = hold_ && takePrefix(prefix);
    if (holds && cuts.t > 0) {
        boundLastFunds<true>(from, funds, cuts);
    } else if (holds) {
        boundLastFunds<false>(from, funds, cuts);
    }
    for (int f = from; f < funds; ++f) {
        settled[f] = holds && settles_[f] != 0 ? 1 : 0;
    }
}

}  // namespace marivelt
