#include "yearly_returns_csv.hpp"

#include "engine/text_utils.hpp"
#include "files/csv_numbers.hpp"
#include "files/csv_reader.hpp"
#include "files/file_error.hpp"
#include "files/fund_data_file.hpp"
#include "files/text_file.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>

namespace marivelt {
namespace {

constexpr std::array<std::string_view, 5> kPriceColumns = {"Adj Close", "Adjusted Close", "Close", "NAV", "Price"};
constexpr std::array<std::string_view, 3> kReturnColumns = {"Return", "Return %", "return_percent"};
constexpr std::array<char, 3> kFoundSeparators = {',', ';', '\t'};
constexpr const char* kDateForms = "dates are read as 2004-12-31, 2004/12/31, 12/31/2004 (month first) or 31.12.2004";
// A fund data file reads a year as the first four characters of its line,
// so a year must have four digits without a leading zero.
constexpr int kFirstYear = 1000;
constexpr const char* kYearSpan = "years run from 1000 to 9999";

using Kind = FileError::Kind;

bool sameName(std::string_view a, std::string_view b) {
    a = trimBlanks(a);
    b = trimBlanks(b);
    // toLowerCase keeps the length, so names of two lengths differ without it.
    return a.size() == b.size() && toLowerCase(a) == toLowerCase(b);
}

// A column of the header: where it is and its name as the header writes it.
struct Column {
    std::size_t index = 0;
    std::string name;

    std::string quoted() const { return "column " + quotedText(name); }
};

Column columnAt(const CsvRecord& header, std::size_t index) {
    return Column{index, std::string(trimBlanks(header.field(index)))};
}

std::optional<Column> findColumn(const CsvRecord& header, std::string_view name) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (sameName(header.field(i), name)) {
            return columnAt(header, i);
        }
    }
    return std::nullopt;
}

// The columns that date or count the rows, and so are never a fund's.
bool isKeyColumnName(std::string_view name) { return sameName(name, "Date") || sameName(name, "Year"); }

bool hasKeyColumn(const CsvRecord& header) { return findColumn(header, "Date") || findColumn(header, "Year"); }

template <std::size_t N>
std::string namesInQuotes(const std::array<std::string_view, N>& names) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        text += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + quotedText(names[i]);
    }
    return text;
}

// The column `chosen` names, or else the first of `preferred` that the
// header has; never the column of the dates or years.
template <std::size_t N>
Column valueColumn(const CsvRecord& header, std::string_view chosen, const std::array<std::string_view, N>& preferred,
                   const char* what, const std::filesystem::path& file) {
    if (!chosen.empty()) {
        const auto column = findColumn(header, chosen);
        if (!column) {
            throw FileError(Kind::BadValue, file, header.line, "the header has no column " + quotedText(chosen));
        }
        if (isKeyColumnName(column->name)) {
            throw FileError(Kind::BadValue, file, header.line,
                            column->quoted() + " holds the " + (sameName(column->name, "Date") ? "dates" : "years") +
                                ", not " + what + "s");
        }
        return *column;
    }
    for (const auto name : preferred) {
        if (auto column = findColumn(header, name)) {
            return *column;
        }
    }
    throw FileError(Kind::BadValue, file, header.line,
                    std::string("the header names no ") + what + " column: " + namesInQuotes(preferred));
}

// Downloads write "null" or nothing where a day or a year has no figure.
bool isMissing(std::string_view value) { return value.empty() || toLowerCase(value) == "null"; }

// A price or a return as a field holds it: without the blanks around it,
// and a return without its "%".
std::string_view figureText(std::string_view field, bool percent) {
    const std::string_view figure = trimNumberBlanks(field);
    return percent && !figure.empty() && figure.back() == '%' ? trimNumberBlanks(figure.substr(0, figure.size() - 1))
                                                              : figure;
}

// Digits only, one to `most` of them.
std::optional<int> readDigits(std::string_view text, std::size_t most) {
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

std::optional<int> readYear(std::string_view text) {
    return text.size() == 4 ? readDigits(text, 4) : std::nullopt;
}

// Months and days in dates are written with two digits; years have four.
std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;

    int key() const { return (year * 100 + month) * 100 + day; }
    std::string text() const { return std::to_string(year) + '-' + twoDigits(month) + '-' + twoDigits(day); }
};

