#include "risk_figures.hpp"

#include <algorithm>
#include <cmath>

namespace marivelt {
namespace {

std::vector<GrowthPoint> growthOf(const std::vector<YearReturn>& years) {
    std::vector<GrowthPoint> growth;
    double value = kGrowthStart;
    for (const auto& year : years) {
        value = value > 0 ? std::max(value * (1 + year.returnPercent / 100), 0.0) : 0.0;
        growth.push_back({year.year, value});
    }
    return growth;
}

double maxDrawdownOf(const std::vector<GrowthPoint>& growth) {
    double peak = kGrowthStart;
    double largest = 0;
    for (const auto& point : growth) {
        peak = std::max(peak, point.value);
        largest = std::max(largest, (peak - point.value) / peak * 100);
    }
    return largest;
}

}  // namespace

RiskFigures riskFigures(const std::vector<YearReturn>& oldestFirst, double riskFreePercent) {
    RiskFigures figures;
    figures.riskFree = riskFreePercent;
    figures.growth = growthOf(oldestFirst);
    figures.maxDrawdown = maxDrawdownOf(figures.growth);
    figures.worstYear = oldestFirst.front();
    figures.bestYear = oldestFirst.front();
    for (const auto& year : oldestFirst) {
        if (year.returnPercent <= figures.worstYear.returnPercent) {
            figures.worstYear = year;
        }
        if (year.returnPercent >= figures.bestYear.returnPercent) {
            figures.bestYear = year;
        }
    }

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
    if (anyShortfall) {
        figures.sortino = meanExcess / std::sqrt(sumOfShortfallSquares / n);
    }
    return figures;
}

}  // namespace marivelt
