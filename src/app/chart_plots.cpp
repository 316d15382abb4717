/*
 * Turns a ChartSeries into the lines and axes of the Growth and Yearly Returns charts. growthPlot
 * gathers the fund lines, the portfolio when money is allocated, and the comparison curves. It
 * widens one value range over all of them from the 10,000 start and picks a linear or logarithmic
 * axis. It then places each point at its year's position, each curve starting one position before
 * its first year. yearlyReturnLines plots each line's returns by index, and yearlyReturnAxis spans
 * those returns and 0.
 */
#include "chart_plots.hpp"

#include "app/fund_display_name.hpp"
#include "engine/axis_scale.hpp"
#include "engine/return_series.hpp"

#include <algorithm>
#include <cmath>

namespace marivelt {
namespace {

// The slot is the fund's index or kPortfolioSlot; the caller fills in the points.
PlotLine namedLine(const ChartLine& line, int slot) { return {line.name, legendLabel(line.name), slot, {}}; }

// The series' lines in drawing order: the funds, then the portfolio when anything is allocated.
std::vector<std::pair<const ChartLine*, int>> drawnLines(const ChartSeries& series) {
    std::vector<std::pair<const ChartLine*, int>> lines;
    for (std::size_t slot = 0; slot < series.funds.size(); ++slot) {
        lines.emplace_back(&series.funds[slot], static_cast<int>(slot));
    }
    // Without an allocation the portfolio's line would stay at 10,000 throughout, so it is left
    // out.
    if (series.allocated) {
        lines.emplace_back(&series.portfolio, -1);
    }
    return lines;
}

// A growth curve drawn beside the portfolio: its name and slot, and the
// value at the end of each of its years (some of the window's, or all).
// Buy and hold and the real growth are the portfolio's, so they show only
// when something is allocated; the benchmark's own growth always shows.
struct ComparisonCurve {
    std::string name;
    int slot;
    const std::vector<GrowthPoint>* growth;
};

// The benchmark's growth is computed here rather than held in the series, so its curve points into
// `store`; the caller must keep `store` alive and unchanged while it uses the curves.
std::vector<ComparisonCurve> comparisonCurves(const ChartSeries& series, std::vector<std::vector<GrowthPoint>>& store) {
    const auto& figures = series.comparisons.figures;
    std::vector<ComparisonCurve> curves;
    store.reserve(3);
    // Curves with empty growth are skipped, which the plotting relies on when it reads
    // growth->front().
    if (series.allocated && !figures.buyAndHold.growth.empty()) {
        curves.push_back({kBuyAndHoldName, kBuyAndHoldSlot, &figures.buyAndHold.growth});
    }
    if (figures.benchmark && !figures.benchmark->benchmark.empty()) {
        store.push_back(growthOfTenThousand(figures.benchmark->benchmark));
        curves.push_back({series.comparisons.benchmarkName, kBenchmarkSlot, &store.back()});
    }
    if (series.allocated && figures.real && !figures.real->growth.empty()) {
        curves.push_back({kRealName, kRealSlot, &figures.real->growth});
    }
    return curves;
}

}  // namespace

// A label not among the series' years maps to one position before the first year, where every
// curve starts.
double yearPosition(const ChartSeries& series, const std::string& year) {
    const auto at = std::find(series.years.begin(), series.years.end(), year);
    return at == series.years.end() ? series.yearPositions.front() - 1
                                    : series.yearPositions[static_cast<std::size_t>(at - series.years.begin())];
}

GrowthPlot growthPlot(const ChartSeries& series, bool logarithmic, const NumberFormat& format) {
    GrowthPlot plot;
    plot.years = growthYearAxis(series);
    plot.note = series.allocated ? "" : kNoAllocationNote;
    // The range starts at kGrowthStart because every curve begins there; lowestPositive tracks the
    // smallest value above 0 for the logarithmic axis.
    double low = kGrowthStart;
    double high = kGrowthStart;
    double lowestPositive = kGrowthStart;
    std::vector<std::vector<GrowthPoint>> store;
    const auto curves = comparisonCurves(series, store);
    auto widen = [&](const std::vector<GrowthPoint>& growth) {
        for (const GrowthPoint& point : growth) {
            low = std::min(low, point.value);
            high = std::max(high, point.value);
            if (point.value > 0) {
                lowestPositive = std::min(lowestPositive, point.value);
            }
        }
    };
    for (const auto& [line, slot] : drawnLines(series)) {
        widen(line->risk.growth);
    }
    for (const auto& curve : curves) {
        widen(*curve.growth);
    }
    std::optional<double> floor;
    if (logarithmic) {
        // A value of 0 or below has no logarithm, so low <= 0 means some curve reached nothing and
        // needs the floor that logFloor derives from the lowest positive value.
        if (low <= 0) {
            floor = logFloor(lowestPositive);
        }
        // The logarithmic axis spans from lowestPositive, not low, since low may be 0 or below.
        plot.values = logChartAxis(lowestPositive, high, format, floor);
    } else {
        plot.values = linearChartAxis(low, high, format);
    }
    // In logarithmic mode, values at or below 0 go to the floor; without a floor, low was above 0,
    // so every value here is positive.
    auto place = [&](double value) { return logarithmic ? std::log10(floor && value <= 0 ? *floor : value) : value; };
    for (const auto& [line, slot] : drawnLines(series)) {
        PlotLine drawn = namedLine(*line, slot);
        // Each line starts at 10,000 one position before the first year.
        drawn.points.emplace_back(series.yearPositions.front() - 1, place(kGrowthStart));
        // Growth point k is put at the k-th year's position, so a line's growth is read as running
        // over the window's years, oldest first.
        for (std::size_t k = 0; k < line->risk.growth.size(); ++k) {
            drawn.points.emplace_back(series.yearPositions[k], place(line->risk.growth[k].value));
        }
        plot.lines.push_back(std::move(drawn));
    }
    for (const auto& curve : curves) {
        PlotLine drawn{curve.name, legendLabel(curve.name), curve.slot, {}};
        // A comparison curve may cover only some of the window's years, so each point is placed by
        // looking up its year label, and its start goes one before its own first year.
        drawn.points.emplace_back(yearPosition(series, curve.growth->front().year) - 1, place(kGrowthStart));
        for (const GrowthPoint& point : *curve.growth) {
            drawn.points.emplace_back(yearPosition(series, point.year), place(point.value));
        }
        plot.lines.push_back(std::move(drawn));
    }
    return plot;
}

std::vector<PlotLine> yearlyReturnLines(const ChartSeries& series) {
    std::vector<PlotLine> lines;
    auto add = [&lines](const ChartLine& line, int slot) {
        PlotLine drawn = namedLine(line, slot);
        for (std::size_t k = 0; k < line.returns.size(); ++k) {
            // Points are (index, return), so across this chart the years count from 0 rather than
            // using yearPositions.
            drawn.points.emplace_back(static_cast<double>(k), line.returns[k]);
        }
        lines.push_back(std::move(drawn));
    };
    if (series.allocated) {
        add(series.portfolio, -1);
    }
    for (std::size_t slot = 0; slot < series.funds.size(); ++slot) {
        add(series.funds[slot], static_cast<int>(slot));
    }
    return lines;
}

ChartAxis yearlyReturnAxis(const ChartSeries& series, const NumberFormat& format) {
    // Starting both ends at 0 keeps 0 inside the axis; returns from 3 to 12 give an axis from 0
    // upward.
    double low = 0;
    double high = 0;
    for (const PlotLine& line : yearlyReturnLines(series)) {
        for (const auto& [year, value] : line.points) {
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
    return linearChartAxis(low, high, format);
}

}  // namespace marivelt
