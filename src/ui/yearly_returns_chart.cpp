/*
 * Draws the yearly returns of a ChartSeries in a Qt chart, with the years as bar categories along
 * the bottom and a ticked return axis on the left. showSeries stores the series and redraws. A
 * change of the "Funds as" chooser redraws from that stored copy, so draw reads only series_ and
 * fundsAs_. Lines with a negative slot always become bar sets. The other lines join the same bar
 * series when grouping is chosen and become separate line series otherwise. Each legend marker is
 * then labelled from its line's legend and name.
 */
#include "yearly_returns_chart.hpp"
#include "ui/qt_text.hpp"

#include "app/chart_plots.hpp"
#include "ui/chart_parts.hpp"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QVBoxLayout>

namespace marivelt {
namespace {

// The values follow the order in which the constructor adds the chooser's items, so currentIndex
// compares with them directly: 0 is Lines and 1 is GroupedBars.
enum FundsAs { Lines, GroupedBars };

// Only the values are appended and the years are dropped, so a value lands in the category at its
// position in line.points.
QBarSet* barsOf(const PlotLine& line) {
    auto* bars = new QBarSet(qt(line.name));
    for (const auto& [year, value] : line.points) {
        bars->append(value);
    }
    bars->setColor(lineColour(line));
    bars->setBorderColor(lineColour(line));
    return bars;
}

// A line over the bars: year k stands at category k.
QLineSeries* lineOf(const PlotLine& line) {
    auto* points = new QLineSeries;
    points->setName(qt(line.name));
    for (const auto& [year, value] : line.points) {
        points->append(year, value);
    }
    QPen pen(lineColour(line));
    pen.setWidth(2);
    points->setPen(pen);
    points->setPointsVisible(true);
    return points;
}

}  // namespace

YearlyReturnsChart::YearlyReturnsChart(NumberFormat format, QWidget* parent)
    : QWidget(parent), format_(std::move(format)) {
    setObjectName("YearlyReturnsView");
    view_ = newChartView("YearlyReturnsChart", this);
    fundsAs_ = new QComboBox(this);
    fundsAs_->setObjectName("YearlyFundsAs");
    fundsAs_->addItem("Lines");
    fundsAs_->addItem("Grouped bars");
    // Each change of the chooser redraws from series_, so the new choice shows without another
    // showSeries call.
    connect(fundsAs_, &QComboBox::currentIndexChanged, this, [this] { draw(); });
    // "&n" marks Alt+N, and the buddy sends that key's focus to the chooser.
    auto* label = new QLabel("Fu&nds as:", this);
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
    // Each draw starts by clearing the chart, so the axes and series added below are not stacked
    // on those of an earlier draw.
    QChart& chart = *view_->chart();
    clearChart(chart);
    if (!series_) {
        chart.setTitle("Load six funds to see their yearly returns.");
        return;
    }
    // The note is added only when the series is not allocated.
    chart.setTitle(titleWithNote("Yearly returns", series_->allocated ? "" : kNoAllocationNote));
    auto* across = new QBarCategoryAxis;
    across->setTitleText("Year");
    for (const auto& year : series_->years) {
        across->append(qt(year));
    }
    chart.addAxis(across, Qt::AlignBottom);
    auto* up = tickedAxis(yearlyReturnAxis(*series_, format_), "Return (% a year)");
    chart.addAxis(up, Qt::AlignLeft);

    // The portfolio always as bars; the funds as bars beside it or as lines over it.
    const bool grouped = fundsAs_->currentIndex() == GroupedBars;
    auto* bars = new QBarSeries;
    // barLines keeps each bar set's PlotLine in append order, so the bar series' legend markers
    // can be matched to them by index below.
    std::vector<const PlotLine*> barLines;
    std::vector<std::pair<QLineSeries*, const PlotLine*>> lines;
    // plotted outlives the loop because barLines and lines keep pointers into it until the end of
    // draw.
    const std::vector<PlotLine> plotted = yearlyReturnLines(*series_);
    for (const PlotLine& line : plotted) {
        // A negative slot takes the bar path in either mode; other lines become bars only when
        // grouping is chosen.
        if (line.slot < 0 || grouped) {
            bars->append(barsOf(line));
            barLines.push_back(&line);
        } else {
            lines.emplace_back(lineOf(line), &line);
        }
    }
    // Qt's attachAxis needs both the series and the axis to be in the chart already, so addSeries
    // comes first.
    chart.addSeries(bars);
    bars->attachAxis(across);
    bars->attachAxis(up);
    const auto barMarkers = chart.legend()->markers(bars);
    for (qsizetype k = 0; k < barMarkers.size(); ++k) {
        labelMarker(*barMarkers[k], barLines[static_cast<std::size_t>(k)]->legend,
                    barLines[static_cast<std::size_t>(k)]->name);
    }
    for (const auto& [series, line] : lines) {
        chart.addSeries(series);
        series->attachAxis(across);
        series->attachAxis(up);
        // A line series has a single legend marker, so front() is the one to label.
        labelMarker(*chart.legend()->markers(series).front(), line->legend, line->name);
    }
}

}  // namespace marivelt
