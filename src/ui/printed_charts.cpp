/*
 * Paints the growth and yearly-return charts and their legend on a painter in paper units, so they
 * print the same size on any device. ChartPainter holds the painter, the device's pixels per
 * millimetre and the label metrics. Its title method takes the top of an area, and frame reserves
 * margins for labels and returns a PlotFrame that maps values to device points. The line, bar and
 * label methods draw through that frame. Each function that paints saves and restores the painter
 * around its work, and legendLayout's one layout both paints the legend and measures it.
 */
#include "printed_charts.hpp"

#include "app/chart_plots.hpp"
#include "ui/chart_parts.hpp"
#include "ui/paper.hpp"
#include "ui/qt_text.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace marivelt {
namespace {

constexpr double kLabelPoints = 6.5;
constexpr double kChartTitlePoints = 8;
// The window's pens are so many screen pixels wide; on paper each is this many millimetres.
constexpr double kScreenPixelMillimetres = 0.15;
constexpr double kGapMillimetres = 1.2;
// A bar at year x spans x − 0.3 to x + 0.3.
constexpr double kBarShare = 0.6;  // of a year's width
constexpr double kPointMillimetres = 0.5;
constexpr double kSampleMillimetres = 6;

// Where a value stands in the plot: x from left to right, y from the bottom up.
struct PlotFrame {
    QRectF plot;
    double xMinimum = 0;
    double xMaximum = 1;
    double yMinimum = 0;
    double yMaximum = 1;

    // Maps a value to device pixels, flipping y because device y grows downward. With a plot 400
    // wide from 100 and years 2000 to 2020, x = 2005 lands at 100 + 5 / 20 × 400 = 200.
    QPointF at(double x, double y) const {
        return {plot.left() + (x - xMinimum) / (xMaximum - xMinimum) * plot.width(),
                plot.bottom() - (y - yMinimum) / (yMaximum - yMinimum) * plot.height()};
    }
};

// Made afresh for each chart. It changes the painter's pen, brush and font and leaves restoring
// them to the caller.
class ChartPainter {
public:
    explicit ChartPainter(QPainter& painter)
        : painter_(painter), mm_(pixelsPerMillimetre(painter)), labels_(paperFont(kLabelPoints), painter.device()) {}

    double mm(double millimetres) const { return millimetres * mm_; }

    QPen pen(const QColor& colour, double millimetres) const {
        QPen drawn(colour);
        drawn.setWidthF(mm(millimetres));
        return drawn;
    }

    // The title, centred, and the note under it; returns what is left of `area` below them.
    QRectF title(const QRectF& area, const QString& title, const std::string& note) {
        painter_.setFont(paperFont(kChartTitlePoints, true));
        const QFontMetricsF metrics(painter_.font(), painter_.device());
        painter_.setPen(Qt::black);
        painter_.drawText(QRectF(area.left(), area.top(), area.width(), metrics.height()), Qt::AlignHCenter, title);
        double top = area.top() + metrics.height();
        if (!note.empty()) {
            painter_.setFont(paperFont(kLabelPoints));
            painter_.drawText(QRectF(area.left(), top, area.width(), labels_.height()), Qt::AlignHCenter, qt(note));
            top += labels_.height();
        }
        top += mm(kGapMillimetres);
        return QRectF(area.left(), top, area.width(), area.bottom() - top);
    }

    // Lays the plot out in `area` with room for the value labels on its left
    // and the year labels under it, and draws the value grid and the frame.
    PlotFrame frame(const QRectF& area, double xMinimum, double xMaximum, const ChartAxis& values) {
        double widest = 0;
        for (const AxisTick& tick : values.ticks) {
            widest = std::max(widest, labels_.horizontalAdvance(qt(tick.label)));
        }
        // The widest value label plus a gap sets the left margin; the bottom leaves room for a row
        // of year labels and a gap.
        const double left = area.left() + widest + mm(kGapMillimetres);
        const double bottom = area.bottom() - labels_.height() - mm(kGapMillimetres);
        // The top is half a label down, so the label of a tick at the maximum is not cut off at
        // the area's top.
        const PlotFrame frame{QRectF(QPointF(left, area.top() + labels_.height() / 2), QPointF(area.right(), bottom)),
                              xMinimum, xMaximum, values.minimum, values.maximum};
        painter_.setFont(paperFont(kLabelPoints));
        for (const AxisTick& tick : values.ticks) {
            // Value ticks sit at the left edge. The grid lines are drawn before the frame, so the
            // frame lies over them.
            const QPointF at = frame.at(xMinimum, tick.position);
            painter_.setPen(pen(QColor(215, 215, 215), 0.15));
            painter_.drawLine(at, QPointF(frame.plot.right(), at.y()));
            painter_.setPen(Qt::black);
            const QRectF label(area.left(), at.y() - labels_.height() / 2, widest, labels_.height());
            painter_.drawText(label, Qt::AlignRight | Qt::AlignVCenter, qt(tick.label));
        }
        painter_.setPen(pen(QColor(90, 90, 90), 0.2));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(frame.plot);
        return frame;
    }

