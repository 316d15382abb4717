#include "summary_painter.hpp"

#include "ui/paper.hpp"
#include "ui/printed_charts.hpp"
#include "ui/qt_text.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <numeric>

namespace marivelt {
namespace {

constexpr double kSummaryTitlePoints = 13;
constexpr double kSubtitlePoints = 9;
constexpr double kTablePoints = 7;
constexpr double kTableTitlePoints = 8;
constexpr double kCellPaddingMillimetres = 1.2;
constexpr double kRowPaddingMillimetres = 0.8;
constexpr double kSectionGapMillimetres = 4;
constexpr double kLeastChartMillimetres = 40;
constexpr double kLeastNameMillimetres = 12;
constexpr double kCheckChartMillimetres = 38;

// Black type on a light background, white on a dark one.
QColor textOn(const QColor& background) { return background.lightness() < 140 ? Qt::white : Qt::black; }

SummaryTable figureTable(const std::string& title, const std::vector<SummaryFigure>& figures) {
    SummaryTable table{"", 1, {title, ""}, {}, {}};
    for (const SummaryFigure& figure : figures) {
        table.rows.push_back({figure.caption, figure.value});
    }
    return table;
}

class SummaryPainter {
public:
    explicit SummaryPainter(QPainter& painter)
        : painter_(painter),
          mm_(pixelsPerMillimetre(painter)),
          cells_(paperFont(kTablePoints), painter.device()),
          headings_(paperFont(kTablePoints, true), painter.device()) {}

    double mm(double millimetres) const { return millimetres * mm_; }
    double rowHeight() const { return headings_.height() + mm(kRowPaddingMillimetres); }

    double tableHeight(const SummaryTable& table) const {
        const auto lines = static_cast<double>(table.rows.size() + 1 + (table.title.empty() ? 0 : 1));
        return lines * rowHeight();
    }

    // A line of type in `points`, aligned in the width; returns its height.
    double line(const QPointF& topLeft, double width, const QString& text, double points, bool bold,
                Qt::Alignment alignment = Qt::AlignLeft) {
        painter_.setFont(paperFont(points, bold));
        painter_.setPen(Qt::black);
        const double height = QFontMetricsF(painter_.font(), painter_.device()).height();
        painter_.drawText(QRectF(topLeft.x(), topLeft.y(), width, height), alignment | Qt::AlignVCenter, text);
        return height;
    }

    void rule(double top, double left, double right, double millimetres) {
        painter_.setPen(QPen(QColor(120, 120, 120), mm(millimetres)));
        painter_.drawLine(QPointF(left, top), QPointF(right, top));
    }

    // The table from `topLeft` within `width`: its title, its headings in
    // bold over a rule, its rows; words left-aligned, figures right-aligned.
    // The widest word column gives up room, its texts cut with "…", when
    // the table is wider than `width`. Returns its height.
    double table(const QPointF& topLeft, double width, const SummaryTable& table) {
        double top = topLeft.y();
        if (!table.title.empty()) {
            line(QPointF(topLeft.x(), top), width, qt(table.title), kTableTitlePoints, true);
            top += rowHeight();
        }
        const std::vector<double> widths = columnWidths(table, width);
        const double right = topLeft.x() + std::accumulate(widths.begin(), widths.end(), 0.0);
        paintRow(topLeft.x(), top, widths, table.headings, {}, true, table.wordColumns);
        top += rowHeight();
        rule(top, topLeft.x(), right, 0.2);
        for (std::size_t row = 0; row < table.rows.size(); ++row) {
            const auto& shading = row < table.shading.size() ? table.shading[row] : std::vector<std::optional<Rgb>>();
            paintRow(topLeft.x(), top, widths, table.rows[row], shading, false, table.wordColumns);
            top += rowHeight();
        }
        return top - topLeft.y();
    }

    // The table's width when nothing is cut, its title included.
    double tableWidth(const SummaryTable& table) const {
        const auto widths = columnWidths(table, std::numeric_limits<double>::infinity());
        const QFontMetricsF title(paperFont(kTableTitlePoints, true), painter_.device());
        return std::max(std::accumulate(widths.begin(), widths.end(), 0.0), title.horizontalAdvance(qt(table.title)));
    }

