/*
 * Paints a PrintJob on a paged device: either the previewed printer or a PDF writer over an
 * in-memory buffer. printJob sizes the header to the widest line, at least 80 columns. paintPages
 * picks a fixed-pitch size at which that many columns fit and works out how many body lines a page
 * holds. It then has layOutPages split the sections and draws each page's header, rule, body and
 * number.
 */
#include "page_printer.hpp"
#include "ui/report_font.hpp"
#include "ui/qt_text.hpp"
#include "ui/summary_painter.hpp"

#include "app/printed_pages.hpp"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace marivelt {
namespace {

constexpr double kLargestPointSize = 10;
constexpr int kReportColumns = 80;
// Below the header a rule and a blank line; above the page number a blank line.
constexpr int kLinesBesideTheBody = 3;

// The fixed-pitch type, at most 10 points, in which `columns` characters fit `width` device pixels.
QFont fittingFont(const QPaintDevice& device, int columns) {
    QFont font = withEvenAdvances(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    font.setPointSizeF(kLargestPointSize);
    // Advance grows with point size, so scaling by width over need makes the line just fit. 80
    // zeros needing 1,200 pixels at 10 points on a 960-pixel page give 10 × 960 / 1,200 = 8
    // points.
    const double needed = QFontMetricsF(font, &device).horizontalAdvance(QString(columns, '0'));
    if (needed > device.width()) {
        font.setPointSizeF(kLargestPointSize * device.width() / needed);
    }
    return font;
}

// Counts the QString's UTF-16 units after conversion, not the UTF-8 bytes of the string.
int widestLine(const std::vector<std::string>& lines) {
    int widest = 0;
    for (const auto& line : lines) {
        widest = std::max(widest, static_cast<int>(qt(line).size()));
    }
    return widest;
}

}  // namespace

PrintJob printJob(const PageHeader& header, std::vector<std::vector<std::string>> sections) {
    int widest = kReportColumns;
    for (const auto& section : sections) {
        widest = std::max(widest, widestLine(section));
    }
    return {header ? header(widest) : std::vector<std::string>(), std::move(sections), std::nullopt};
}

void paintPages(QPagedPaintDevice& device, const PrintJob& job) {
    // Measured again with the header included, which may be wider than the width it was asked for.
    int columns = widestLine(job.header);
    for (const auto& section : job.sections) {
        columns = std::max(columns, widestLine(section));
    }
    QPainter painter(&device);
    // The summary fills a page of its own; the pages layOutPages makes are numbered without it.
    if (job.summary) {
        paintSummary(painter, QRectF(0, 0, device.width(), device.height()), *job.summary);
        device.newPage();
    }
    const QFont font = fittingFont(device, columns);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const double step = metrics.lineSpacing();
    const int linesPerPage = static_cast<int>(std::floor(device.height() / step));
    // A 3,000-pixel page with 50-pixel lines holds 60 lines; a 4-line header leaves 60 − 4 − 3 =
    // 53 for the body.
    const int bodyLines = linesPerPage - static_cast<int>(job.header.size()) - kLinesBesideTheBody;
    const auto pages = layOutPages(job.header, job.sections, bodyLines);

    for (std::size_t n = 0; n < pages.size(); ++n) {
        if (n > 0) {
            device.newPage();
        }
        double top = 0;
        auto write = [&](const std::string& line) {
            painter.drawText(QPointF(0, top + metrics.ascent()), qt(line));
            top += step;
        };
        for (const auto& line : pages[n].header) {
            write(line);
        }
        // The rule runs through the middle of the line after the header, and the body starts below
        // that line.
        const double rule = top + step / 2;
        painter.drawLine(QPointF(0, rule), QPointF(device.width(), rule));
        top += step;
        for (const auto& line : pages[n].body) {
            write(line);
        }
        const QRectF foot(0, device.height() - step, device.width(), step);
        painter.drawText(foot, Qt::AlignHCenter | Qt::AlignBottom, qt(pages[n].pageNumber));
    }
}

void printWithPreview(QWidget* parent, const QString& title, const PrintJob& job) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(title);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&job](QPrinter* pages) { paintPages(*pages, job); });
    preview.exec();
}

QByteArray pdfOf(const PrintJob& job, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator("Marivelt");
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        paintPages(writer, job);
    }
    return bytes;
}

}  // namespace marivelt
