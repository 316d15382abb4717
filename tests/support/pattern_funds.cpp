/*
 * Gives each fund, in input order, eight yearly returns of 5 plus or minus its amplitude.
 */
#include "pattern_funds.hpp"

#include <bit>

namespace marivelt::testing {

std::vector<std::vector<double>> patternFunds(const std::vector<PatternFund>& funds) {
    std::vector<std::vector<double>> returns;
    for (const auto& fund : funds) {
        auto& years = returns.emplace_back();
        for (unsigned y = 0; y < 8; ++y) {
            // Pattern 3 and year 3 share two bits, so the sign is +1; year 1 shares one bit, so it
            // is -1.
            const double sign = std::popcount(y & static_cast<unsigned>(fund.pattern)) % 2 == 0 ? 1.0 : -1.0;
            years.push_back(5 + fund.amplitude * sign);
        }
    }
    return returns;
}

}  // namespace marivelt::testing
