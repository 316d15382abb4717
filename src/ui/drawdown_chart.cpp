#include "drawdown_chart.hpp"

#include "app/comparison_plots.hpp"
#include "ui/chart_parts.hpp"
#include "ui/qt_text.hpp"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QVBoxLayout>

namespace marivelt {

DrawdownChart::DrawdownChart(QWidget* parent) : QWidget(parent) {
    setObjectName("DrawdownView");
    view_ = newChartView("DrawdownChart", this);
    auto* column = new QVBoxLayout(this);
    column->addWidget(view_, 1);
}

void DrawdownChart::showSeries(const std::optional<ChartSeries>& series) {
    QChart& chart = *view_->chart();
    clearChart(chart);
    if (!series) {
        chart.setTitle("Load six funds to see their drawdown.");
        return;
    }
    const DrawdownPlot plot = drawdownPlot(*series);
    chart.setTitle(titleWithNote("Fall from the peak", plot.note));
    auto* across = tickedAxis(plot.years, "Year (value at its end)");
    auto* up = tickedAxis(plot.falls, "Below the highest value so far (%)");
    chart.addAxis(across, Qt::AlignBottom);
    chart.addAxis(up, Qt::AlignLeft);
    for (const PlotLine& line : plot.lines) {
        auto* points = new QLineSeries;
        points->setName(qt(line.name));
        for (const auto& [year, value] : line.points) {
            points->append(year, value);
        }
        points->setPen(linePen(line));
        chart.addSeries(points);
        points->attachAxis(across);
        points->attachAxis(up);
        QLegendMarker& marker = *chart.legend()->markers(points).front();
        labelMarker(marker, line.legend, line.name);
        hideOnClick(marker);
    }
}

}  // namespace marivelt
