/*
 * Builds the axes the charts draw. The linear and logarithmic value axes take their range and
 * round ticks from linearAxisScale or logAxisScale and label each tick with shownFigure. The
 * growth chart's year axis adds a start before the first year and thins its labels so that at most
 * eleven show.
 */
#include "chart_axes.hpp"

#include "engine/axis_scale.hpp"

#include <algorithm>
#include <cmath>

namespace marivelt {
namespace {

constexpr std::size_t kMostYearLabels = 11;
// Half a year beyond the start and beyond the last year keeps the end points off the axis edges.
constexpr double kYearRoom = 0.5;

// The decimals that write 1, 2 or 5 x 10^k exactly: none from k = 0 up, -k below.
int decimalsOfRoundTick(double tick) {
    // The tolerance keeps a log10 that falls just under a whole number from flooring one too low.
    // For 0.05, log10 is -1.30 and the floor is -2, giving 2 decimals; for 500 the floor is 2,
    // giving max(0, -2) = 0.
    constexpr double kTolerance = 1e-9;
    return std::max(0, -static_cast<int>(std::floor(std::log10(tick) + kTolerance)));
}

}  // namespace

ChartAxis linearChartAxis(double low, double high, const NumberFormat& format) {
    const AxisScale scale = linearAxisScale(low, high);
    ChartAxis axis{scale.minimum, scale.maximum, {}};
    for (const double tick : scale.ticks) {
        axis.ticks.push_back({tick, shownFigure(tick, scale.decimals, format)});
    }
    return axis;
}

ChartAxis logChartAxis(double low, double high, const NumberFormat& format, std::optional<double> floor) {
    const AxisScale scale = logAxisScale(low, high, floor);
    // The range and tick positions are log10 of the scale's values, so the points must be plotted
    // as log10 too; the labels keep the plain values.
    ChartAxis axis{std::log10(scale.minimum), std::log10(scale.maximum), {}};
    for (const double tick : scale.ticks) {
        axis.ticks.push_back({std::log10(tick), shownFigure(tick, decimalsOfRoundTick(tick), format)});
    }
    if (floor) {
        // With a floor, values at or below it are drawn at the lowest tick, so that tick's label
        // is marked to say so.
        axis.ticks.front().label = "\xE2\x89\xA4 " + axis.ticks.front().label;
    }
    return axis;
}

ChartAxis growthYearAxis(const ChartSeries& series) {
    const auto& positions = series.yearPositions;
    const double start = positions.front() - 1;
    // The start sits one position before the first year; with whole years it reads as that year,
    // so a first year of 2011 gives 2010.
    std::vector<AxisTick> all{{start, series.wholeYears ? std::to_string(static_cast<long long>(start)) : "Start"}};
    for (std::size_t k = 0; k < positions.size(); ++k) {
        all.push_back({positions[k], series.years[k]});
    }
    // The stride is the ceiling of the label count over 11: 23 labels give 3, and 11 labels give
    // 1.
    const std::size_t stride = (all.size() + kMostYearLabels - 1) / kMostYearLabels;
    ChartAxis axis{start - kYearRoom, positions.back() + kYearRoom, {}};
    for (std::size_t k = 0; k < all.size(); ++k) {
        // Counting back from the last label keeps the newest year always labelled; with 23 labels
        // and stride 3, indices 22, 19, ..., 1 stay, 8 labels in all.
        if ((all.size() - 1 - k) % stride == 0) {
            axis.ticks.push_back(all[k]);
        }
    }
    return axis;
}

}  // namespace marivelt