int daysInMonth(int year, int month) {
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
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
    const auto second = text.find(separator, first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    const std::array<std::string_view, 3> parts = {text.substr(0, first), text.substr(first + 1, second - first - 1),
                                                   text.substr(second + 1)};
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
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
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month)) {
        return std::nullopt;
    }
    return CalendarDate{*year, *month, *day};
}

// "2005", "2005 and 2006", "1990 to 1999, 2005 and 2007": years in order,
// a run of three or more as its ends; the first five items and a count of the rest.
std::string yearList(const std::vector<int>& years) {
    constexpr std::size_t kMostItems = 5;
    std::vector<std::string> items;
    std::size_t yearsShown = 0;
    for (std::size_t start = 0; start < years.size() && items.size() < kMostItems;) {
        std::size_t end = start + 1;
        while (end < years.size() && years[end] == years[end - 1] + 1) {
            ++end;
        }
        if (end - start >= 3) {
            items.push_back(std::to_string(years[start]) + " to " + std::to_string(years[end - 1]));
        } else {
            end = start + 1;
            items.push_back(std::to_string(years[start]));
        }
        yearsShown += end - start;
        start = end;
    }
    if (yearsShown < years.size()) {
        items.push_back(std::to_string(years.size() - yearsShown) + " more");
    }
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    }
    return text;
}

// What a file gives a fund each year it covers: a return, or why it has none.
struct YearsFound {
    std::map<int, double> returns;
    std::map<int, std::string> noReturn;  // the years left out and why
    std::string noYearAtAll;              // the fault when no year has a return
};

// `where` starts the faults that name no line: empty for a file of one
// fund, "column \"X\": " for a fund of a wide file. `whyGap` says why a year
// inside the file has no return.
ImportedReturns assemble(const YearsFound& found, const std::function<std::string(int)>& whyGap,
                         const std::filesystem::path& file, const std::string& where) {
    if (found.returns.empty()) {
        throw FileError(Kind::TooFewLines, file, 0, where + found.noYearAtAll);
    }
    const int oldest = found.returns.begin()->first;
    const int newest = found.returns.rbegin()->first;
    std::vector<int> gaps;
    for (int year = oldest + 1; year < newest; ++year) {
        if (found.returns.count(year) == 0) {
            gaps.push_back(year);
        }
    }
    if (!gaps.empty()) {
        throw FileError(Kind::BadValue, file, 0,
                        where + "no return for " + yearList(gaps) + ", between " + std::to_string(oldest) + " and " +
                            std::to_string(newest) + " (" + whyGap(gaps.front()) +
                            "): the years of a fund data file follow one another");
    }
    ImportedReturns imported;
    for (auto year = found.returns.rbegin(); year != found.returns.rend(); ++year) {
        imported.years.push_back({year->first, year->second});
    }
    for (const auto& [year, why] : found.noReturn) {
        if (year < oldest || year > newest) {
            imported.leftOut.push_back({year, why});
        }
    }
    std::sort(imported.leftOut.begin(), imported.leftOut.end(),
              [](const LeftOutYear& a, const LeftOutYear& b) { return a.year > b.year; });
    return imported;
}

// A return beyond kLargestReturnPercent either way is refused; `where` says where it came from.
void checkReturnRange(double value, const std::filesystem::path& file, int line, const std::string& where) {
    if (!(std::fabs(value) <= kLargestReturnPercent)) {
        throw FileError(Kind::BadValue, file, line, where + " is out of range: returns are limited to \u00b11,000,000%");
    }
}

// The records of a file in one layout: the header first, then its rows,
// each with a field for each column; lines of blanks only are dropped.
struct CsvTable {
    std::vector<CsvRecord> records;
    CsvLayout layout;

    const CsvRecord& header() const { return records.front(); }
};

std::string fieldCount(std::size_t count) { return std::to_string(count) + (count == 1 ? " field" : " fields"); }