    // The labels of the years under the plot, each centred on its place.
    void yearLabels(const PlotFrame& frame, const std::vector<AxisTick>& ticks) {
        painter_.setFont(paperFont(kLabelPoints));
        painter_.setPen(Qt::black);
        for (const AxisTick& tick : ticks) {
            const QPointF at = frame.at(tick.position, frame.yMinimum);
            painter_.setPen(pen(QColor(90, 90, 90), 0.2));
            // A 0.8-millimetre mark hangs below the plot at each year.
            painter_.drawLine(at, at + QPointF(0, mm(0.8)));
            painter_.setPen(Qt::black);
            const double width = labels_.horizontalAdvance(qt(tick.label)) + mm(1);
            painter_.drawText(QRectF(at.x() - width / 2, at.y() + mm(kGapMillimetres), width, labels_.height()),
                              Qt::AlignHCenter, qt(tick.label));
        }
    }

    // A plotted line with the window's colour and dashes, its width on paper.
    QPen linePenOnPaper(const PlotLine& line) const {
        QPen drawn = linePen(line);
        // The window's width in screen pixels becomes millimetres, then device pixels.
        drawn.setWidthF(mm(drawn.widthF() * kScreenPixelMillimetres));
        drawn.setCapStyle(Qt::RoundCap);
        drawn.setJoinStyle(Qt::RoundJoin);
        return drawn;
    }

    // A line with no points draws nothing. `marked` adds a dot of the line's colour at each point,
    // with no outline.
    void curve(const PlotFrame& frame, const PlotLine& line, bool marked) {
        if (line.points.empty()) {
            return;
        }
        QPainterPath path(frame.at(line.points.front().first, line.points.front().second));
        for (const auto& [x, y] : line.points) {
            path.lineTo(frame.at(x, y));
        }
        painter_.setPen(linePenOnPaper(line));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawPath(path);
        if (marked) {
            painter_.setPen(Qt::NoPen);
            painter_.setBrush(lineColour(line));
            for (const auto& [x, y] : line.points) {
                painter_.drawEllipse(frame.at(x, y), mm(kPointMillimetres), mm(kPointMillimetres));
            }
        }
    }

    void bars(const PlotFrame& frame, const PlotLine& line) {
        QColor fill = lineColour(line);
        fill.setAlpha(80);
        painter_.setPen(pen(lineColour(line), 0.15));
        painter_.setBrush(fill);
        for (const auto& [x, y] : line.points) {
            // Each bar spans its value to zero. For a negative return the first corner lies below
            // the second, and normalized makes the rectangle's height positive.
            painter_.drawRect(QRectF(frame.at(x - kBarShare / 2, y), frame.at(x + kBarShare / 2, 0)).normalized());
        }
    }

    const QFontMetricsF& labelMetrics() const { return labels_; }

private:
    QPainter& painter_;
    double mm_;
    QFontMetricsF labels_;
};

// The years under the yearly returns, year k at k: every one when they fit,
// else every k-th counted back from the last, for the smallest k that fits.
std::vector<AxisTick> categoryTicks(const std::vector<std::string>& years, double plotWidth,
                                    const QFontMetricsF& metrics) {
    double widest = 0;
    for (const auto& year : years) {
        widest = std::max(widest, metrics.horizontalAdvance(qt(year)));
    }
    const double room = plotWidth / static_cast<double>(std::max<std::size_t>(years.size(), 1));
    // Labels get 40% of their width as space. 30 years on 600 pixels leave 20 each, and a 30-pixel
    // label needs 30 × 1.4 / 20 = 2.1, so every 3rd year is labelled.
    const auto step = static_cast<std::size_t>(std::max(1.0, std::ceil(widest * 1.4 / room)));
    std::vector<AxisTick> ticks;
    // Counting back keeps the last year labelled. With 30 years and step 3, k runs 30, 27, ..., 3,
    // labelling indices 29, 26, ..., 2. With no years, step is 1 and k starts at 0, so no tick is
    // made.
    for (std::size_t k = years.size(); k >= step; k -= step) {
        ticks.push_back({static_cast<double>(k - 1), years[k - 1]});
    }
    std::reverse(ticks.begin(), ticks.end());
    return ticks;
}

// The legend's entries in rows of `columns`, each entry a sample line and a name.
struct LegendLayout {
    std::vector<PlotLine> lines;
    std::size_t columns = 1;
    double entryWidth = 0;
    double sampleWidth = 0;
    double rowHeight = 0;

