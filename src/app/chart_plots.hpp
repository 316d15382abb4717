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
    int slot = -1;                                  // the fund's slot, -1 for the portfolio
    std::vector<std::pair<double, double>> points;  // (across, up) as plotted
};

// The Growth chart: what 10,000 is worth at the end of each year, the
// curves starting at 10,000 a year before the first. On the logarithmic
// scale each value v stands at log10(v), and a value of 0 (nothing left)
// at the axis' floor, logFloor of the lowest value above 0.
struct GrowthPlot {
    ChartAxis years;
    ChartAxis values;
    std::vector<PlotLine> lines;  // the funds in slot order, then the portfolio
    std::string note;             // why the portfolio is missing, or nothing
};

GrowthPlot growthPlot(const ChartSeries& series, bool logarithmic);

// The lines the Yearly Returns chart draws: the portfolio first when
// anything is allocated, then the funds; each point (k, return of year k).
std::vector<PlotLine> yearlyReturnLines(const ChartSeries& series);

// Its return axis: every return drawn, and 0, where the bars stand.
ChartAxis yearlyReturnAxis(const ChartSeries& series);

}  // namespace marivelt
