#include "main_canvas.hpp"

#include "ui/twips.hpp"

#include <QPainter>
#include <QPainterPath>

namespace marivelt {
namespace {

const QColor kSilver(192, 192, 192);
const QColor kPanel(224, 224, 224);

// The size the window was laid out at, in twips: 794 by 547 pixels.
constexpr int kCanvasWidthTwips = 11910;
constexpr int kCanvasHeightTwips = 8565;  // the year choosers below the columns

// A heading whose text starts at (left, top), in twips.
void heading(QPainter& painter, int left, int top, const QString& text) {
    const QFontMetrics metrics(painter.font());
    painter.drawText(QPoint(fromTwips(left), fromTwips(top) + metrics.ascent()), text);
}

// A heading over a control whose top is `controlTop`, in twips: the text
// ends a pixel above the control, its descenders clear of it whatever the font.
void headingOver(QPainter& painter, int left, int controlTop, const QString& text) {
    const QFontMetrics metrics(painter.font());
    painter.drawText(QPoint(fromTwips(left), fromTwips(controlTop) - 1 - metrics.descent()), text);
}

// Two lines ending at the right edge `right`, in twips.
void rightAlignedPair(QPainter& painter, int right, int top, const QString& first, const QString& second) {
    const QFontMetrics metrics(painter.font());
    const int x = fromTwips(right);
    const int y = fromTwips(top) + metrics.ascent();
    painter.drawText(QPoint(x - metrics.horizontalAdvance(first), y), first);
    painter.drawText(QPoint(x - metrics.horizontalAdvance(second), y + metrics.height()), second);
}

// Text centred over a grid column whose cell starts at `left`.
void columnHead(QPainter& painter, int left, int top, const QString& text) {
    const QFontMetrics metrics(painter.font());
    const int centre = fromTwips(left) + fromTwips(330) / 2;
    painter.drawText(QPoint(centre - metrics.horizontalAdvance(text) / 2, fromTwips(top) + metrics.ascent()), text);
}

// A row label level with a grid row whose cell top is `top`.
void rowLabel(QPainter& painter, int left, int top, const QString& text) {
    const QFontMetrics metrics(painter.font());
    const int middle = fromTwips(top) + fromTwips(255) / 2;
    painter.drawText(QPoint(fromTwips(left), middle + metrics.ascent() / 2 - 1), text);
}

void arrowHead(QPainter& painter, QPointF tip, qreal direction) {
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip.x() - 6 * direction, tip.y() - 3.5);
    head.lineTo(tip.x() - 6 * direction, tip.y() + 3.5);
    head.closeSubpath();
    painter.fillPath(head, painter.pen().color());
}

}  // namespace

MainCanvas::MainCanvas(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(false);
    // Smaller than designed, the canvas keeps its size and the window scrolls.
    setMinimumSize(designedSize());
}

QSize MainCanvas::designedSize() { return {fromTwips(kCanvasWidthTwips), fromTwips(kCanvasHeightTwips)}; }

void MainCanvas::place(QWidget* control, QRect designed) {
    placed_.push_back({control, designed, mainWindowGrowth(control->objectName().toStdString())});
    placeControl(placed_.back());
}

Extent MainCanvas::extra() const {
    return extraRoom({designedSize().width(), designedSize().height()}, {width(), height()});
}

void MainCanvas::placeControl(const PlacedControl& placed) const {
    const QRect& d = placed.designed;
    const Place grown = grownPlace({d.x(), d.y(), d.width(), d.height()}, placed.growth, extra());
    placed.control->setGeometry(grown.left, grown.top, grown.width, grown.height);
}

void MainCanvas::resizeEvent(QResizeEvent*) {
    for (const PlacedControl& placed : placed_) {
        placeControl(placed);
    }
}

void MainCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect(), kSilver);
    // The panel moves right with the style grid and the figures it holds.
    painter.translate(extra().width, 0);
    paintPanel(painter);
    painter.resetTransform();
    paintColumnHeadings(painter);
}

