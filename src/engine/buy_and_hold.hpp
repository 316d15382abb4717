#pragma once

#include "engine/risk_figures.hpp"

#include <optional>
#include <string>
#include <vector>

namespace marivelt {

// The portfolio bought once and never rebalanced. Fund i starts with
// H_i,0 = 10,000 w_i (w_i its weight as a fraction, the composite's) and
// grows by its own returns: H_i,t = H_i,t-1 (1 + r_i,t / 100), and 0 from
// the first year it reaches 0 or below. The value at each year's end is
// V_t = sum_i H_i,t, in slot order. Over n years from S = sum_i H_i,0:
//
//   averageReturn  ((V_n / S)^(1/n) - 1) x 100; nothing when S is 0 (every
//                  weight 0); -100 when V_n is 0
struct BuyAndHold {
    std::vector<GrowthPoint> growth;  // oldest first, one point a year
    std::optional<double> averageReturn;
};

// `fundReturns[i]` holds fund i's returns in percent over `yearsOldestFirst`
// (at least one year), `weights[i]` its weight.
BuyAndHold buyAndHold(const std::vector<std::string>& yearsOldestFirst,
                      const std::vector<std::vector<double>>& fundReturns, const std::vector<double>& weights);

}  // namespace marivelt
