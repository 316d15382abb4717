/*
 * Builds the parts the chart tabs share: colours and pens chosen by a line's slot, legend entries
 * that toggle their series and show the full name on hover, a chart view with its own chart, a way
 * to empty that chart, category axes placed at the model's ticks, and pictures of a widget at a
 * given pixel size. addPlotLines joins most of these: each line becomes a series drawn with
 * linePen on the two given axes, and its legend marker is labelled and made clickable.
 */
#include "chart_parts.hpp"
#include "ui/qt_text.hpp"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QAbstractSeries>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <array>

namespace marivelt {

QColor portfolioColour() { return QColor(20, 20, 20); }

QColor fundColour(int slot) {
    static const std::array<QColor, 6> colours = {
        QColor(31, 119, 180), QColor(255, 127, 14), QColor(44, 160, 44),
        QColor(214, 39, 40),  QColor(148, 103, 189), QColor(140, 86, 75),
    };
    // Slots past 5 wrap around, so slot 7 takes the second colour.
    return colours[static_cast<std::size_t>(slot) % colours.size()];
}

QColor lineColour(const PlotLine& line) {
    switch (line.slot) {
        case kPortfolioSlot:
            return portfolioColour();
        case kBuyAndHoldSlot:
            return QColor(110, 110, 110);
        case kBenchmarkSlot:
            return QColor(0, 128, 128);
        case kRealSlot:
            return QColor(170, 0, 130);
        default:
            return fundColour(line.slot);
    }
}

QPen linePen(const PlotLine& line) {
    QPen pen(lineColour(line));
    // Width 4 for the portfolio, 3 for any other negative slot and 2 for funds; only slots below
    // kPortfolioSlot are dashed.
    pen.setWidth(line.slot == kPortfolioSlot ? 4 : line.slot < 0 ? 3 : 2);
    if (line.slot < kPortfolioSlot) {
        pen.setStyle(Qt::DashLine);
    }
    return pen;
}

void hideOnClick(QLegendMarker& marker) {
    // The marker is also the connection's context, so the connection goes when the marker does and
    // the captured reference is never used after that.
    QObject::connect(&marker, &QLegendMarker::clicked, &marker, [&marker] {
        QAbstractSeries* series = marker.series();
        series->setVisible(!series->isVisible());
        // Hiding a series hides its marker too; the entry stays to show it again.
        marker.setVisible(true);
        // The label keeps its hue and only its alpha changes: 0.4 while the series is hidden, 1.0
        // once it shows again.
        QColor label = marker.labelBrush().color();
        label.setAlphaF(series->isVisible() ? 1.0 : 0.4);
        marker.setLabelBrush(label);
    });
}

QChartView* newChartView(const QString& name, QWidget* parent) {
    auto* chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(4, 4, 4, 4));
    // The view takes the chart, and the parent takes the view.
    auto* view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void clearChart(QChart& chart) {
    // Qt deletes the removed series, but removeAxis only detaches an axis, so each axis is deleted
    // here.
    chart.removeAllSeries();
    for (QAbstractAxis* axis : chart.axes()) {
        chart.removeAxis(axis);
        delete axis;
    }
}

// A category axis labels the end of each category; the first tick, at
// the axis' start, ends a category of no width.
QCategoryAxis* tickedAxis(const ChartAxis& axis, const QString& title) {
    auto* drawn = new QCategoryAxis;
    drawn->setTitleText(title);
    drawn->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    drawn->setRange(axis.minimum, axis.maximum);
    // Without a start value the first category would begin at the first tick rather than at the
    // axis' minimum; the ticks are expected in rising order of position.
    drawn->setStartValue(axis.minimum);
    for (const AxisTick& tick : axis.ticks) {
        drawn->append(qt(tick.label), tick.position);
    }
    return drawn;
}

QString titleWithNote(const QString& title, const std::string& note) {
    // Only the note is escaped, because it is joined to the title with an HTML line break.
    return note.empty() ? title : title + "<br>" + qt(note).toHtmlEscaped();
}

void addPlotLines(QChart& chart, const std::vector<PlotLine>& lines, QCategoryAxis* across, QCategoryAxis* up) {
    for (const PlotLine& line : lines) {
        auto* points = new QLineSeries;
        points->setName(qt(line.name));
        for (const auto& [year, value] : line.points) {
            points->append(year, value);
        }
        points->setPen(linePen(line));
        chart.addSeries(points);
        points->attachAxis(across);
        points->attachAxis(up);
        // A line series has exactly one legend marker.
        QLegendMarker& marker = *chart.legend()->markers(points).front();
        labelMarker(marker, line.legend, line.name);
        hideOnClick(marker);
    }
}

void labelMarker(QLegendMarker& marker, const std::string& legend, const std::string& name) {
    marker.setLabel(qt(legend));
    QObject::connect(&marker, &QLegendMarker::hovered, &marker, [name = qt(name)](bool entered) {
        if (entered) {
            QToolTip::showText(QCursor::pos(), name);
        } else {
            QToolTip::hideText();
        }
    });
}

QImage pictureOf(QWidget& picture, const QSize& pixels) {
    const QSize shown = picture.size();
    // The scale is the smaller of the two ratios and never below 1: showing 450x310 and asking for
    // 900x620 gives 2, while asking for 300x200 gives 1.
    const double scale =
        std::max(1.0, std::min(double(pixels.width()) / shown.width(), double(pixels.height()) / shown.height()));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    auto* view = qobject_cast<QChartView*>(&picture);
    if (!view) {
        // Other widgets are drawn without their background, so the white fill shows behind them.
        picture.render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
    // The chart is laid out at the picture's size, drawn, and given back its own.
    QChart& chart = *view->chart();
    const QRectF onScreen = chart.geometry();
    // The chart is laid out at the requested size divided by the scale, 450x310 in the first
    // example, and then drawn doubled.
    chart.setGeometry(QRectF(QPointF(), QSizeF(pixels) / scale));
    chart.layout()->activate();
    view->scene()->render(&painter, QRectF(QPointF(), QSizeF(pixels) / scale), chart.geometry());
    // Restoring the on-screen geometry and laying the chart out again leaves the view as it was
    // before.
    chart.setGeometry(onScreen);
    chart.layout()->activate();
    return image;
}

}  // namespace marivelt
