#pragma once

#include "app/chart_axes.hpp"
#include "app/chart_plots.hpp"

#include <QColor>
#include <QImage>
#include <QPen>
#include <QSize>
#include <QString>

#include <vector>

class QAbstractSeries;
class QCategoryAxis;
class QChart;
class QChartView;
class QLegendMarker;
class QWidget;

namespace marivelt {

// The portfolio's colour in every chart, and each fund's by slot (0-5):
// hues far apart, dark enough on white.
QColor portfolioColour();
QColor fundColour(int slot);
// A plotted line's colour: the portfolio's, a comparison's (buy and hold,
// the benchmark, after inflation) or the fund's, by its slot.
QColor lineColour(const PlotLine& line);

// A plotted line's pen: the portfolio's wide, the comparisons' dashed.
QPen linePen(const PlotLine& line);

// A legend entry that hides its line when clicked and shows it on the next
// click, its label greyed while the line is hidden.
void hideOnClick(QLegendMarker& marker);

// A chart view for the Charts window: antialiased, legend below, the
// margins narrow, with a chart of its own.
QChartView* newChartView(const QString& name, QWidget* parent);

// Empties a chart for drawing anew: its series and axes go.
void clearChart(QChart& chart);

// An axis drawn as the model lays it out: its range, a grid line and a
// label at each tick.
QCategoryAxis* tickedAxis(const ChartAxis& axis, const QString& title);

// A chart's title with a note on a line under it, when there is one.
QString titleWithNote(const QString& title, const std::string& note);

// A legend entry that shows `legend` and, when pointed at, the whole `name`.
void labelMarker(QLegendMarker& marker, const std::string& legend, const std::string& name);

// Draws each line of a plot as a series on the two axes, with its pen, its
// legend label and a legend entry that hides it when clicked.
void addPlotLines(QChart& chart, const std::vector<PlotLine>& lines, QCategoryAxis* across, QCategoryAxis* up);

// The picture `pixels` in size: a chart laid out afresh for it, other
// views drawn larger; either is drawn at the screen's proportions when
// `pixels` is at least the size on screen, so text grows with the picture.
QImage pictureOf(QWidget& picture, const QSize& pixels);

}  // namespace marivelt
