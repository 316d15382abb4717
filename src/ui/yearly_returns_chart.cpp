#include "yearly_returns_chart.hpp"

#include "ui/chart_parts.hpp"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace marivelt {
namespace {

enum FundsAs { Lines, GroupedBars };

QBarSet* barsOf(const ChartLine& line, const QColor& colour) {
    auto* bars = new QBarSet(QString::fromStdString(line.name));
    for (const double value : line.returns) {
        bars->append(value);
    }
    bars->setColor(colour);
    bars->setBorderColor(colour);
    return bars;
}

// A line over the bars: year k stands at category k.
QLineSeries* lineOf(const ChartLine& line, const QColor& colour) {
    auto* points = new QLineSeries;
    points->setName(QString::fromStdString(line.name));
    for (std::size_t k = 0; k < line.returns.size(); ++k) {
        points->append(static_cast<double>(k), line.returns[k]);
    }
    QPen pen(colour);
    pen.setWidth(2);
    points->setPen(pen);
    points->setPointsVisible(true);
    return points;
}

std::vector<const ChartLine*> allLines(const ChartSeries& series) {
    std::vector<const ChartLine*> lines{&series.portfolio};
    for (const auto& fund : series.funds) {
        lines.push_back(&fund);
    }
    return lines;
}

}  // namespace

YearlyReturnsChart::YearlyReturnsChart(QWidget* parent) : QWidget(parent) {
    setObjectName("YearlyReturnsView");
    view_ = newChartView("YearlyReturnsChart", this);
    fundsAs_ = new QComboBox(this);
    fundsAs_->setObjectName("YearlyFundsAs");
    fundsAs_->addItem("Lines");
    fundsAs_->addItem("Grouped bars");
    connect(fundsAs_, &QComboBox::currentIndexChanged, this, [this] { draw(); });
    auto* label = new QLabel("&Funds as:", this);
    label->setBuddy(fundsAs_);
    auto* options = new QHBoxLayout;
    options->addWidget(label);
    options->addWidget(fundsAs_);
    options->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->addWidget(view_, 1);
    column->addLayout(options);
}

void YearlyReturnsChart::showSeries(const std::optional<ChartSeries>& series) {
    series_ = series;
    draw();
}

void YearlyReturnsChart::draw() {
    QChart& chart = *view_->chart();
    clearChart(chart);
    if (!series_) {
        chart.setTitle("Load six funds to see their yearly returns.");
        return;
    }
    chart.setTitle("Yearly returns");
    auto* across = new QBarCategoryAxis;
    across->setTitleText("Year");
    for (const auto& year : series_->years) {
        across->append(QString::fromStdString(year));
    }
    chart.addAxis(across, Qt::AlignBottom);
    auto* up = titledValueAxis("Return (% a year)", "%.0f");
    chart.addAxis(up, Qt::AlignLeft);

    auto* bars = new QBarSeries;
    bars->append(barsOf(series_->portfolio, portfolioColour()));
    const bool grouped = fundsAs_->currentIndex() == GroupedBars;
    if (grouped) {
        for (std::size_t slot = 0; slot < series_->funds.size(); ++slot) {
            bars->append(barsOf(series_->funds[slot], fundColour(static_cast<int>(slot))));
        }
    }
    chart.addSeries(bars);
    bars->attachAxis(across);
    bars->attachAxis(up);
    if (!grouped) {
        for (std::size_t slot = 0; slot < series_->funds.size(); ++slot) {
            QLineSeries* line = lineOf(series_->funds[slot], fundColour(static_cast<int>(slot)));
            chart.addSeries(line);
            line->attachAxis(across);
            line->attachAxis(up);
        }
    }
    // The axis spans every value drawn, the funds' as well as the portfolio's.
    double low = 0;
    double high = 0;
    for (const ChartLine* line : allLines(*series_)) {
        for (const double value : line->returns) {
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
    up->setRange(low, high == low ? low + 1 : high);
    up->applyNiceNumbers();
}

}  // namespace marivelt
