/*
 * Redraws its chart from scratch on each showSeries. Without a series it shows only a title note;
 * with one it draws drawdownPlot's lines against a year axis at the bottom and a percentage-fall
 * axis at the left.
 */
#include "drawdown_chart.hpp"

#include "app/comparison_plots.hpp"
#include "ui/chart_parts.hpp"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QVBoxLayout>

namespace marivelt {

DrawdownChart::DrawdownChart(NumberFormat format, QWidget* parent) : QWidget(parent), format_(std::move(format)) {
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
    const DrawdownPlot plot = drawdownPlot(*series, format_);
    // titleWithNote joins the plot's note to the title.
    chart.setTitle(titleWithNote("Fall from the peak", plot.note));
    auto* across = tickedAxis(plot.years, "Year (value at its end)");
    auto* up = tickedAxis(plot.falls, "Below the highest value so far (%)");
    chart.addAxis(across, Qt::AlignBottom);
    chart.addAxis(up, Qt::AlignLeft);
    addPlotLines(chart, plot.lines, across, up);
}

}  // namespace marivelt
