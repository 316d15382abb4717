#include "growth_chart.hpp"

#include "ui/chart_parts.hpp"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QValueAxis>
#include <QVBoxLayout>

namespace marivelt {
namespace {

QLineSeries* growthLine(const ChartLine& line, const ChartSeries& series, bool logarithmic) {
    auto* points = new QLineSeries;
    points->setName(QString::fromStdString(line.name));
    points->append(series.yearPositions.front() - 1, kGrowthStart);
    for (std::size_t k = 0; k < line.risk.growth.size(); ++k) {
        const double value = line.risk.growth[k].value;
        // A logarithm has no place for nothing left.
        if (logarithmic && value <= 0) {
            break;
        }
        points->append(series.yearPositions[k], value);
    }
    return points;
}

}  // namespace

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
    chart.setTitle("Growth of 10,000");
    const bool logarithmic = logScale_->isChecked();
    auto* across = yearAxis("Year (value at its end)", series_->yearPositions.front() - 1,
                            series_->yearPositions.back());
    chart.addAxis(across, Qt::AlignBottom);
    QAbstractAxis* up = nullptr;
    if (logarithmic) {
        auto* axis = new QLogValueAxis;
        axis->setBase(10);
        axis->setMinorTickCount(-1);
        axis->setLabelFormat("%.0f");
        up = axis;
    } else {
        up = titledValueAxis("", "%.0f");
    }
    up->setTitleText("Value of 10,000 invested");
    chart.addAxis(up, Qt::AlignLeft);

    auto add = [&](const ChartLine& line, const QColor& colour, int width) {
        QLineSeries* points = growthLine(line, *series_, logarithmic);
        chart.addSeries(points);
        points->attachAxis(across);
        points->attachAxis(up);
        QPen pen(colour);
        pen.setWidth(width);
        points->setPen(pen);
    };
    for (std::size_t slot = 0; slot < series_->funds.size(); ++slot) {
        add(series_->funds[slot], fundColour(static_cast<int>(slot)), 2);
    }
    add(series_->portfolio, portfolioColour(), 4);
    if (!logarithmic) {
        static_cast<QValueAxis*>(up)->applyNiceNumbers();
    }
}

}  // namespace marivelt