// The records read with `separator`, each checked to have the header's fields.
std::vector<CsvRecord> readRows(std::string_view text, char separator, const std::filesystem::path& file) {
    std::vector<CsvRecord> records = readCsvRecords(text, separator, file);
    records.erase(std::remove_if(records.begin(), records.end(), [](const CsvRecord& record) { return record.isBlank(); }),
                  records.end());
    if (records.empty()) {
        throw FileError(Kind::TooFewLines, file, 0, "the file is empty: a header line naming the columns comes first");
    }
    const std::size_t columns = records.front().size();
    for (const auto& record : records) {
        if (record.size() != columns) {
            throw FileError(record.size() < columns ? Kind::LineTooShort : Kind::BadValue, file, record.line,
                            "the line has " + fieldCount(record.size()) + " and the header " + std::to_string(columns) +
                                ": each line has a field for each column");
        }
    }
    return records;
}

// Whether every record of the text read with `separator` has the fields of its first.
bool splitsEveryLineAlike(std::string_view text, char separator, const std::filesystem::path& file) {
    try {
        readRows(text, separator, file);
        return true;
    } catch (const FileError&) {
        return false;
    }
}

std::string separatorName(char separator) {
    return separator == '\t' ? std::string("a tab") : quotedText(std::string(1, separator));
}

// The field separator of the text: see readYearlyReturnsCsv.
char findFieldSeparator(std::string_view text, const std::filesystem::path& file) {
    std::vector<char> fitting;
    char most = kFoundSeparators.front();
    std::size_t mostFields = 0;
    for (const char separator : kFoundSeparators) {
        std::vector<CsvRecord> header;
        try {
            header = readCsvRecords(text, separator, file, 1);
        } catch (const FileError&) {
            continue;  // quoting broken this way; the file is refused for it if no way fits
        }
        if (header.empty()) {
            continue;
        }
        if (header.front().size() >= 2 && hasKeyColumn(header.front())) {
            fitting.push_back(separator);
        }
        if (header.front().size() > mostFields) {
            most = separator;
            mostFields = header.front().size();
        }
    }
    if (fitting.size() > 1) {
        std::vector<char> alike;
        std::copy_if(fitting.begin(), fitting.end(), std::back_inserter(alike),
                     [&](char separator) { return splitsEveryLineAlike(text, separator, file); });
        if (alike.size() > 1) {
            throw FileError(Kind::BadValue, file, 1,
                            "the fields may be separated by " + separatorName(alike[0]) + " or by " +
                                separatorName(alike[1]) + ": each splits every line alike; the separator is to be "
                                "given");
        }
        return alike.empty() ? fitting.front() : alike.front();
    }
    return fitting.empty() ? most : fitting.front();
}

CsvTable readTable(std::string_view text, const std::filesystem::path& file, const CsvLayoutChoice& choice) {
    const char separator = choice.fieldSeparator ? *choice.fieldSeparator : findFieldSeparator(text, file);
    return CsvTable{readRows(text, separator, file), CsvLayout{separator, '.'}};
}

// A figure of the file, for messages: where it is and what it says.
struct Figure {
    int line = 0;
    std::size_t column = 0;
    std::string text;
};

// The decimal mark of the figures in the columns marked in `figureColumns`
// (returns in percent when `percent`): see readYearlyReturnsCsv.
char findDecimalMark(const CsvTable& table, const std::vector<bool>& figureColumns, bool percent,
                     const std::filesystem::path& file) {
    std::optional<Figure> period;
    std::optional<Figure> comma;
    std::optional<Figure> either;
    for (std::size_t r = 1; r < table.records.size() && !(period && comma); ++r) {
        const CsvRecord& record = table.records[r];
        for (std::size_t column = 0; column < record.size(); ++column) {
            if (!figureColumns[column]) {
                continue;
            }
            const std::string_view figure = figureText(record.field(column), percent);
            if (isMissing(figure)) {
                continue;
            }
            std::optional<Figure>* seen = nullptr;
            switch (decimalHint(figure)) {
                case DecimalHint::Period:
                    seen = &period;
                    break;
                case DecimalHint::Comma:
                    seen = &comma;
                    break;
                case DecimalHint::Either:
                    seen = &either;
                    break;
                case DecimalHint::None:
                    break;
            }
            if (seen && !*seen) {
                *seen = Figure{record.line, column, std::string(figure)};
            }
        }
    }
    const auto where = [&table](const Figure& figure) {
        return quotedText(figure.text) + " in " + columnAt(table.header(), figure.column).quoted() + " on line " +
               std::to_string(figure.line);
    };
    if (period && comma) {
        const Figure& later = period->line > comma->line ? *period : *comma;
        throw FileError(Kind::BadValue, file, later.line,
                        "the decimal mark changes: " + where(*period) + " has a decimal point, " + where(*comma) +
                            " a decimal comma");
    }
    if (period || comma) {
        return period ? '.' : ',';
    }
    if (either) {
        const char mark = either->text.find('.') != std::string::npos ? '.' : ',';
        const char other = mark == '.' ? ',' : '.';
        throw FileError(Kind::BadValue, file, either->line,
                        quotedText(either->text) + " in " + columnAt(table.header(), either->column).quoted() +
                            " reads two ways: as " + *plainCsvNumber(either->text, other) + " with " +
                            quotedText(std::string(1, mark)) + " grouping digits, and as " +
                            *plainCsvNumber(either->text, mark) + " with " + quotedText(std::string(1, mark)) +
                            " as the decimal mark; no figure of the file decides, so the decimal mark is to be given");
    }
    return '.';
}

