/*
 * Draws the "Growth of 10,000" chart from the last series given to showSeries. Each draw clears
 * the chart and rebuilds its axes and lines from growthPlot for the scale the check box shows.
 * Toggling the box stores the choice in the settings store and redraws.
 */
#include "growth_chart.hpp"

#include "app/remembered_comparisons.hpp"
#include "ui/chart_parts.hpp"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCategoryAxis>
#include <QVBoxLayout>

namespace marivelt {

GrowthChart::GrowthChart(NumberFormat format, SettingsStore& settings, QWidget* parent)
    : QWidget(parent), format_(std::move(format)) {
    setObjectName("GrowthView");
    view_ = newChartView("GrowthChart", this);
    logScale_ = new QCheckBox("&Logarithmic scale", this);
    logScale_->setObjectName("GrowthLogScale");
    logScale_->setChecked(rememberedLogScale(settings));
    // The settings store is captured by reference, so it must outlive this widget for the toggle
    // to keep storing the scale.
    connect(logScale_, &QCheckBox::toggled, this, [this, &settings](bool logarithmic) {
        rememberLogScale(settings, logarithmic);
        draw();
    });
    auto* column = new QVBoxLayout(this);
    column->addWidget(view_, 1);
    column->addWidget(logScale_);
}

void GrowthChart::showSeries(const std::optional<ChartSeries>& series) {
    // The series is kept so that a later scale toggle can redraw without it being passed again.
    series_ = series;
    draw();
}

void GrowthChart::draw() {
    QChart& chart = *view_->chart();
    clearChart(chart);
    // With no series the cleared chart keeps only this title, with no axes or lines.
    if (!series_) {
        chart.setTitle("Load six funds to see their growth.");
        return;
    }
    const bool logarithmic = logScale_->isChecked();
    // The plot is recomputed on every draw, because its values, ticks and note depend on the scale
    // chosen.
    const GrowthPlot plot = growthPlot(*series_, logarithmic, format_);
    chart.setTitle(titleWithNote("Growth of 10,000", plot.note));
    auto* across = tickedAxis(plot.years, "Year (value at its end)");
    auto* up = tickedAxis(plot.values,
                          logarithmic ? "Value of 10,000 invested (logarithmic scale)" : "Value of 10,000 invested");
    // Both axes are added to the chart before addPlotLines is handed them for the lines.
    chart.addAxis(across, Qt::AlignBottom);
    chart.addAxis(up, Qt::AlignLeft);
    addPlotLines(chart, plot.lines, across, up);
}

}  // namespace marivelt