    // Two tables side by side, the first at the left and the second at the
    // right edge, when both fit across `width`; else one under the other.
    // Returns their height.
    double sideBySide(const QPointF& topLeft, double width, const SummaryTable& first, const SummaryTable* second) {
        const double firstHeight = table(topLeft, width, first);
        if (!second) {
            return firstHeight;
        }
        if (fitSideBySide(width, first, *second)) {
            const double secondWidth = tableWidth(*second);
            return std::max(firstHeight, table(topLeft + QPointF(width - secondWidth, 0), secondWidth, *second));
        }
        const double below = firstHeight + rowHeight();
        return below + table(topLeft + QPointF(0, below), width, *second);
    }

    double sideBySideHeight(double width, const SummaryTable& first, const SummaryTable* second) const {
        if (!second) {
            return tableHeight(first);
        }
        return fitSideBySide(width, first, *second) ? std::max(tableHeight(first), tableHeight(*second))
                                                    : tableHeight(first) + rowHeight() + tableHeight(*second);
    }

    // The three grids side by side, each as wide as it needs, and under
    // them money market and unknown.
    void styleGrid(const QPointF& topLeft, double width, const SummaryPage& summary) {
        const double gap = mm(kSectionGapMillimetres);
        double left = topLeft.x();
        for (const SummaryTable& grid : summary.styleGrids) {
            const double gridWidth = std::min(tableWidth(grid), topLeft.x() + width - left);
            table(QPointF(left, topLeft.y()), gridWidth, grid);
            left += gridWidth + gap;
        }
        QStringList others;
        for (const SummaryFigure& figure : summary.styleOthers) {
            others << qt(figure.caption) + "  " + qt(figure.value);
        }
        const QPointF under(topLeft.x() + padding(), topLeft.y() + tableHeight(summary.styleGrids[0]));
        line(under, width, others.join("        "), kTablePoints, false);
    }

    double styleGridHeight(const SummaryPage& summary) const {
        return tableHeight(summary.styleGrids[0]) + rowHeight();
    }

    // The out-of-sample check: its title, its sentence across `width`, and
    // its chart on the left half with the legend beside it.
    void outOfSample(const QPointF& topLeft, double width, const OutOfSampleSummary& check) {
        double top = topLeft.y();
        line(QPointF(topLeft.x(), top), width, "Out of sample", kTableTitlePoints, true);
        top += rowHeight();
        painter_.setFont(paperFont(kTablePoints));
        painter_.setPen(Qt::black);
        const double sentence = sentenceHeight(width, check.sentence);
        painter_.drawText(QRectF(topLeft.x(), top, width, sentence), Qt::TextWordWrap, qt(check.sentence));
        top += sentence + mm(1);
        const double gap = mm(kSectionGapMillimetres);
        const double half = (width - gap) / 2;
        paintGrowthPlot(painter_, QRectF(topLeft.x(), top, half, mm(kCheckChartMillimetres)), check.growth);
        paintPlotLegend(painter_, QPointF(topLeft.x() + half + gap, top + mm(kCheckChartMillimetres) / 3), half,
                        check.growth.lines);
    }

    double outOfSampleHeight(double width, const OutOfSampleSummary& check) const {
        return rowHeight() + sentenceHeight(width, check.sentence) + mm(1) + mm(kCheckChartMillimetres);
    }

private:
    double padding() const { return mm(kCellPaddingMillimetres); }

    double sentenceHeight(double width, const std::string& sentence) const {
        return cells_.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, qt(sentence)).height();
    }

    bool fitSideBySide(double width, const SummaryTable& first, const SummaryTable& second) const {
        return tableWidth(first) + mm(kSectionGapMillimetres) + tableWidth(second) <= width;
    }

    std::vector<double> columnWidths(const SummaryTable& table, double width) const {
        std::vector<double> widths;
        for (std::size_t column = 0; column < table.headings.size(); ++column) {
            double widest = headings_.horizontalAdvance(qt(table.headings[column]));
            for (const auto& row : table.rows) {
                if (column < row.size()) {
                    widest = std::max(widest, cells_.horizontalAdvance(qt(row[column])));
                }
            }
            // A little slack, so that rounding never cuts the widest text.
            widths.push_back(widest + 2 * padding() + mm(0.5));
        }
        const double excess = std::accumulate(widths.begin(), widths.end(), 0.0) - width;
        const auto words = std::min<std::ptrdiff_t>(table.wordColumns, static_cast<std::ptrdiff_t>(widths.size()));
        if (excess > 0 && words > 0) {
            double& widestWords = *std::max_element(widths.begin(), widths.begin() + words);
            widestWords = std::max(mm(kLeastNameMillimetres), widestWords - excess);
        }
        return widths;
    }