// A row and the date in its "Date" column.
struct DatedRow {
    std::size_t record = 0;
    CalendarDate date;
};

// The date of every row, each date once.
std::vector<DatedRow> datedRows(const CsvTable& table, const Column& date, const std::filesystem::path& file) {
    std::vector<DatedRow> rows;
    std::map<int, int> lineOfDate;
    for (std::size_t r = 1; r < table.records.size(); ++r) {
        const CsvRecord& record = table.records[r];
        const auto dateText = trimBlanks(record.field(date.index));
        const auto day = readDate(dateText);
        if (!day) {
            throw FileError(Kind::BadValue, file, record.line,
                            "the date in " + date.quoted() + " cannot be read: " + quotedText(dateText) + "; " +
                                kDateForms);
        }
        if (day->year < kFirstYear) {
            throw FileError(Kind::BadValue, file, record.line,
                            "the date in " + date.quoted() + " is before the year 1000: " + quotedText(dateText) +
                                "; " + kYearSpan);
        }
        const auto [seen, added] = lineOfDate.emplace(day->key(), record.line);
        if (!added) {
            throw FileError(Kind::BadValue, file, record.line,
                            "the date " + quotedText(dateText) + " in " + date.quoted() + " is also on line " +
                                std::to_string(seen->second));
        }
        rows.push_back({r, *day});
    }
    return rows;
}

// The last price dated in a year, and the first date of that year.
struct YearEnd {
    CalendarDate first;
    CalendarDate last;
    double price = 0;
    int line = 0;
};

