#pragma once

#include "app/chart_series.hpp"
#include "engine/number_format.hpp"

#include <string>
#include <vector>

namespace marivelt {

// A labelled place on a chart axis.
struct AxisTick {
    double position = 0;
    std::string label;

    friend bool operator==(const AxisTick&, const AxisTick&) = default;
};

// An axis as a chart draws it: its range and its labelled ticks, in the
// units the points are plotted in.
struct ChartAxis {
    double minimum = 0;
    double maximum = 1;
    std::vector<AxisTick> ticks;
};

// A linear axis over values from `low` to `high`, on the round ticks of
// linearAxisScale, labelled as shownFigure writes them: "100,000", "2.5"
// in English, "100.000", "2,5" in German.
ChartAxis linearChartAxis(double low, double high, const NumberFormat& format);

// A logarithmic axis plotted as log10 of each value: a value v stands at
// log10(v), its ticks those of logAxisScale labelled with their values.
// With `floor` given, values at or below it stand at the floor, whose tick
// reads "≤ 100" for a floor of 100.
ChartAxis logChartAxis(double low, double high, const NumberFormat& format,
                       std::optional<double> floor = std::nullopt);

// The years across the growth chart: a tick at each year's position
// labelled with its year, and one at the start, a year before the first,
// labelled with the year before when the years are whole numbers, else
// "Start". At most 11 labels: every k-th, counted back from the last year,
// for the smallest k that keeps to that. Half a year of room on each side.
ChartAxis growthYearAxis(const ChartSeries& series);

}  // namespace marivelt
