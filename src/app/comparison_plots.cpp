/*
 * Builds the Charts window's drawdown lines, correlation grid and heat-map colours from a
 * ChartSeries. Each drawdown line starts at 0 a year before its first year and falls below 0 by
 * each year's drawdown; the fall axis spans from the deepest point up to 0.
 */
#include "comparison_plots.hpp"

#include "app/fund_display_name.hpp"
#include "engine/return_series.hpp"

#include <algorithm>
#include <cmath>

namespace marivelt {
namespace {

// The scale's two ends and its centre, which divergingColour blends between.
constexpr Rgb kNegative{33, 102, 172};
constexpr Rgb kCentre{247, 247, 247};
constexpr Rgb kPositive{178, 24, 43};

// Needs a non-empty growth, since its first year places the starting point at 0 one position
// earlier; each drawdown is negated, so a 20% fall plots at -20.
PlotLine fallLine(const ChartSeries& series, const std::string& name, int slot,
                  const std::vector<GrowthPoint>& growth) {
    PlotLine line{name, legendLabel(name), slot, {}};
    line.points.emplace_back(yearPosition(series, growth.front().year) - 1, 0.0);
    for (const GrowthPoint& fall : drawdowns(growth)) {
        line.points.emplace_back(yearPosition(series, fall.year), -fall.value);
    }
    return line;
}

// Rounds the linear blend: between(247, 178, 0.5) = lround(212.5) = 213.
int between(int from, int to, double share) { return static_cast<int>(std::lround(from + (to - from) * share)); }

}  // namespace

DrawdownPlot drawdownPlot(const ChartSeries& series, const NumberFormat& format) {
    DrawdownPlot plot;
    plot.years = growthYearAxis(series);
    plot.note = series.allocated ? "" : kNoAllocationNote;
    if (series.allocated) {
        plot.lines.push_back(fallLine(series, kPortfolioName, kPortfolioSlot, series.portfolio.risk.growth));
    }
    const auto& benchmark = series.comparisons.figures.benchmark;
    // An empty benchmark is skipped, as fallLine needs at least one growth point.
    if (benchmark && !benchmark->benchmark.empty()) {
        plot.lines.push_back(fallLine(series, series.comparisons.benchmarkName, kBenchmarkSlot,
                                      growthOfTenThousand(benchmark->benchmark)));
    }
    // Starting at 0 keeps 0 on the axis even with no lines or no falls.
    double deepest = 0;
    for (const PlotLine& line : plot.lines) {
        for (const auto& [year, value] : line.points) {
            deepest = std::min(deepest, value);
        }
    }
    plot.falls = linearChartAxis(deepest, 0, format);
    return plot;
}

CorrelationGrid correlationGrid(const ChartSeries& series, const NumberFormat& format) {
    CorrelationGrid grid;
    for (const ChartLine& fund : series.funds) {
        grid.names.push_back(fund.name);
    }
    for (const auto& row : series.comparisons.figures.correlation) {
        auto& cells = grid.cells.emplace_back();
        for (const auto& value : row) {
            // A correlation without a value shows "n/a"; others show two decimals in `format`.
            cells.push_back({value, value ? shownFigure(*value, 2, format) : "n/a"});
        }
    }
    return grid;
}

Rgb divergingColour(double value) {
    // Clamping keeps the share within 0 to 1: 0 gives the centre colour exactly, and -0.5 gives
    // red between(247, 33, 0.5) = 140.
    const double v = std::clamp(value, -1.0, 1.0);
    const Rgb& end = v < 0 ? kNegative : kPositive;
    const double share = std::abs(v);
    return {between(kCentre.red, end.red, share), between(kCentre.green, end.green, share),
            between(kCentre.blue, end.blue, share)};
}

}  // namespace marivelt
