/*
 * Computes figures of yearly percentage return series: arithmetic and compounded means, growth of
 * a starting sum and its drawdowns, population deviation, correlation, and the worst and best
 * years. growthOfTenThousand feeds drawdowns and maxDrawdown, and compoundedAverage rests on
 * geometricMeanFactor.
 */
#include "return_series.hpp"

#include <algorithm>
#include <cmath>

namespace marivelt {
namespace {

// Whether any value differs from the first one; false for an empty list.
bool varies(const std::vector<double>& values) {
    return std::any_of(values.begin(), values.end(), [&](double v) { return v != values.front(); });
}

}  // namespace

double arithmeticMean(const std::vector<double>& values) {
    double sum = 0;
    for (const double v : values) {
        sum += v;
    }
    return sum / static_cast<double>(values.size());
}

std::vector<GrowthPoint> growthOfTenThousand(const std::vector<YearReturn>& oldestFirst) {
    std::vector<GrowthPoint> growth;
    double value = kGrowthStart;
    for (const auto& year : oldestFirst) {
        // A year at or below -100 percent clamps the value to 0, and it stays 0 from then on:
        // 10,000 after a -120 percent year is 0 for every later year.
        value = value > 0 ? std::max(value * (1 + year.returnPercent / 100), 0.0) : 0.0;
        growth.push_back({year.year, value});
    }
    return growth;
}

std::vector<GrowthPoint> drawdowns(const std::vector<GrowthPoint>& growth) {
    std::vector<GrowthPoint> falls;
    // The peak starts at the starting sum, so a fall in the first year counts: 10,000 to 9,000 is
    // a drawdown of 10 percent.
    double peak = kGrowthStart;
    for (const auto& point : growth) {
        peak = std::max(peak, point.value);
        falls.push_back({point.year, (peak - point.value) / peak * 100});
    }
    return falls;
}

double maxDrawdown(const std::vector<GrowthPoint>& growth) {
    double largest = 0;
    for (const auto& fall : drawdowns(growth)) {
        largest = std::max(largest, fall.value);
    }
    return largest;
}

double geometricMeanFactor(const std::vector<double>& returnsPercent) {
    double product = 1;
    bool lostEverything = false;
    for (const double r : returnsPercent) {
        const double factor = 1 + r / 100;
        // The negated test also counts a NaN factor as lost.
        lostEverything = lostEverything || !(factor > 0);
        product *= factor;
    }
    // A single year returns its factor as it is, even at or below zero: -150 percent gives -0.5, a
    // compounded average of -150.
    if (returnsPercent.size() == 1) {
        return product;
    }
    return lostEverything ? 0.0 : std::pow(product, 1.0 / static_cast<double>(returnsPercent.size()));
}

double compoundedAverage(const std::vector<double>& returnsPercent) {
    return (geometricMeanFactor(returnsPercent) - 1) * 100;
}

double populationDeviation(const std::vector<double>& returnsPercent) {
    double sumOfSquares = 0;
    for (const double r : returnsPercent) {
        sumOfSquares += r * r;
    }
    const double m = arithmeticMean(returnsPercent);
    // The variance is the mean of squares minus the squared mean. Rounding can push it just below
    // zero, and the check turns that into a deviation of 0.
    const double variance = sumOfSquares / static_cast<double>(returnsPercent.size()) - m * m;
    return variance > 0 ? std::sqrt(variance) : 0.0;
}

std::optional<double> correlation(const std::vector<double>& x, const std::vector<double>& y) {
    // No value for fewer than two points, unequal lengths, or a series that never varies, whose
    // sum of squares would be zero.
    if (x.size() < 2 || x.size() != y.size() || !varies(x) || !varies(y)) {
        return std::nullopt;
    }
    const double mx = arithmeticMean(x);
    const double my = arithmeticMean(y);
    double sumXY = 0;
    double sumXX = 0;
    double sumYY = 0;
    for (std::size_t t = 0; t < x.size(); ++t) {
        sumXY += (x[t] - mx) * (y[t] - my);
        sumXX += (x[t] - mx) * (x[t] - mx);
        sumYY += (y[t] - my) * (y[t] - my);
    }
    return sumXY / std::sqrt(sumXX * sumYY);
}

YearReturn worstYear(const std::vector<YearReturn>& oldestFirst) {
    YearReturn worst = oldestFirst.front();
    for (const auto& year : oldestFirst) {
        // The <= lets the latest of tied years win. The list must hold a year, as front()
        // requires.
        if (year.returnPercent <= worst.returnPercent) {
            worst = year;
        }
    }
    return worst;
}

YearReturn bestYear(const std::vector<YearReturn>& oldestFirst) {
    YearReturn best = oldestFirst.front();
    for (const auto& year : oldestFirst) {
        // Likewise, the latest of tied best years wins.
        if (year.returnPercent >= best.returnPercent) {
            best = year;
        }
    }
    return best;
}

std::vector<double> returnsOf(const std::vector<YearReturn>& years) {
    std::vector<double> returns;
    for (const auto& year : years) {
        returns.push_back(year.returnPercent);
    }
    return returns;
}

}  // namespace marivelt
