/*
 * Lays out the printed summary as fixed-pitch text lines: a header with the program title, the
 * date and the six funds, the table of yearly figures with its statistics and style grid, plain
 * text split into lines, and pages that cut each section into runs of body lines under the same
 * header. Widths are counted in columns, not bytes, so UTF-8 text lines up.
 */
#include "printed_pages.hpp"

#include "app/program_title.hpp"
#include "engine/text_encoding.hpp"
#include "engine/text_utils.hpp"

#include <algorithm>

namespace marivelt {
namespace {

constexpr int kGutter = 4;           // blanks between the two columns of funds
constexpr int kFigureWidth = 9;      // a return such as "-12.34%", right-aligned, with room between
constexpr int kYearWidth = 6;

// Characters as they line up in a fixed pitch: UTF-8 continuation bytes take no column.
int columnsOf(std::string_view text) {
    // Continuation bytes have the form 10xxxxxx; the en dash, three bytes, counts as one column.
    return static_cast<int>(std::count_if(text.begin(), text.end(),
                                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string padRight(std::string text, int width) {
    // Text already wider than `width` is left whole, not cut.
    text.append(static_cast<std::size_t>(std::max(0, width - columnsOf(text))), ' ');
    return text;
}

std::string padLeft(const std::string& text, int width) {
    return std::string(static_cast<std::size_t>(std::max(0, width - columnsOf(text))), ' ') + text;
}

// "1  Growth 15 s3 ABCDE  20%": the fund's number, its name and its weight.
std::string fundEntry(const WindowFigures& figures, int fund) {
    const std::string name = asUtf8(figures.fundNames[fund]);
    return std::to_string(fund + 1) + "  " + (name.empty() ? "-" : name) + "  " +
           asUtf8(trimBlanks(figures.allocations[fund])) + "%";
}

std::string figureAt(const std::vector<std::string>& column, std::size_t k) {
    return k < column.size() ? asUtf8(trimBlanks(column[k])) : std::string();
}

}  // namespace

std::vector<std::string> pageHeader(const WindowFigures& figures, const std::string& date, int width) {
    // The title is padded so the date ends at the right edge: at width 80 with a 10-column date,
    // the title fills 70.
    std::vector<std::string> header{padRight(kProgramTitle, width - columnsOf(date)) + date};
    std::vector<std::string> entries;
    for (int fund = 0; fund < 6; ++fund) {
        entries.push_back(fundEntry(figures, fund));
    }
    // At width 80 each column of funds gets (80 - 4) / 2 = 38 columns.
    const int half = (width - kGutter) / 2;
    // Two columns only if every entry fits; else the six entries go one to a line.
    const bool twoColumns =
        std::all_of(entries.begin(), entries.end(), [half](const std::string& entry) { return columnsOf(entry) <= half; });
    if (twoColumns) {
        for (int row = 0; row < 3; ++row) {
            // Fund 1 pairs with fund 4, 2 with 5, 3 with 6; padding the left entry to half plus
            // the gutter starts every right entry in the same column.
            header.push_back(padRight(entries[row], half + kGutter) + entries[row + 3]);
        }
    } else {
        header.insert(header.end(), entries.begin(), entries.end());
    }
    return header;
}

std::vector<std::string> figuresLines(const WindowFigures& figures) {
    std::string heading = padRight("Year", kYearWidth);
    for (int fund = 0; fund < 6; ++fund) {
        heading += padLeft("Fund " + std::to_string(fund + 1), kFigureWidth);
    }
    // The composite column is two columns wider than a fund's.
    heading += padLeft("Composite", kFigureWidth + 2);
    std::vector<std::string> lines{heading};
    for (std::size_t k = 0; k < figures.years.size(); ++k) {
        // figureAt gives an empty cell where a column is shorter than the years, so a short column
        // leaves blanks.
        std::string line = padRight(figureAt(figures.years, k), kYearWidth);
        for (const auto& column : figures.columns) {
            line += padLeft(figureAt(column, k), kFigureWidth);
        }
        lines.push_back(line + padLeft(figureAt(figures.composite, k), kFigureWidth + 2));
    }
    lines.emplace_back();
    const std::pair<const char*, const std::string*> statistics[] = {
        {"Allocation total", &figures.total},
        {"Average return", &figures.average},
        {"Standard deviation", &figures.deviation},
        {"Allocation deviation", &figures.spread},
    };
    for (const auto& [caption, value] : statistics) {
        lines.push_back(padRight(caption, 24) + asUtf8(trimBlanks(*value)));
    }
    lines.emplace_back();
    lines.emplace_back("Style grid (percent)");
    // Three style cells per line; the last line holds fewer when the cell count is not a multiple
    // of 3.
    for (int cell = 0; cell < kStyleCellCount; cell += 3) {
        std::string line;
        for (int k = cell; k < std::min(cell + 3, kStyleCellCount); ++k) {
            line += padRight(styleCellCode(k), 4) + padLeft(asUtf8(trimBlanks(figures.styleGrid[k])), 4) + "    ";
        }
        // Trimming drops the blanks after a line's last cell.
        lines.emplace_back(trimBlanks(line));
    }
    return lines;
}

std::vector<std::string> textLines(std::string_view text) {
    std::vector<std::string> lines;
    // Splits on '\n' and drops a '\r' before it; empty text gives no lines, and a final newline
    // adds no empty line, while "a\n\nb" keeps its empty middle line.
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return lines;
}

std::vector<PrintedPage> layOutPages(const std::vector<std::string>& header,
                                     const std::vector<std::vector<std::string>>& sections, int bodyLinesPerPage) {
    // A page holds at least one body line, even when fewer are asked for.
    const auto perPage = static_cast<std::size_t>(std::max(1, bodyLinesPerPage));
    std::vector<PrintedPage> pages;
    for (const auto& section : sections) {
        // Each section starts on a page of its own: 45 lines at 20 per page fill pages of 20, 20
        // and 5.
        for (std::size_t first = 0; first < section.size(); first += perPage) {
            const auto last = section.begin() + static_cast<std::ptrdiff_t>(std::min(section.size(), first + perPage));
            pages.push_back({header, {section.begin() + static_cast<std::ptrdiff_t>(first), last}, {}});
        }
    }
    // With no body lines there is still one page, carrying the header.
    if (pages.empty()) {
        pages.push_back({header, {}, {}});
    }
    // Page numbers come last, once the total is known: "Page 2 of 3".
    const std::string count = std::to_string(pages.size());
    for (std::size_t n = 0; n < pages.size(); ++n) {
        pages[n].pageNumber = "Page " + std::to_string(n + 1) + " of " + count;
    }
    return pages;
}

}  // namespace marivelt
