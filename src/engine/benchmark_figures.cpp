/*
 * Measures a portfolio against a benchmark. Their years are first paired, so p and b line up year
 * for year at the same length. From them come the yearly excess, its sample deviation, beta,
 * correlation and the up and down capture ratios. Any figure whose inputs are too few or
 * degenerate comes back empty rather than as a number.
 */
#include "benchmark_figures.hpp"

#include "engine/paired_years.hpp"
#include "engine/return_series.hpp"

#include <algorithm>
#include <cmath>

namespace marivelt {
namespace {

// This divides by n - 1; e.g. excess 1 and 3: mean 2, squares summing to 2, so sqrt(2) = 1.414.
std::optional<double> sampleDeviation(const std::vector<double>& values) {
    if (values.size() < 2) {
        return std::nullopt;
    }
    const double m = arithmeticMean(values);
    double sumOfSquares = 0;
    for (const double v : values) {
        sumOfSquares += (v - m) * (v - m);
    }
    return std::sqrt(sumOfSquares / static_cast<double>(values.size() - 1));
}

std::optional<double> betaOf(const std::vector<double>& p, const std::vector<double>& b) {
    // A benchmark that never varies has zero variance, so returning nothing avoids dividing by it
    // below.
    if (b.size() < 2 || std::all_of(b.begin(), b.end(), [&](double x) { return x == b.front(); })) {
        return std::nullopt;
    }
    const double mp = arithmeticMean(p);
    const double mb = arithmeticMean(b);
    double covariance = 0;
    double variance = 0;
    for (std::size_t t = 0; t < b.size(); ++t) {
        covariance += (p[t] - mp) * (b[t] - mb);
        variance += (b[t] - mb) * (b[t] - mb);
    }
    return covariance / variance;
}

// The capture over the years whose benchmark return passes `chosen`.
template <typename Chosen>
std::optional<double> captureOf(const std::vector<double>& p, const std::vector<double>& b, Chosen chosen) {
    std::vector<double> portfolioYears;
    std::vector<double> benchmarkYears;
    for (std::size_t t = 0; t < b.size(); ++t) {
        // A year with a benchmark return of exactly 0 falls in neither the up nor the down set.
        if (chosen(b[t])) {
            portfolioYears.push_back(p[t]);
            benchmarkYears.push_back(b[t]);
        }
    }
    if (benchmarkYears.empty()) {
        return std::nullopt;
    }
    const double gb = geometricMeanFactor(benchmarkYears);
    // Gb = 1 would divide by zero. e.g. benchmark 10, 20 gives Gb 1.1489; portfolio 5, 10 gives
    // 1.0747; the capture is 100 x 0.0747 / 0.1489, about 50.2.
    if (gb == 1) {
        return std::nullopt;
    }
    return 100 * (geometricMeanFactor(portfolioYears) - 1) / (gb - 1);
}

}  // namespace

BenchmarkFigures benchmarkFigures(const std::vector<YearReturn>& portfolioOldestFirst,
                                  const std::vector<YearReturn>& benchmarkOldestFirst) {
    const PairedYears paired = pairedYears(portfolioOldestFirst, benchmarkOldestFirst);
    const auto p = returnsOf(paired.first);
    const auto b = returnsOf(paired.second);
    BenchmarkFigures figures;
    // The benchmark is kept only over the paired years, not its whole series.
    figures.benchmark = paired.second;
    std::vector<double> excess;
    for (std::size_t t = 0; t < p.size(); ++t) {
        excess.push_back(p[t] - b[t]);
        figures.excess.push_back({paired.first[t].year, excess.back()});
    }
    figures.trackingError = sampleDeviation(excess);
    figures.beta = betaOf(p, b);
    figures.correlation = correlation(p, b);
    figures.upCapture = captureOf(p, b, [](double x) { return x > 0; });
    figures.downCapture = captureOf(p, b, [](double x) { return x < 0; });
    return figures;
}

}  // namespace marivelt
