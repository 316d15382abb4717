/*
 * Draws every market year first and then, for each fund, its share and its own yearly terms, so
 * one seed always yields the same table. All funds share the market years.
 */
#include "market_returns.hpp"

#include <cmath>
#include <random>

namespace marivelt::testing {

std::vector<std::vector<double>> marketReturns(unsigned seed, int funds, int years) {
    std::mt19937 random(seed);
    std::normal_distribution<double> market(8, 18);
    std::normal_distribution<double> own(1, 6);
    std::uniform_real_distribution<double> share(0.1, 1.5);
    std::vector<double> marketYears(years);
    for (auto& year : marketYears) {
        year = market(random);
    }
    std::vector<std::vector<double>> returns(funds);
    for (auto& fund : returns) {
        const double beta = share(random);
        for (int y = 0; y < years; ++y) {
            // The share is drawn once per fund, and each year rounds to the hundredth.
            fund.push_back(std::round((beta * marketYears[y] + own(random)) * 100) / 100);
        }
    }
    return returns;
}

}  // namespace marivelt::testing