    void paintRow(double left, double top, const std::vector<double>& widths, const std::vector<std::string>& cells,
                  const std::vector<std::optional<Rgb>>& shading, bool heading, int wordColumns) {
        painter_.setFont(paperFont(kTablePoints, heading));
        const QFontMetricsF& metrics = heading ? headings_ : cells_;
        for (std::size_t column = 0; column < widths.size() && column < cells.size(); ++column) {
            const QRectF cell(left, top, widths[column], rowHeight());
            QColor ink = Qt::black;
            if (column < shading.size() && shading[column]) {
                const QColor fill(shading[column]->red, shading[column]->green, shading[column]->blue);
                painter_.fillRect(cell, fill);
                ink = textOn(fill);
            }
            painter_.setPen(ink);
            const bool words = static_cast<int>(column) < wordColumns;
            const QRectF inside = cell.adjusted(padding(), 0, -padding(), 0);
            const QString text = metrics.elidedText(qt(cells[column]), Qt::ElideRight, inside.width());
            painter_.drawText(inside, (words ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, text);
            left += widths[column];
        }
    }

    QPainter& painter_;
    double mm_;
    QFontMetricsF cells_;
    QFontMetricsF headings_;
};

}  // namespace

void paintSummary(QPainter& painter, const QRectF& page, const SummaryPage& summary) {
    painter.save();
    SummaryPainter paint(painter);
    const double gap = paint.mm(kSectionGapMillimetres);
    const double left = page.left();
    const double width = page.width();
    double top = page.top();

    const double titleHeight = paint.line(QPointF(left, top), width, qt(summary.title), kSummaryTitlePoints, true);
    paint.line(QPointF(left, top), width, qt(summary.date), kSubtitlePoints, false, Qt::AlignRight);
    top += titleHeight;
    top += paint.line(QPointF(left, top), width, qt(summary.subtitle), kSubtitlePoints, false);
    if (!summary.note.empty()) {
        top += paint.line(QPointF(left, top), width, qt(summary.note), kSubtitlePoints, true);
    }
    top += paint.mm(1);
    paint.rule(top, left, page.right(), 0.3);
    top += paint.mm(2);

    const SummaryTable portfolio = figureTable("Portfolio", summary.portfolio);
    top += paint.sideBySide(QPointF(left, top), width, summary.funds, &portfolio) + gap;

    const std::optional<SummaryTable> benchmark =
        summary.benchmark.empty() ? std::nullopt
                                  : std::optional(figureTable(summary.benchmarkTitle, summary.benchmark));
    const SummaryTable* besideCorrelation = benchmark ? &*benchmark : nullptr;
    // A check of other funds than these six is never on the page.
    const OutOfSampleSummary* check = summary.series && summary.outOfSample ? &*summary.outOfSample : nullptr;
    if (summary.series) {
        double below = paint.tableHeight(summary.fundsAlone) + gap +
                       paint.sideBySideHeight(width, summary.correlation, besideCorrelation) + gap +
                       paint.styleGridHeight(summary) + chartLegendHeight(painter, width, *summary.series) +
                       paint.mm(1) + gap;
        if (check) {
            below += paint.outOfSampleHeight(width, *check) + gap;
        }
        const double chartHeight = std::max(paint.mm(kLeastChartMillimetres), page.bottom() - top - below);
        const double half = (width - gap) / 2;
        paintGrowthChart(painter, QRectF(left, top, half, chartHeight), *summary.series, summary.numberFormat);
        paintYearlyReturnsChart(painter, QRectF(left + half + gap, top, half, chartHeight), *summary.series,
                                summary.numberFormat);
        top += chartHeight + paint.mm(1);
        top += paintChartLegend(painter, QPointF(left, top), width, *summary.series) + gap;
        top += paint.table(QPointF(left, top), width, summary.fundsAlone) + gap;
        top += paint.sideBySide(QPointF(left, top), width, summary.correlation, besideCorrelation) + gap;
    }
    paint.styleGrid(QPointF(left, top), width, summary);
    if (check) {
        paint.outOfSample(QPointF(left, top + paint.styleGridHeight(summary) + gap), width, *check);
    }
    painter.restore();
}

}  // namespace marivelt
