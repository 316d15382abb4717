#pragma once

#include "files/csv_columns.hpp"
#include "files/csv_layout.hpp"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace marivelt {

// The dates and years that order the rows of an imported CSV file.

// A fund data file reads a year as the first four characters of its line,
// so a year must have four digits without a leading zero: years run from
// 1000 to 9999, in dates too.
inline constexpr int kFirstImportedYear = 1000;

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;

    // A number that orders dates as the calendar does.
    int key() const { return (year * 100 + month) * 100 + day; }
    // "2004-12-31".
    std::string text() const;
};

// A row of the table (its index in table.records) and the date in its "Date" column.
struct DatedRow {
    std::size_t record = 0;
    CalendarDate date;
};

// The date of every row, each date once. A date reads as 2004-12-31,
// 2004/12/31, 12/31/2004 (month first) or 31.12.2004, month and day of one
// or two digits, a day the calendar has. Throws FileError (BadValue)
// naming the line of a date that cannot be read, is before the year 1000,
// or comes twice.
std::vector<DatedRow> datedRows(const CsvTable& table, const CsvColumn& date, const std::filesystem::path& file);

// A row of the table and the year in its "Year" column.
struct YearRow {
    std::size_t record = 0;
    int year = 0;
};

// The year of every row, each year once: four digits, from 1000. Throws
// FileError (BadValue) naming the line of a year that is not so, or comes twice.
std::vector<YearRow> yearRows(const CsvTable& table, const CsvColumn& yearColumn, const std::filesystem::path& file);

}  // namespace marivelt
