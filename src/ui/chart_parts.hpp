#pragma once

#include <QColor>
#include <QString>

class QChart;
class QChartView;
class QValueAxis;
class QWidget;

namespace marivelt {

// The portfolio's colour in every chart, and each fund's by slot (0-5):
// hues far apart, dark enough on white.
QColor portfolioColour();
QColor fundColour(int slot);

// A chart view for the Charts window: antialiased, legend below, the
// margins narrow, with a chart of its own.
QChartView* newChartView(const QString& name, QWidget* parent);

// Empties a chart for drawing anew: its series and axes go.
void clearChart(QChart& chart);

// A value axis with its title and label format, e.g. ("Return (% a year)", "%.0f").
QValueAxis* titledValueAxis(const QString& title, const QString& labelFormat);

// An axis of years from `first` to `last`, a tick on whole years, at most
// about ten labels.
QValueAxis* yearAxis(const QString& title, double first, double last);

}  // namespace marivelt
