#include "chart_parts.hpp"

#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QValueAxis>

#include <array>
#include <cmath>

namespace marivelt {

QColor portfolioColour() { return QColor(20, 20, 20); }

QColor fundColour(int slot) {
    static const std::array<QColor, 6> colours = {
        QColor(31, 119, 180), QColor(255, 127, 14), QColor(44, 160, 44),
        QColor(214, 39, 40),  QColor(148, 103, 189), QColor(140, 86, 75),
    };
    return colours[static_cast<std::size_t>(slot) % colours.size()];
}

QChartView* newChartView(const QString& name, QWidget* parent) {
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    auto* view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void clearChart(QChart& chart) {
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
}

QValueAxis* titledValueAxis(const QString& title, const QString& labelFormat) {
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat(labelFormat);
    return axis;
}

QValueAxis* yearAxis(const QString& title, double first, double last) {
    auto* axis = titledValueAxis(title, "%.0f");
    axis->setRange(first, last);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(first);
    axis->setTickInterval(std::max(1.0, std::ceil((last - first) / 10)));
    return axis;
}

}  // namespace marivelt
