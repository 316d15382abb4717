/*
 * Simulates a portfolio bought once: each fund's holding grows by its own yearly returns, oldest
 * year first, and the yearly totals give the growth curve and the annualised return.
 */
#include "buy_and_hold.hpp"

#include <algorithm>
#include <cmath>

namespace marivelt {

BuyAndHold buyAndHold(const std::vector<std::string>& yearsOldestFirst,
                      const std::vector<std::vector<double>>& fundReturns, const std::vector<double>& weights) {
    std::vector<double> holdings;
    double start = 0;
    for (const double w : weights) {
        holdings.push_back(kGrowthStart * w);
        start += holdings.back();
    }
    BuyAndHold result;
    for (std::size_t t = 0; t < yearsOldestFirst.size(); ++t) {
        double value = 0;
        for (std::size_t i = 0; i < holdings.size(); ++i) {
            double& h = holdings[i];
            // A holding that has fallen to 0 or below is clamped to 0 and stays 0 in every later
            // year, because of the h > 0 test.
            h = h > 0 ? std::max(h * (1 + fundReturns[i][t] / 100), 0.0) : 0.0;
            value += h;
        }
        result.growth.push_back({yearsOldestFirst[t], value});
    }
    if (start == 0 || result.growth.empty()) {
        return result;
    }
    const double end = result.growth.back().value;
    const double n = static_cast<double>(result.growth.size());
    // For example, a start of 10,000 and an end of 12,100 after 2 years give (1.21^(1/2) - 1) x
    // 100 = 10.
    result.averageReturn = end == 0 ? -100.0 : (std::pow(end / start, 1.0 / n) - 1) * 100;
    return result;
}

}  // namespace marivelt