// The returns of the prices in `price`. `where` starts the faults that name no line.
ImportedReturns returnsFromPrices(const CsvTable& table, const std::vector<DatedRow>& rows, const Column& price,
                                  const std::filesystem::path& file, const std::string& where) {
    std::map<int, YearEnd> yearEnds;
    for (const auto& row : rows) {
        const CsvRecord& record = table.records[row.record];
        const auto priceText = figureText(record.field(price.index), false);
        if (isMissing(priceText)) {
            continue;
        }
        const auto value = readCsvNumber(priceText, table.layout.decimalMark);
        if (!value) {
            throw FileError(Kind::NotANumber, file, record.line,
                            "the price in " + price.quoted() + " is not a number: " + quotedText(priceText));
        }
        if (*value > kLargestPrice) {
            throw FileError(Kind::BadValue, file, record.line,
                            "the price in " + price.quoted() + " is too large: " + quotedText(priceText) +
                                "; prices are limited to 1,000,000,000,000,000");
        }
        if (!(*value > 0)) {
            throw FileError(Kind::BadValue, file, record.line,
                            "the price in " + price.quoted() + " is not above zero: " + quotedText(priceText));
        }
        const CalendarDate& day = row.date;
        auto [end, first] = yearEnds.try_emplace(day.year, YearEnd{day, day, *value, record.line});
        if (!first) {
            if (day.key() < end->second.first.key()) {
                end->second.first = day;
            }
            if (day.key() > end->second.last.key()) {
                end->second = {end->second.first, day, *value, record.line};
            }
        }
    }

    YearsFound found;
    found.noYearAtAll =
        "fewer than one whole calendar year: a return needs prices dated in December of two years in a row";
    auto endsInDecember = [&](int year) {
        const auto end = yearEnds.find(year);
        return end != yearEnds.end() && end->second.last.month == 12;
    };
    // Why a year has no return: its own end first, then the end of the year before.
    auto whyNot = [&](int year) {
        const auto end = yearEnds.find(year);
        if (end == yearEnds.end()) {
            return "no price is dated in " + std::to_string(year);
        }
        if (end->second.last.month != 12) {
            return "the last price of " + std::to_string(year) + " is dated " + end->second.last.text() +
                   ", not in December";
        }
        const auto before = yearEnds.find(year - 1);
        if (before == yearEnds.end()) {
            return "the prices start on " + end->second.first.text() + ", with no December price of " +
                   std::to_string(year - 1) + " before them";
        }
        return "the last price of " + std::to_string(year - 1) + " is dated " + before->second.last.text() +
               ", not in December";
    };
    if (!yearEnds.empty()) {
        const int firstYear = yearEnds.begin()->first;
        const int lastYear = yearEnds.rbegin()->first;
        for (int year = firstYear; year <= lastYear; ++year) {
            if (endsInDecember(year) && endsInDecember(year - 1)) {
                const YearEnd& end = yearEnds.at(year);
                const double value = (end.price / yearEnds.at(year - 1).price - 1) * 100;
                checkReturnRange(value, file, end.line,
                                 "the return of " + std::to_string(year) + " from the price in " + price.quoted() +
                                     " and the one on line " + std::to_string(yearEnds.at(year - 1).line));
                found.returns[year] = value;
                continue;
            }
            const bool onlyTheStartingPrice = year == firstYear && yearEnds.at(year).first.month == 12;
            if (!onlyTheStartingPrice) {
                found.noReturn[year] = whyNot(year);
            }
        }
    }
    return assemble(found, whyNot, file, where);
}

// A row and the year in its "Year" column.
struct YearRow {
    std::size_t record = 0;
    int year = 0;
};

// The year of every row, each year once.
std::vector<YearRow> yearRows(const CsvTable& table, const Column& yearColumn, const std::filesystem::path& file) {
    std::vector<YearRow> rows;
    std::map<int, int> lineOfYear;
    for (std::size_t r = 1; r < table.records.size(); ++r) {
        const CsvRecord& record = table.records[r];
        const auto yearText = trimBlanks(record.field(yearColumn.index));
        const auto year = readYear(yearText);
        if (!year) {
            throw FileError(Kind::BadValue, file, record.line,
                            "the year in " + yearColumn.quoted() + " is not a year of four digits: " +
                                quotedText(yearText));
        }
        if (*year < kFirstYear) {
            throw FileError(
                Kind::BadValue, file, record.line,
                "the year in " + yearColumn.quoted() + " is before 1000: " + quotedText(yearText) + "; " + kYearSpan);
        }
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

// The returns in `returnColumn`. A year whose return is empty is left out
// when `countEmptyYears`; a wide file's funds cover years of their own, and
// the empty cells around a fund's returns are no years of it.
ImportedReturns returnsFromYearlyRows(const CsvTable& table, const std::vector<YearRow>& rows,
                                      const Column& returnColumn, bool countEmptyYears,
                                      const std::filesystem::path& file, const std::string& where) {
    YearsFound found;
    found.noYearAtAll = "no year has a return in " + returnColumn.quoted();
    const std::string noReturnGiven = "no return is given in " + returnColumn.quoted();
    for (const auto& row : rows) {
        const CsvRecord& record = table.records[row.record];
        const std::string_view returnText = trimBlanks(record.field(returnColumn.index));
        const std::string_view number = figureText(returnText, true);
        if (isMissing(number)) {
            if (countEmptyYears) {
                found.noReturn[row.year] = noReturnGiven;
            }
            continue;
        }
        const auto value = readCsvNumber(number, table.layout.decimalMark);
        if (!value) {
            throw FileError(Kind::NotANumber, file, record.line,
                            "the return in " + returnColumn.quoted() + " is not a number: " + quotedText(returnText));
        }
        checkReturnRange(*value, file, record.line,
                         "the return " + quotedText(returnText) + " in " + returnColumn.quoted());
        found.returns[row.year] = *value;
    }
    const auto whyGap = [&rows, &noReturnGiven](int year) {
        const bool given = std::any_of(rows.begin(), rows.end(), [year](const YearRow& row) { return row.year == year; });
        return given ? noReturnGiven : "no line gives " + std::to_string(year);
    };
    return assemble(found, whyGap, file, where);
}

[[noreturn]] void throwNoKeyColumn(const CsvRecord& header, const std::filesystem::path& file) {
    throw FileError(Kind::BadValue, file, header.line,
                    "the header names neither a \"Date\" column (for prices) nor a \"Year\" column (for yearly "
                    "returns)");
}

// Which columns of a wide file's header are funds: every column but the
// dates and the years. Each column has a name, and no name comes twice.
std::vector<bool> fundColumns(const CsvRecord& header, const Column& key, const std::filesystem::path& file) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (trimBlanks(header.field(i)).empty()) {
            throw FileError(Kind::BadValue, file, header.line,
                            "column " + std::to_string(i + 1) + " has no name: each fund column is named by its fund");
        }
    }
    const auto repeated = firstRepeatedText(
        header.size(), [&header](std::size_t i) { return toLowerCase(trimBlanks(header.field(i))); });
    if (repeated) {
        throw FileError(Kind::BadValue, file, header.line,
                        "the header names " + columnAt(header, repeated->second).quoted() +
                            " twice: each fund needs a name of its own");
    }
    std::vector<bool> columns(header.size());
    for (std::size_t i = 0; i < header.size(); ++i) {
        columns[i] = !isKeyColumnName(header.field(i));
    }
    if (std::find(columns.begin(), columns.end(), true) == columns.end()) {
        throw FileError(Kind::BadValue, file, header.line, "the header names no fund column beside " + key.quoted());
    }
    return columns;
}

