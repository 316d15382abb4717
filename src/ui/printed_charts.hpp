#pragma once

#include "app/chart_plots.hpp"
#include "app/chart_series.hpp"

#include <QRectF>

class QPainter;

namespace marivelt {

// The Charts window's growth and yearly returns charts drawn on paper: axes,
// grid lines, labels and curves as lines and shapes (no picture), so they
// stay sharp at any size. Each chart fills its rectangle (in the painter's
// coordinates, device pixels), title included; type, pens and gaps keep
// their size on paper whatever the device's resolution.

// The growth of 10,000 on a linear scale: the curves of growthPlot.
void paintGrowthChart(QPainter& painter, const QRectF& area, const ChartSeries& series, const NumberFormat& format);

// A growth plot laid out as growthPlot lays one out (such as an
// out-of-sample check's), drawn as paintGrowthChart draws its own.
void paintGrowthPlot(QPainter& painter, const QRectF& area, const GrowthPlot& plot);

// The yearly returns: the portfolio as bars when anything is allocated, each fund a line over them.
void paintYearlyReturnsChart(QPainter& painter, const QRectF& area, const ChartSeries& series,
                             const NumberFormat& format);

// The legend of both: a sample of each curve's line and its name, in as
// many columns as fit across `width`, from `topLeft`. Returns its height,
// which chartLegendHeight tells before it is drawn.
double paintChartLegend(QPainter& painter, const QPointF& topLeft, double width, const ChartSeries& series);
double chartLegendHeight(const QPainter& painter, double width, const ChartSeries& series);

// The same legend of a plot's lines.
double paintPlotLegend(QPainter& painter, const QPointF& topLeft, double width, const std::vector<PlotLine>& lines);
double plotLegendHeight(const QPainter& painter, double width, const std::vector<PlotLine>& lines);

}  // namespace marivelt
