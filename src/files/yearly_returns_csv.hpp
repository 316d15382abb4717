#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace marivelt {

// The largest price an import reads, far above any fund's price per share,
// and small enough that the ratio of two prices and the return made of it
// stay finite.
inline constexpr double kLargestPrice = 1e15;

// A calendar year's total return, in percent.
struct ImportedYear {
    int year = 0;
    double returnPercent = 0;
};

// A year the file covers that the import leaves out, and why.
struct LeftOutYear {
    int year = 0;
    std::string why;
};

// What a CSV file gives a fund data file: the returns of consecutive
// years, newest first, at most the 21 a fund data file holds, and the
// years left out, newest first.
struct ImportedReturns {
    std::vector<ImportedYear> years;
    std::vector<LeftOutYear> leftOut;
};

// The yearly total returns of a CSV file, which holds either
//
// - a price history: a header naming a "Date" column and a price column
//   ("Adj Close", else "Adjusted Close", "Close", "NAV" or "Price", or the
//   one `column` names), then a row per date in any order. Dates read as
//   2004-12-31, 2004/12/31, 12/31/2004 or 31.12.2004; a row whose price is
//   empty or "null" is skipped. A price is a decimal number, also with an
//   exponent ("1.5e-05"), above zero and at most kLargestPrice. The return of year Y is
//       R(Y) = (P(Y) / P(Y - 1) - 1) x 100,
//   P(Y) the last price dated in Y, when P(Y) and P(Y - 1) are both dated
//   in December; other years are left out. A first year whose prices are
//   all dated in December only gives the starting price, and is not
//   counted as left out.
// - or yearly returns: a header naming a "Year" column and a return column
//   ("Return", "Return %" or "return_percent", or the one `column` names),
//   the returns in percent, with or without "%". A year whose return is
//   empty or "null" is left out.
//
// Column names are matched without regard to case. The fields are
// separated by commas, or by semicolons with decimal commas when the
// header line holds a semicolon. The years with a return must follow one
// another; older ones than the newest 21 are left out.
//
// Throws FileError naming `file`, the line and the column at fault: no
// header, no date, price, year or return column, a field missing, a date
// or year that cannot be read or comes twice, a year before 1000 (a fund
// data file reads a year as the first four characters of its line, so
// years run from 1000 to 9999, in dates too), a price that is not a
// number, not above zero or too large, a return that is not a number or beyond
// kLargestReturnPercent, broken quoting, no return at all, or a gap among
// the years with a return.
ImportedReturns readYearlyReturnsCsv(std::string_view csvText, const std::filesystem::path& file,
                              std::string_view column = {});

// The same, read from the file (FileError when it cannot be read).
ImportedReturns readYearlyReturnsCsvFile(const std::filesystem::path& file, std::string_view column = {});

// One fund of a wide CSV file: its column's header and its returns.
struct ImportedColumn {
    std::string header;
    ImportedReturns returns;
};

// The funds of a wide CSV file, as a spreadsheet lays them out: a "Date"
// column and one column of prices per fund, or a "Year" column and one
// column of yearly returns in percent per fund, in the header's order.
// Each fund column is read as readYearlyReturnsCsv reads its one column,
// by the same rules, so funds may start and end in different years: a row
// without a figure for a fund ("" or "null") is skipped for that fund, and
// a fund's empty returns before its first and after its last are not
// counted as left out (inside them they are a gap).
//
// Throws FileError as readYearlyReturnsCsv does, naming the column at
// fault also where no single line is (no return at all, a gap), and when
// the header names no fund column, a fund column without a name or one
// name twice.
std::vector<ImportedColumn> readWideReturnsCsv(std::string_view csvText, const std::filesystem::path& file);

// The same, read from the file (FileError when it cannot be read).
std::vector<ImportedColumn> readWideReturnsCsvFile(const std::filesystem::path& file);

}  // namespace marivelt