ImportedReturns readYearlyReturns(CsvTable table, const std::filesystem::path& file, std::string_view column,
                                  const CsvLayoutChoice& choice) {
    const CsvRecord& header = table.header();
    const auto date = findColumn(header, "Date");
    const auto year = date ? std::nullopt : findColumn(header, "Year");
    if (!date && !year) {
        throwNoKeyColumn(header, file);
    }
    const Column value = date ? valueColumn(header, column, kPriceColumns, "price", file)
                              : valueColumn(header, column, kReturnColumns, "return", file);
    std::vector<bool> valueOnly(header.size());
    valueOnly[value.index] = true;
    table.layout.decimalMark =
        choice.decimalMark ? *choice.decimalMark : findDecimalMark(table, valueOnly, !date, file);
    ImportedReturns imported = date ? returnsFromPrices(table, datedRows(table, *date, file), value, file, {})
                                    : returnsFromYearlyRows(table, yearRows(table, *year, file), value, true, file, {});
    imported.layout = table.layout;
    return imported;
}

ImportedFunds readWideReturns(CsvTable table, const std::filesystem::path& file, const CsvLayoutChoice& choice) {
    const CsvRecord& header = table.header();
    const auto date = findColumn(header, "Date");
    const auto year = date ? std::nullopt : findColumn(header, "Year");
    if (!date && !year) {
        throwNoKeyColumn(header, file);
    }
    const auto columns = fundColumns(header, date ? *date : *year, file);
    table.layout.decimalMark = choice.decimalMark ? *choice.decimalMark : findDecimalMark(table, columns, !date, file);
    const auto dated = date ? datedRows(table, *date, file) : std::vector<DatedRow>();
    const auto counted = date ? std::vector<YearRow>() : yearRows(table, *year, file);
    ImportedFunds funds;
    funds.reserve(std::count(columns.begin(), columns.end(), true), header.text.size());
    for (std::size_t index = 0; index < columns.size(); ++index) {
        if (!columns[index]) {
            continue;
        }
        const Column column = columnAt(header, index);
        ImportedReturns returns = date ? returnsFromPrices(table, dated, column, file, column.quoted() + ": ")
                                       : returnsFromYearlyRows(table, counted, column, false, file, column.quoted() + ": ");
        returns.layout = table.layout;
        funds.add(column.name, returns);
    }
    return funds;
}

}  // namespace

