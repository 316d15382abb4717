/*
 * Computes an allocation's figures over six fixed slots: the weights' total and spread, table
 * weights snapped to 5% steps, one year's weighted return, and over several years the compounded
 * average and the population deviation of those returns. portfolioStatistics reads table positions
 * 0 to years-1 for each slot, counting a missing return as 0.
 */
#include "portfolio_statistics.hpp"

#include <cmath>

namespace marivelt {
namespace {

double rootOfVariance(double variance) { return variance > 0 ? std::sqrt(variance) : 0.0; }

}  // namespace

double allocationTotal(const Weights& weights) {
    double total = 0;
    for (const double w : weights) {
        total += w;
    }
    return total;
}

double allocationSpread(const Weights& weights) {
    double sumOfSquares = 0;
    for (const double w : weights) {
        sumOfSquares += w * w;
    }
    // The divisor is always 6, the slot count. One weight of 1 and five of 0 give 1/6 - 1/36 =
    // 5/36 under the root, a spread of about 37.27.
    const double meanWeight = allocationTotal(weights) / 6;
    return rootOfVariance(sumOfSquares / 6 - meanWeight * meanWeight) * 100;
}

Weights selectorWeights(const std::array<float, 6>& tableWeights) {
    Weights weights{};
    for (int k = 0; k < 6; ++k) {
        // 20 times a weight counts its 5% steps, so 0.149f rounds to 3 steps, which is 0.15.
        weights[k] = 0.05 * std::lround(20 * tableWeights[k]);
    }
    return weights;
}

double allocationYearReturn(const Weights& weights, const std::array<double, 6>& returns) {
    double r = 0;
    for (int s = 0; s < 6; ++s) {
        r += weights[s] * returns[s];
    }
    return r;
}

PortfolioStatistics portfolioStatistics(const FundTable& table, const Weights& weights, int years) {
    PortfolioStatistics statistics;
    statistics.yearReturns.reserve(years);
    double sum = 0;
    double product = 1;
    bool lostEverything = false;
    for (int k = 0; k < years; ++k) {
        std::array<double, 6> returns{};
        for (int s = 0; s < 6; ++s) {
            returns[s] = table.at(s, k).returnOrZero();
        }
        const double r = allocationYearReturn(weights, returns);
        statistics.yearReturns.push_back(r);
        sum += r;
        const double factor = r / 100 + 1;
        // The test is written as !(factor > 0) so that NaN is also caught; once set, the flag
        // stays set for the remaining years.
        lostEverything = lostEverything || !(factor > 0);
        product *= factor;
    }
    // A single year needs no root: its average is its return, whatever it is.
    statistics.average = lostEverything && years > 1 ? -1.0 : std::pow(product, 1.0 / years) - 1;
    // years must be at least 1, since every figure divides by it. Returns of 10 and -5 give mean
    // 2.5, squares 125/2 = 62.5, variance 62.5 - 6.25 = 56.25, deviation 7.5, and an average of
    // sqrt(1.1 x 0.95) - 1, about 0.0223.
    const double mean = sum / years;
    double sumOfSquares = 0;
    for (const double r : statistics.yearReturns) {
        sumOfSquares += r * r;
    }
    statistics.deviation = rootOfVariance(sumOfSquares / years - mean * mean);
    return statistics;
}

}  // namespace marivelt
