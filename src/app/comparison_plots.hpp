#pragma once

#include "app/chart_axes.hpp"
#include "app/chart_plots.hpp"
#include "app/chart_series.hpp"

#include <optional>
#include <string>
#include <vector>

namespace marivelt {

// The Drawdown chart: how far the portfolio's growth of 10,000 stands below
// its peak at the end of each year, in percent and drawn below 0 (-20 for a
// fall of 20%), from 0 at the start; the benchmark's beside it when one is
// chosen.
struct DrawdownPlot {
    ChartAxis years;
    ChartAxis falls;              // percent, 0 at the top
    std::vector<PlotLine> lines;  // the portfolio when anything is allocated, then the benchmark
    std::string note;             // why the portfolio is missing, or nothing
};

// Its fall axis is labelled in `format`.
DrawdownPlot drawdownPlot(const ChartSeries& series, const NumberFormat& format);

// One cell of the Correlation heat map: its value, and its text with two
// decimals in the user's format ("0.39", "-1.00"; "0,39" in German), or
// "n/a" where the correlation has no value.
struct CorrelationCell {
    std::optional<double> value;
    std::string text;
};

// The six funds' correlations, names on both axes in slot order.
struct CorrelationGrid {
    std::vector<std::string> names;
    std::vector<std::vector<CorrelationCell>> cells;  // [row][column]
};

CorrelationGrid correlationGrid(const ChartSeries& series, const NumberFormat& format);

// A colour on a diverging scale centred on 0: -1 a deep blue (33, 102, 172),
// 0 near white (247, 247, 247), 1 a deep red (178, 24, 43), each channel
// linear in between; values beyond -1 and 1 count as -1 and 1.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
Rgb divergingColour(double value);

}  // namespace marivelt
