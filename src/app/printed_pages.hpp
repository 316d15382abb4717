#pragma once

#include "files/figures_csv.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace marivelt {

// What one printed page holds, top to bottom, each line in a fixed pitch.
struct PrintedPage {
    std::vector<std::string> header;
    std::vector<std::string> body;
    std::string pageNumber;  // "Page N of M"
};

// The lines every printed page starts with: the program and the date, then
// the six funds with their weights, in two columns when each entry fits
// half of `width` characters, else one a line:
//
//   Mutual Fund Portfolio Analyzer                        2024-05-31
//   1  Growth 15 s3 ABCDE     20%    4  Bond 12 b2 BONDX     15%
//   2  ...                           5  ...
//   3  ...                           6  ...
std::vector<std::string> pageHeader(const WindowFigures& figures, const std::string& date, int width);

// The main window's figures as lines to print: the returns per year of the
// six funds (numbered as in the header) and of the portfolio, the four
// statistics, and the style grid three cells a line, as the window groups them.
std::vector<std::string> figuresLines(const WindowFigures& figures);

// A text's lines, at CR LF or LF; a final line end starts no empty line.
std::vector<std::string> textLines(std::string_view text);

// The sections on pages of at most `bodyLinesPerPage` body lines (at least
// one), each section starting on a page of its own, every page with the
// header and its number. Nothing to print still gives one page, with the header.
std::vector<PrintedPage> layOutPages(const std::vector<std::string>& header,
                                     const std::vector<std::vector<std::string>>& sections, int bodyLinesPerPage);

}  // namespace marivelt
