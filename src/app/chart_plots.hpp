#pragma once

#include "app/chart_axes.hpp"
#include "app/chart_series.hpp"

#include <string>
#include <utility>
#include <vector>

namespace marivelt {

// A curve as a chart draws it.
struct PlotLine {
    std::string name;                               // the whole name, for the legend's tip
    std::string legend;                             // the name as the legend shows it (legendLabel)
    int slot = -1;                                  // the fund's slot, or one of the kinds below
    std::vector<std::pair<double, double>> points;  // (across, up) as plotted
};

// The slots of the lines that are not funds.
inline constexpr int kPortfolioSlot = -1;
inline constexpr int kBuyAndHoldSlot = -2;
inline constexpr int kBenchmarkSlot = -3;
inline constexpr int kRealSlot = -4;
inline constexpr const char* kBuyAndHoldName = "Buy and hold";
inline constexpr const char* kRealName = "Portfolio after inflation";

// The Growth chart: what 10,000 is worth at the end of each year, the
// curves starting at 10,000 a year before the first. On the logarithmic
// scale each value v stands at log10(v), and a value of 0 (nothing left)
// at the axis' floor, logFloor of the lowest value above 0.
struct GrowthPlot {
    ChartAxis years;
    ChartAxis values;
    // The funds in slot order; the portfolio and its buy-and-hold line when
    // anything is allocated; the benchmark's and the real growth when chosen.
    std::vector<PlotLine> lines;
    std::string note;  // why the portfolio is missing, or nothing
};

// Its value axis is labelled in `format`.
GrowthPlot growthPlot(const ChartSeries& series, bool logarithmic, const NumberFormat& format);

// The lines the Yearly Returns chart draws: the portfolio first when
// anything is allocated, then the funds; each point (k, return of year k).
std::vector<PlotLine> yearlyReturnLines(const ChartSeries& series);

// The position across the charts of the year labelled `year` (one of
// series.years); a year before the first for "the start".
double yearPosition(const ChartSeries& series, const std::string& year);

// Its return axis: every return drawn, and 0, where the bars stand;
// labelled in `format`.
ChartAxis yearlyReturnAxis(const ChartSeries& series, const NumberFormat& format);

}  // namespace marivelt