    // Rows round up: 5 entries in 2 columns take 3 rows.
    double height() const { return static_cast<double>((lines.size() + columns - 1) / columns) * rowHeight; }
};

LegendLayout legendLayout(const QPainter& painter, double width, std::vector<PlotLine> lines) {
    const double mm = pixelsPerMillimetre(painter);
    const QFontMetricsF metrics(paperFont(kLabelPoints), painter.device());
    LegendLayout legend{std::move(lines), 1, 0, kSampleMillimetres * mm, metrics.height()};
    double widest = 0;
    for (const PlotLine& line : legend.lines) {
        widest = std::max(widest, metrics.horizontalAdvance(qt(line.legend)));
    }
    // An entry is its sample, the widest name, the gap before the name and 4 more millimetres of
    // space.
    legend.entryWidth = legend.sampleWidth + widest + (kGapMillimetres + 4) * mm;
    // As many columns as whole entries fit, never fewer than one.
    legend.columns = static_cast<std::size_t>(std::max(1.0, std::floor(width / legend.entryWidth)));
    return legend;
}

// The legend needs the growth chart's lines only, not its labels.
std::vector<PlotLine> legendLines(const ChartSeries& series) { return growthPlot(series, false, NumberFormat{}).lines; }

}  // namespace

void paintGrowthChart(QPainter& painter, const QRectF& area, const ChartSeries& series, const NumberFormat& format) {
    paintGrowthPlot(painter, area, growthPlot(series, false, format));
}

void paintGrowthPlot(QPainter& painter, const QRectF& area, const GrowthPlot& plot) {
    painter.save();
    ChartPainter chart(painter);
    // The frame is laid out in what the title leaves, and growth curves carry no dots.
    const QRectF below = chart.title(area, "Growth of 10,000 (value at each year's end)", plot.note);
    const PlotFrame frame = chart.frame(below, plot.years.minimum, plot.years.maximum, plot.values);
    chart.yearLabels(frame, plot.years.ticks);
    for (const PlotLine& line : plot.lines) {
        chart.curve(frame, line, false);
    }
    painter.restore();
}

void paintYearlyReturnsChart(QPainter& painter, const QRectF& area, const ChartSeries& series,
                             const NumberFormat& format) {
    painter.save();
    ChartPainter chart(painter);
    const QRectF below =
        chart.title(area, "Yearly returns (% a year)", series.allocated ? std::string() : kNoAllocationNote);
    const double years = static_cast<double>(series.years.size());
    // Year k sits at k, in the middle of a slot from k − 0.5 to k + 0.5, so the first and last
    // bars are not cut at the edges.
    const PlotFrame frame = chart.frame(below, -0.5, years - 0.5, yearlyReturnAxis(series, format));
    chart.yearLabels(frame, categoryTicks(series.years, frame.plot.width(), chart.labelMetrics()));
    painter.setPen(chart.pen(QColor(60, 60, 60), 0.25));
    // A line at zero across the plot separates gains from losses.
    painter.drawLine(frame.at(-0.5, 0), frame.at(years - 0.5, 0));
    const std::vector<PlotLine> lines = yearlyReturnLines(series);
    // Portfolio bars go first, so the other lines, dotted, are drawn over them.
    for (const PlotLine& line : lines) {
        if (line.slot == kPortfolioSlot) {
            chart.bars(frame, line);
        }
    }
    for (const PlotLine& line : lines) {
        if (line.slot != kPortfolioSlot) {
            chart.curve(frame, line, true);
        }
    }
    painter.restore();
}

double paintChartLegend(QPainter& painter, const QPointF& topLeft, double width, const ChartSeries& series) {
    // Painting and measuring both take their lines from legendLines, so the height reserved
    // matches the height painted.
    return paintPlotLegend(painter, topLeft, width, legendLines(series));
}

double chartLegendHeight(const QPainter& painter, double width, const ChartSeries& series) {
    return plotLegendHeight(painter, width, legendLines(series));
}

double paintPlotLegend(QPainter& painter, const QPointF& topLeft, double width, const std::vector<PlotLine>& lines) {
    painter.save();
    const LegendLayout legend = legendLayout(painter, width, lines);
    ChartPainter chart(painter);
    painter.setFont(paperFont(kLabelPoints));
    for (std::size_t k = 0; k < legend.lines.size(); ++k) {
        // Entries fill rows left to right: with 3 columns, entry 4 goes to row 1, column 1.
        const QPointF at = topLeft + QPointF(static_cast<double>(k % legend.columns) * legend.entryWidth,
                                             static_cast<double>(k / legend.columns) * legend.rowHeight);
        const double middle = legend.rowHeight / 2;
        painter.setPen(chart.linePenOnPaper(legend.lines[k]));
        painter.drawLine(at + QPointF(0, middle), at + QPointF(legend.sampleWidth, middle));
        painter.setPen(Qt::black);
        const double textLeft = legend.sampleWidth + chart.mm(kGapMillimetres);
        painter.drawText(QRectF(at.x() + textLeft, at.y(), legend.entryWidth - textLeft, legend.rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, qt(legend.lines[k].legend));
    }
    painter.restore();
    return legend.height();
}

double plotLegendHeight(const QPainter& painter, double width, const std::vector<PlotLine>& lines) {
    return legendLayout(painter, width, lines).height();
}

}  // namespace marivelt
