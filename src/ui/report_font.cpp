/*
 * Picks the report's type: the system fixed font at 10 points, or, when its printable ASCII
 * advances differ, the first installed fixed-pitch family whose measured advances all match.
 */
#include "report_font.hpp"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

namespace marivelt {
namespace {

constexpr int kReportPointSize = 10;

}  // namespace

// Compares each character from '!' to '~' exactly against the space's advance; a zero or negative
// space counts as uneven.
bool hasEvenAdvances(const QFont& font) {
    const QFontMetricsF metrics(font);
    const qreal blank = metrics.horizontalAdvance(QLatin1Char(' '));
    if (blank <= 0) {
        return false;
    }
    for (int code = '!'; code <= '~'; ++code) {
        if (metrics.horizontalAdvance(QLatin1Char(static_cast<char>(code))) != blank) {
            return false;
        }
    }
    return true;
}

QFont withEvenAdvances(const QFont& preferred) {
    if (hasEvenAdvances(preferred)) {
        return preferred;
    }
    QFont candidate = preferred;
    candidate.setStyleHint(QFont::Monospace);
    candidate.setFixedPitch(true);
    // The fixed-pitch flag only narrows the search; measurement decides.
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isFixedPitch(family)) {
            continue;
        }
        candidate.setFamilies({family});
        if (hasEvenAdvances(candidate)) {
            return candidate;
        }
    }
    return preferred;
}

QFont reportFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(kReportPointSize);
    return withEvenAdvances(font);
}

}  // namespace marivelt
