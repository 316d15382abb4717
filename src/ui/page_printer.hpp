#pragma once

#include "app/summary_page.hpp"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QPagedPaintDevice;
class QWidget;

namespace marivelt {

// What is printed: the summary on a page of its own, when there is one,
// then the pages of lines: the header every one carries, and the sections,
// each starting on a page of its own (see printed_pages.hpp).
struct PrintJob {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> sections;
    std::optional<SummaryPage> summary;
};

// The header for a page `width` characters wide.
using PageHeader = std::function<std::vector<std::string>(int width)>;

// The sections under the header, which spans the widest line to print and
// at least a report's width. No header gives pages with numbers only.
PrintJob printJob(const PageHeader& header, std::vector<std::vector<std::string>> sections);

// Paints the job on the device's pages: the summary first (see
// summary_painter.hpp), unnumbered; then the lines in a fixed pitch, small
// enough for the widest line to fit across the page: the header above a
// rule, the lines, and "Page N of M" centred at the foot, N and M counting
// these pages alone.
void paintPages(QPagedPaintDevice& device, const PrintJob& job);

// "Print...": a preview of the pages, titled `title`, whose print button
// asks for the printer and prints them.
void printWithPreview(QWidget* parent, const QString& title, const PrintJob& job);

// The pages as the bytes of a PDF file (A4) titled `title`.
QByteArray pdfOf(const PrintJob& job, const QString& title);

}  // namespace marivelt
