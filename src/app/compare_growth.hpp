#pragma once

#include "app/chart_plots.hpp"
#include "app/compare_figures.hpp"
#include "engine/number_format.hpp"

namespace marivelt {

// The Compare window's chart: what 10,000 invested in each kept allocation
// with figures is worth at the end of each shared year, every line
// starting at 10,000 a year before the first, on a linear value axis
// labelled in `format` and the growth chart's year axis (growthYearAxis).
// A line's slot is its allocation's column (from 0), which gives its
// colour, and its name the allocation's. No lines when there are no figures.
GrowthPlot comparedGrowthPlot(const Comparison& comparison, const NumberFormat& format);

}  // namespace marivelt