std::string_view ImportedFunds::name(std::size_t fund) const {
    const std::uint32_t start = fund == 0 ? 0 : funds_[fund - 1].nameEnd;
    return std::string_view(names_).substr(start, funds_[fund].nameEnd - start);
}

std::size_t ImportedFunds::yearCount(std::size_t fund) const {
    return funds_[fund].returnsEnd - (fund == 0 ? 0 : funds_[fund - 1].returnsEnd);
}

ImportedReturns ImportedFunds::returns(std::size_t fund) const {
    const Fund& parts = funds_.at(fund);
    const std::uint32_t start = fund == 0 ? 0 : funds_[fund - 1].returnsEnd;
    ImportedReturns returns;
    for (std::uint32_t k = start; k < parts.returnsEnd; ++k) {
        returns.years.push_back({parts.newestYear - static_cast<int>(k - start), returns_[k]});
    }
    const auto runs = std::equal_range(leftOut_.begin(), leftOut_.end(), LeftOutRun{static_cast<std::uint32_t>(fund)},
                                       [](const LeftOutRun& a, const LeftOutRun& b) { return a.fund < b.fund; });
    for (auto run = runs.first; run != runs.second; ++run) {
        for (int year = run->newest; year >= run->oldest; --year) {
            returns.leftOut.push_back({year, reasons_[run->reason]});
        }
    }
    returns.layout = {parts.fieldSeparator, parts.decimalMark};
    return returns;
}

void ImportedFunds::reserve(std::size_t funds, std::size_t nameBytes) {
    funds_.reserve(funds_.size() + funds);
    names_.reserve(names_.size() + nameBytes);
    returns_.reserve(returns_.size() + funds);  // every fund has a return at least
}

void ImportedFunds::add(std::string_view name, const ImportedReturns& returns) {
    const auto fund = static_cast<std::uint32_t>(funds_.size());
    names_ += name;
    for (const auto& year : returns.years) {
        returns_.push_back(year.returnPercent);
    }
    for (const auto& year : returns.leftOut) {
        auto reason = reasonIndex_.find(year.why);
        if (reason == reasonIndex_.end()) {
            reason = reasonIndex_.emplace(year.why, static_cast<std::uint32_t>(reasons_.size())).first;
            reasons_.push_back(year.why);
        }
        const bool sameRun = !leftOut_.empty() && leftOut_.back().fund == fund &&
                             leftOut_.back().reason == reason->second && leftOut_.back().oldest == year.year + 1;
        if (sameRun) {
            leftOut_.back().oldest = static_cast<std::int16_t>(year.year);
        } else {
            leftOut_.push_back({fund, static_cast<std::int16_t>(year.year), static_cast<std::int16_t>(year.year),
                                reason->second});
        }
    }
    // Years run from 1000 to 9999 (kFirstYear), within 16 bits.
    const int newest = returns.years.empty() ? 0 : returns.years.front().year;
    funds_.push_back({static_cast<std::uint32_t>(names_.size()), static_cast<std::uint32_t>(returns_.size()),
                      static_cast<std::int16_t>(newest), returns.layout.fieldSeparator, returns.layout.decimalMark});
}

ImportedReturns readYearlyReturnsCsv(std::string_view csvText, const std::filesystem::path& file,
                                     std::string_view column, const CsvLayoutChoice& layout) {
    return readYearlyReturns(readTable(csvText, file, layout), file, column, layout);
}

ImportedReturns readYearlyReturnsCsvFile(const std::filesystem::path& file, std::string_view column,
                                         const CsvLayoutChoice& layout) {
    return readYearlyReturnsCsv(readWholeFile(file), file, column, layout);
}

ImportedFunds readWideReturnsCsv(std::string_view csvText, const std::filesystem::path& file,
                                 const CsvLayoutChoice& layout) {
    return readWideReturns(readTable(csvText, file, layout), file, layout);
}

ImportedFunds readWideReturnsCsvFile(const std::filesystem::path& file, const CsvLayoutChoice& layout) {
    // The file's text goes once its records are read: they hold all of it.
    CsvTable table = readTable(readWholeFile(file), file, layout);
    return readWideReturns(std::move(table), file, layout);
}

}  // namespace marivelt
