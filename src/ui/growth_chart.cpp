#include "growth_chart.hpp"
#include "ui/qt_text.hpp"

#include "ui/chart_parts.hpp"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCategoryAxis>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QVBoxLayout>

namespace marivelt {

GrowthChart::GrowthChart(QWidget* parent) : QWidget(parent) {
    setObjectName("GrowthView");
    view_ = newChartView("GrowthChart", this);
    logScale_ = new QCheckBox("&Logarithmic scale", this);
    logScale_->setObjectName("GrowthLogScale");
    connect(logScale_, &QCheckBox::toggled, this, [this] { draw(); });
    auto* column = new QVBoxLayout(this);
    column->addWidget(view_, 1);
    column->addWidget(logScale_);
}

void GrowthChart::showSeries(const std::optional<ChartSeries>& series) {
    series_ = series;
    draw();
}

void GrowthChart::draw() {
    QChart& chart = *view_->chart();
    clearChart(chart);
    if (!series_) {
        chart.setTitle("Load six funds to see their growth.");
        return;
    }
    const bool logarithmic = logScale_->isChecked();
    const GrowthPlot plot = growthPlot(*series_, logarithmic);
    chart.setTitle(titleWithNote("Growth of 10,000", plot.note));
    auto* across = tickedAxis(plot.years, "Year (value at its end)");
    auto* up = tickedAxis(plot.values,
                          logarithmic ? "Value of 10,000 invested (logarithmic scale)" : "Value of 10,000 invested");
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
