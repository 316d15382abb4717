/*
 * Computes each fund's statistics from its yearly percent returns over the first `years` entries.
 * A first pass per fund gives the mean, the extremes and the mean log growth. A second pass over
 * fund pairs gives the population covariance, stored as a full symmetric count × count matrix.
 */
#include "fund_statistics.hpp"

#include "engine/float_limits.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace marivelt {

FundStatistics::FundStatistics(const std::vector<std::vector<double>>& returns, int years)
    : count(static_cast<int>(returns.size())),
      mean(count),
      largestSize(count),
      largest(count, -kInfinity),
      smallest(count, kInfinity),
      growth(count),
      covariance(static_cast<std::size_t>(count) * count) {
    for (int f = 0; f < count; ++f) {
        double sum = 0;
        double sumOfLogs = 0;
        for (int y = 0; y < years; ++y) {
            const double r = returns[f][y];
            sum += r;
            largestSize[f] = std::max(largestSize[f], std::fabs(r));
            largest[f] = std::max(largest[f], r);
            smallest[f] = std::min(smallest[f], r);
            // A year at or below -100% has no finite log, so the growth becomes -infinity; for
            // example, r = -100 gives 1 + r/100 = 0.
            sumOfLogs += 1 + r / 100 > 0 ? std::log1p(r / 100) : -kInfinity;
        }
        mean[f] = sum / years;
        growth[f] = sumOfLogs / years;
    }
    for (int f = 0; f < count; ++f) {
        // g starts at f, so each pair is summed once and written to both mirrored cells.
        for (int g = f; g < count; ++g) {
            double sum = 0;
            for (int y = 0; y < years; ++y) {
                sum += (returns[f][y] - mean[f]) * (returns[g][y] - mean[g]);
            }
            covariance[static_cast<std::size_t>(f) * count + g] = sum / years;
            covariance[static_cast<std::size_t>(g) * count + f] = sum / years;
        }
    }
}

double FundStatistics::deviation(int f) const {
    return std::sqrt(std::max(0.0, covariance[static_cast<std::size_t>(f) * count + f]));
}

}  // namespace marivelt
