/*
 * Computes a series' risk figures, given oldest first. The growth curve, maximum drawdown and
 * extreme years come from the shared series functions. Two passes over the excess returns over the
 * risk-free rate then give Sharpe, with a sample deviation, and Sortino, whose downside is
 * averaged over all n years.
 */
#include "risk_figures.hpp"

#include "engine/return_series.hpp"

#include <cmath>

namespace marivelt {

RiskFigures riskFigures(const std::vector<YearReturn>& oldestFirst, double riskFreePercent) {
    RiskFigures figures;
    figures.riskFree = riskFreePercent;
    figures.growth = growthOfTenThousand(oldestFirst);
    figures.maxDrawdown = maxDrawdown(figures.growth);
    figures.worstYear = worstYear(oldestFirst);
    figures.bestYear = bestYear(oldestFirst);

    const double n = static_cast<double>(oldestFirst.size());
    double sumOfExcess = 0;
    double sumOfShortfallSquares = 0;
    bool anyShortfall = false;
    for (const auto& year : oldestFirst) {
        const double excess = year.returnPercent - riskFreePercent;
        sumOfExcess += excess;
        if (excess < 0) {
            anyShortfall = true;
            sumOfShortfallSquares += excess * excess;
        }
    }
    const double meanExcess = sumOfExcess / n;
    // The n - 1 divisor needs two years at least, so with one year sharpe stays empty.
    if (oldestFirst.size() >= 2) {
        double sumOfSquaredDeviations = 0;
        for (const auto& year : oldestFirst) {
            const double d = year.returnPercent - riskFreePercent - meanExcess;
            sumOfSquaredDeviations += d * d;
        }
        const double sd = std::sqrt(sumOfSquaredDeviations / (n - 1));
        if (sd > 0) {
            figures.sharpe = meanExcess / sd;
        }
    }
    // Only years below the risk-free rate add to the downside, but the sum is divided by every
    // year: excesses -2, 4, 4 give a mean of 2 over sqrt(4 / 3), about 1.73.
    if (anyShortfall) {
        figures.sortino = meanExcess / std::sqrt(sumOfShortfallSquares / n);
    }
    return figures;
}

}  // namespace marivelt