void MainCanvas::paintPanel(QPainter& painter) const {
    // The panel of figures and grids, with its etched frame and divider.
    const QRect panel = twipsRect(4740, 240, 11745 - 4740, 2820 - 240);
    painter.fillRect(panel, kPanel);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(panel.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::white);
    painter.drawRect(panel.adjusted(1, 1, -2, -2));
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(fromTwips(6990), panel.top() + 4, fromTwips(6990), panel.bottom() - 4);
    painter.setPen(Qt::white);
    painter.drawLine(fromTwips(6990) + 1, panel.top() + 4, fromTwips(6990) + 1, panel.bottom() - 4);

    QFont title = font();
    title.setPointSizeF(font().pointSizeF() * 2.1);
    title.setBold(true);
    title.setItalic(true);
    painter.setFont(title);
    painter.setPen(QColor(128, 128, 128));
    heading(painter, 5205 + 30, 405 + 30, "Marivelt");
    painter.setPen(Qt::white);
    heading(painter, 5205, 405, "Marivelt");

    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    rightAlignedPair(painter, 5835, 990, "Average", "Return");
    rightAlignedPair(painter, 5835, 1575, "Standard", "Deviation");
    rightAlignedPair(painter, 5835, 2130, "Allocation", "Deviation");
    heading(painter, 7065, 315, "Stock Funds Style %");
    heading(painter, 7455, 525, "Domestic");
    headingOver(painter, 7305, 1980, "International");
    heading(painter, 9375, 285, "Bond Funds %");
    heading(painter, 9075, 510, "Avg Weighted Mat");
    const QFontMetrics boldMetrics(bold);
    heading(painter, 9450, 1920, "Money");
    painter.drawText(QPoint(fromTwips(9450), fromTwips(1920) + boldMetrics.ascent() + boldMetrics.height()), "Market");
    heading(painter, 9225, 2505, "Unknown");

    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.875);
    painter.setFont(small);
    for (int c = 0; c < 3; ++c) {
        columnHead(painter, 7320 + 360 * c, 750, QStringList{"Val", "Bld", "Grw"}[c]);
        columnHead(painter, 9360 + 360 * c, 750, QStringList{"Sht", "Med", "Lng"}[c]);
    }
    const QStringList sizes = {"Large", "Medium", "Small"};
    const QStringList credit = {"Treasury/Agency", "Inv. Grade-Corp", "Below Inv. Grade"};
    const int domesticTops[] = {900, 1150, 1410};
    const int internationalTops[] = {1980, 2230, 2490};
    for (int r = 0; r < 3; ++r) {
        rowLabel(painter, 8385, domesticTops[r], sizes[r]);
        rowLabel(painter, 8385, internationalTops[r], sizes[r]);
        rowLabel(painter, 10440, domesticTops[r], credit[r]);
    }
}

void MainCanvas::paintColumnHeadings(QPainter& painter) const {
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(Qt::black);
    headingOver(painter, 2715, 3360, "Allocation By Fund");
    headingOver(painter, 8520, 3360, "Optimized Results");
    heading(painter, 450, 3900, "Year");
    heading(painter, 5955, 3900, "Composite");

    // "Total Annual Return Before Taxes" between two arrows over the fund columns.
    const QFontMetrics boldMetrics(bold);
    const QString returns = "Total Annual Return Before Taxes";
    const int left = fromTwips(1185);
    const int right = fromTwips(5715);
    const int textWidth = boldMetrics.horizontalAdvance(returns);
    const int textLeft = (left + right - textWidth) / 2;
    const int baseline = fromTwips(3900) + boldMetrics.ascent();
    painter.drawText(QPoint(textLeft, baseline), returns);
    const qreal middle = baseline - boldMetrics.ascent() / 2.0 + 1;
    painter.drawLine(QPointF(left + 2, middle), QPointF(textLeft - 6, middle));
    painter.drawLine(QPointF(textLeft + textWidth + 6, middle), QPointF(right - 2, middle));
    arrowHead(painter, QPointF(left, middle), -1);
    arrowHead(painter, QPointF(right, middle), 1);
}

}  // namespace marivelt
