#pragma once

#include "engine/risk_figures.hpp"

#include <optional>
#include <vector>

namespace marivelt {

// The figures every yearly series shares: a fund alone, the portfolio, the
// buy-and-hold holding and the returns after inflation.

// Growth of 10,000 over the years, oldest first: V_0 = 10,000,
// V_t = V_{t-1} (1 + r_t / 100), and 0 from the first year V_t reaches 0 or
// below (nothing is left to grow).
std::vector<GrowthPoint> growthOfTenThousand(const std::vector<YearReturn>& oldestFirst);

// The fall from the peak at each point, in percent of the peak:
// (P_t - V_t) / P_t x 100, P_t = max(10,000, V_1..V_t).
std::vector<GrowthPoint> drawdowns(const std::vector<GrowthPoint>& growth);

// The largest of the drawdowns; 0 when the value never falls below its peak.
double maxDrawdown(const std::vector<GrowthPoint>& growth);

// The arithmetic mean sum v / n, summed in the order given; n >= 1.
double arithmeticMean(const std::vector<double>& values);

// The geometric mean factor (prod_t (1 + r_t / 100))^(1/n) over n >= 1
// returns in percent, the product taken in the order given. Over two years
// or more, any factor of 0 or below leaves nothing to compound: the mean is
// 0, whatever the sign of the product. One year is its own factor.
double geometricMeanFactor(const std::vector<double>& returnsPercent);

// The compounded average return in percent: (geometricMeanFactor - 1) x 100,
// so -100 when the money is lost over two years or more.
double compoundedAverage(const std::vector<double>& returnsPercent);

// The population deviation as the main window computes the portfolio's, in
// one pass in the order given: sqrt(sum r^2 / n - mean^2), mean = sum r / n;
// a rounding error below zero under the root counts as 0.
double populationDeviation(const std::vector<double>& returnsPercent);

// Pearson's correlation of two series of equal length n:
// sum (x - mx)(y - my) / sqrt(sum (x - mx)^2 x sum (y - my)^2), means over n.
// Nothing when n < 2 or either series does not vary (all its values equal).
std::optional<double> correlation(const std::vector<double>& x, const std::vector<double>& y);

// The year of the lowest and of the highest return; on a tie the newer
// year. At least one year.
YearReturn worstYear(const std::vector<YearReturn>& oldestFirst);
YearReturn bestYear(const std::vector<YearReturn>& oldestFirst);

// The returns alone, in the order given.
std::vector<double> returnsOf(const std::vector<YearReturn>& years);

}  // namespace marivelt
