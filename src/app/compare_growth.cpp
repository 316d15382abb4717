/*
 * Draws the Compare window's growth chart from a Comparison's shared years: a year axis over them
 * and one line per allocation with figures, each starting at kGrowthStart the year before the
 * first, on a value axis stretched to cover every point.
 */
#include "compare_growth.hpp"

#include "app/fund_display_name.hpp"

#include <algorithm>

namespace marivelt {

GrowthPlot comparedGrowthPlot(const Comparison& comparison, const NumberFormat& format) {
    GrowthPlot plot;
    if (!comparison.sharedYears) {
        return plot;
    }
    ChartSeries years;
    years.wholeYears = true;
    for (int year = comparison.sharedYears->oldest; year <= comparison.sharedYears->newest; ++year) {
        years.years.push_back(std::to_string(year));
        years.yearPositions.push_back(year);
    }
    plot.years = growthYearAxis(years);
    // Seeding both bounds with the start value keeps the starting level inside the value axis.
    double low = kGrowthStart;
    double high = kGrowthStart;
    for (std::size_t column = 0; column < comparison.allocations.size(); ++column) {
        const auto& allocation = comparison.allocations[column];
        // Skipped allocations still use up their column number, so a line's slot stays its
        // allocation's column.
        if (!allocation.figures) {
            continue;
        }
        PlotLine line{allocation.kept.name, legendLabel(allocation.kept.name), static_cast<int>(column), {}};
        // front() has a year because a shared span always holds at least one.
        line.points.emplace_back(years.yearPositions.front() - 1, kGrowthStart);
        for (const GrowthPoint& point : allocation.figures->growth) {
            line.points.emplace_back(yearPosition(years, point.year), point.value);
            low = std::min(low, point.value);
            high = std::max(high, point.value);
        }
        plot.lines.push_back(std::move(line));
    }
    plot.values = linearChartAxis(low, high, format);
    return plot;
}

}  // namespace marivelt
