/*
 * Reads the date or year column of imported CSV rows into checked calendar values. readDate splits
 * a field at its first separator character and chooses year-first, month-first or day-first order
 * from where the four-digit part sits and which separator is used. It then checks the month and
 * day against the calendar. datedRows and yearRows walk every record after the header, refuse
 * values that are unreadable, too early or repeated, naming the record's line, and pair each
 * record index with its value.
 */
#include "return_dates.hpp"

#include "engine/text_utils.hpp"
#include "files/file_error.hpp"

#include <array>
#include <map>
#include <optional>
#include <string_view>

namespace marivelt {
namespace {

constexpr const char* kDateForms = "dates are read as 2004-12-31, 2004/12/31, 12/31/2004 (month first) or 31.12.2004";
constexpr const char* kYearSpan = "years run from 1000 to 9999";

using Kind = FileError::Kind;

// Digits only, one to `most` of them.
std::optional<int> readDigits(std::string_view text, std::size_t most) {
    // most is 2 or 4 at every call, so value stays below 10000 and cannot overflow.
    if (text.empty() || text.size() > most) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// Exactly four characters are required, so "204" and "02004" are refused. A leading zero passes
// here, as "0999" reads 999, and the kFirstImportedYear checks refuse it.
std::optional<int> readYear(std::string_view text) { return text.size() == 4 ? readDigits(text, 4) : std::nullopt; }

// Months and days in dates are written with two digits; years have four.
std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

int daysInMonth(int year, int month) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 1900 is not a leap year, 2000 and 2004 are.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// 2004-12-31, 2004/12/31, 12/31/2004 or 31.12.2004; month and day of one or two digits.
std::optional<CalendarDate> readDate(std::string_view text) {
    const auto first = text.find_first_of("-/.");
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    const char separator = text[first];
    // The second separator must be the same character, so "2004-12/31" is refused.
    const auto second = text.find(separator, first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    // The third part is everything after the second separator. A further separator therefore stays
    // inside it and makes readDigits fail.
    const std::array<std::string_view, 3> parts = {text.substr(0, first), text.substr(first + 1, second - first - 1),
                                                   text.substr(second + 1)};
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
    // A four-digit first part means year first, with '-' or '/'. "2004.12.31" matches no branch,
    // so all three values stay empty and the date is refused.
    if (parts[0].size() == 4 && separator != '.') {
        year = readYear(parts[0]);
        month = readDigits(parts[1], 2);
        day = readDigits(parts[2], 2);
    } else if (parts[2].size() == 4 && separator == '/') {
        month = readDigits(parts[0], 2);
        day = readDigits(parts[1], 2);
        year = readYear(parts[2]);
    } else if (parts[2].size() == 4 && separator == '.') {
        day = readDigits(parts[0], 2);
        month = readDigits(parts[1], 2);
        year = readYear(parts[2]);
    }
    // The month range tests come before daysInMonth in this || chain, so kDays is never indexed
    // with a month outside 1 to 12.
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month)) {
        return std::nullopt;
    }
    return CalendarDate{*year, *month, *day};
}

}  // namespace

// For example, {2004, 3, 7} gives "2004-03-07".
std::string CalendarDate::text() const { return std::to_string(year) + '-' + twoDigits(month) + '-' + twoDigits(day); }

std::vector<DatedRow> datedRows(const CsvTable& table, const CsvColumn& date, const std::filesystem::path& file) {
    std::vector<DatedRow> rows;
    std::map<int, int> lineOfDate;
    // Record 0 is the header row, so data rows start at index 1.
    for (std::size_t r = 1; r < table.records.size(); ++r) {
        const CsvRecord& record = table.records[r];
        const auto dateText = trimBlanks(record.field(date.index));
        const auto day = readDate(dateText);
        if (!day) {
            throw FileError(
                Kind::BadValue, file, record.line,
                "the date in " + date.quoted() + " cannot be read: " + quotedText(dateText) + "; " + kDateForms);
        }
        if (day->year < kFirstImportedYear) {
            throw FileError(Kind::BadValue, file, record.line,
                            "the date in " + date.quoted() + " is before the year 1000: " + quotedText(dateText) +
                                "; " + kYearSpan);
        }
        // key() gives one number per calendar date (2004-12-31 gives 20041231), so a repeat
        // written in another form, such as 31.12.2004, is still caught.
        const auto [seen, added] = lineOfDate.emplace(day->key(), record.line);
        if (!added) {
            throw FileError(Kind::BadValue, file, record.line,
                            "the date " + quotedText(dateText) + " in " + date.quoted() + " is also on line " +
                                std::to_string(seen->second));
        }
        // The row keeps the record's index in table.records, not its line number in the file.
        rows.push_back({r, *day});
    }
    return rows;
}

std::vector<YearRow> yearRows(const CsvTable& table, const CsvColumn& yearColumn, const std::filesystem::path& file) {
    std::vector<YearRow> rows;
    std::map<int, int> lineOfYear;
    for (std::size_t r = 1; r < table.records.size(); ++r) {
        const CsvRecord& record = table.records[r];
        const auto yearText = trimBlanks(record.field(yearColumn.index));
        const auto year = readYear(yearText);
        if (!year) {
            throw FileError(
                Kind::BadValue, file, record.line,
                "the year in " + yearColumn.quoted() + " is not a year of four digits: " + quotedText(yearText));
        }
        if (*year < kFirstImportedYear) {
            throw FileError(
                Kind::BadValue, file, record.line,
                "the year in " + yearColumn.quoted() + " is before 1000: " + quotedText(yearText) + "; " + kYearSpan);
        }
        // Each year may appear once. The map keeps the line of its first appearance, so the error
        // can name both lines.
        const auto [seen, added] = lineOfYear.emplace(*year, record.line);
        if (!added) {
            throw FileError(Kind::BadValue, file, record.line,
                            "the year " + std::string(yearText) + " in " + yearColumn.quoted() + " is also on line " +
                                std::to_string(seen->second));
        }
        rows.push_back({r, *year});
    }
    return rows;
}

}  // namespace marivelt
