#pragma once

#include "app/summary_page.hpp"

#include <QRectF>

class QPainter;

namespace marivelt {

// Paints the summary on one page within `page` (the painter's coordinates,
// device pixels): the title and the date, the funds, the portfolio's and
// the benchmark's figures, the growth and yearly returns charts with their
// legend, each fund alone, the correlations, the style grid and, when the
// summary carries one, the out-of-sample check's sentence and chart. The
// charts take the height the rest leaves.
void paintSummary(QPainter& painter, const QRectF& page, const SummaryPage& summary);

}  // namespace marivelt
