#include "chart_plots.hpp"

#include "app/fund_display_name.hpp"
#include "engine/axis_scale.hpp"

#include <algorithm>
#include <cmath>

namespace marivelt {
namespace {

PlotLine namedLine(const ChartLine& line, int slot) { return {line.name, legendLabel(line.name), slot, {}}; }

// The series' lines in drawing order: the funds, then the portfolio when anything is allocated.
std::vector<std::pair<const ChartLine*, int>> drawnLines(const ChartSeries& series) {
    std::vector<std::pair<const ChartLine*, int>> lines;
    for (std::size_t slot = 0; slot < series.funds.size(); ++slot) {
        lines.emplace_back(&series.funds[slot], static_cast<int>(slot));
    }
    if (series.allocated) {
        lines.emplace_back(&series.portfolio, -1);
    }
    return lines;
}

}  // namespace

GrowthPlot growthPlot(const ChartSeries& series, bool logarithmic) {
    GrowthPlot plot;
    plot.years = growthYearAxis(series);
    plot.note = series.allocated ? "" : kNoAllocationNote;
    double low = kGrowthStart;
    double high = kGrowthStart;
    double lowestPositive = kGrowthStart;
    for (const auto& [line, slot] : drawnLines(series)) {
        for (const GrowthPoint& point : line->risk.growth) {
            low = std::min(low, point.value);
            high = std::max(high, point.value);
            if (point.value > 0) {
                lowestPositive = std::min(lowestPositive, point.value);
            }
        }
    }
    std::optional<double> floor;
    if (logarithmic) {
        if (low <= 0) {
            floor = logFloor(lowestPositive);
        }
        plot.values = logChartAxis(lowestPositive, high, floor);
    } else {
        plot.values = linearChartAxis(low, high);
    }
    auto place = [&](double value) { return logarithmic ? std::log10(floor && value <= 0 ? *floor : value) : value; };
    for (const auto& [line, slot] : drawnLines(series)) {
        PlotLine drawn = namedLine(*line, slot);
        drawn.points.emplace_back(series.yearPositions.front() - 1, place(kGrowthStart));
        for (std::size_t k = 0; k < line->risk.growth.size(); ++k) {
            drawn.points.emplace_back(series.yearPositions[k], place(line->risk.growth[k].value));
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

ChartAxis yearlyReturnAxis(const ChartSeries& series) {
    double low = 0;
    double high = 0;
    for (const PlotLine& line : yearlyReturnLines(series)) {
        for (const auto& [year, value] : line.points) {
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
    return linearChartAxis(low, high);
}

}  // namespace marivelt
