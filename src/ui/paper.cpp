/*
 * Converts paper measures to device pixels, taking millimetres from the device's logical
 * horizontal DPI at 25.4 to the inch, and gives the system's general font at a point size.
 */
#include "paper.hpp"

#include <QFontDatabase>
#include <QPaintDevice>
#include <QPainter>

namespace marivelt {

double pixelsPerMillimetre(const QPainter& painter) { return painter.device()->logicalDpiX() / 25.4; }

QFont paperFont(double points, bool bold) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace marivelt
