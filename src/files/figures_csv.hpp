#pragma once

#include "engine/style_grid.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace marivelt {

// The figures of the main window as it shows them: texts in the user's
// decimal separator, "%" and blanks included.
struct WindowFigures {
    std::array<std::string, 6> fundNames;
    std::array<std::string, 6> allocations;  // each fund's weight in percent
    std::vector<std::string> years;
    std::array<std::vector<std::string>, 6> columns;  // each fund's return per year, newest first
    std::vector<std::string> composite;               // the portfolio's return per year
    std::string total;      // the allocation total
    std::string average;    // the average return
    std::string deviation;  // the standard deviation
    std::string spread;     // the allocation's deviation
    StyleCaptions styleGrid;
};

// The figures as CSV (see csv_writer.hpp), four tables one after another,
// an empty line between them, each figure as csvNumber writes it:
//
//   Year,<fund 1>,...,<fund 6>,Composite %     a row per year, newest first
//   Fund,Allocation %                          a row per fund
//   Figure,Value                               Allocation total %, Average return %,
//                                              Standard deviation, Allocation deviation
//   Style,Percent                              a row per cell of the style grid, "s1" to "it"
std::string windowFiguresCsv(const WindowFigures& figures, std::string_view decimalSeparator = ".");

}  // namespace marivelt
