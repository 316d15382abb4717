#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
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

// How a CSV file is laid out: what separates its fields, and its decimal mark.
struct CsvLayout {
    char fieldSeparator = ',';  // ',', ';', '|' or a tab
    char decimalMark = '.';     // '.' or ','
};

// What the user says of a file's layout; what is not said is found in the file.
struct CsvLayoutChoice {
    std::optional<char> fieldSeparator;
    std::optional<char> decimalMark;
};

// What a CSV file gives a fund data file: the returns of consecutive
// years, newest first, every one the file has (a fund data file holds at
// most 21 of them: the import chooses which), the years the file covers
// without a return, newest first, and the layout the file was read in.
struct ImportedReturns {
    std::vector<ImportedYear> years;
    std::vector<LeftOutYear> leftOut;
    CsvLayout layout;
};

// The yearly total returns of a CSV file, which holds either
//
// - a price history: a header naming a "Date" column and a price column
//   ("Adj Close", else "Adjusted Close", "Close", "NAV" or "Price", or the
//   one `column` names), then a row per date in any order. Dates read as
//   2004-12-31, 2004/12/31, 12/31/2004 or 31.12.2004; a row whose price is
//   empty or "null" is skipped. A price is a number (see csv_numbers.hpp),
//   also with an exponent ("1.5e-05"), above zero and at most
//   kLargestPrice. The return of year Y is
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
// Column names are matched without regard to case; the price or return
// column is never the "Date" or "Year" column. The years with a return
// must follow one another.
//
// The layout, where `layout` does not give it, is found in the file:
// - the field separator is the one of ",", ";" and a tab that splits the
//   header into a "Date" or "Year" column and at least one other; of
//   several, the one that splits every line into as many fields as the
//   header. Where none does, the one that splits the header into the most
//   fields is taken, and the file is refused for what it breaks.
// - the decimal mark is the one the figures read with: a figure that reads
//   with a period only or with a comma only decides it (DecimalHint); one
//   that reads both ways ("1,234", "12.345") decides nothing. A file of
//   whole numbers alone reads with a period.
// Every line has a field for each column of the header; lines of blanks
// only are skipped.
//
// Throws FileError naming `file`, the line and the column at fault: no
// header, a line of more or fewer fields than the header, a field
// separator or decimal mark that the file leaves open (two of them fit, or
// a figure reads two ways and none decides) or contradicts (figures of both
// marks), no date, price, year or return column, a date or year that
// cannot be read or comes twice, a year before 1000 (a fund data file reads
// a year as the first four characters of its line, so years run from 1000
// to 9999, in dates too), a price that is not a number, not above zero or
// too large, a return that is not a number or beyond kLargestReturnPercent,
// broken quoting, no return at all, or a gap among the years with a return.
ImportedReturns readYearlyReturnsCsv(std::string_view csvText, const std::filesystem::path& file,
                                     std::string_view column = {}, const CsvLayoutChoice& layout = {});

// The same, read from the file (FileError when it cannot be read).
ImportedReturns readYearlyReturnsCsvFile(const std::filesystem::path& file, std::string_view column = {},
                                         const CsvLayoutChoice& layout = {});

// Funds and their returns, in order: a wide CSV file's, or those of several
// files of a fund each. Each fund has a name (its column's header, or its
// file's name) and the returns readYearlyReturnsCsv gives. They are kept
// flat, 12 bytes a fund besides its name and 8 bytes a return, with the
// years left out as runs of one reason, as a wide file may have a million
// columns.
class ImportedFunds {
public:
    std::size_t size() const { return funds_.size(); }
    bool empty() const { return funds_.empty(); }
    std::string_view name(std::size_t fund) const;
    // The number of years the fund has a return for.
    std::size_t yearCount(std::size_t fund) const;
    // The fund's returns as readYearlyReturnsCsv gives a file's.
    ImportedReturns returns(std::size_t fund) const;

    // Makes room for `funds` more funds whose names take `nameBytes` bytes,
    // and for a return of each.
    void reserve(std::size_t funds, std::size_t nameBytes);
    void add(std::string_view name, const ImportedReturns& returns);

private:
    // Years of a fund left out for one reason, one after another, newest first.
    struct LeftOutRun {
        std::uint32_t fund = 0;
        std::int16_t newest = 0;
        std::int16_t oldest = 0;
        std::uint32_t reason = 0;  // in reasons_
    };
    // Where a fund's name and returns end in the flat lists; its returns
    // are of consecutive years, the newest first.
    struct Fund {
        std::uint32_t nameEnd = 0;
        std::uint32_t returnsEnd = 0;
        std::int16_t newestYear = 0;
        char fieldSeparator = ',';
        char decimalMark = '.';
    };

    std::string names_;
    std::vector<double> returns_;
    std::vector<LeftOutRun> leftOut_;  // in the order of the funds
    std::vector<std::string> reasons_;
    std::map<std::string, std::uint32_t, std::less<>> reasonIndex_;
    std::vector<Fund> funds_;
};

// The funds of a wide CSV file, as a spreadsheet lays them out: a "Date"
// column and one column of prices per fund, or a "Year" column and one
// column of yearly returns in percent per fund, in the header's order. A
// "Year" column beside the "Date" column is not a fund. Each fund column is
// read as readYearlyReturnsCsv reads its one column, by the same rules and
// in one layout (the decimal mark found from every fund's figures), so
// funds may start and end in different years: a row without a figure for a
// fund ("" or "null") is skipped for that fund, and a fund's empty returns
// before its first and after its last are not counted as left out (inside
// them they are a gap). Time and memory grow with the file's size alone.
//
// Throws FileError as readYearlyReturnsCsv does, naming the column at
// fault also where no single line is (no return at all, a gap), and when
// the header names no fund column, a column without a name or one name
// twice.
ImportedFunds readWideReturnsCsv(std::string_view csvText, const std::filesystem::path& file,
                                 const CsvLayoutChoice& layout = {});

// The same, read from the file (FileError when it cannot be read).
ImportedFunds readWideReturnsCsvFile(const std::filesystem::path& file, const CsvLayoutChoice& layout = {});

}  // namespace marivelt
