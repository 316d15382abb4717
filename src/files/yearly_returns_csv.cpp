#include "yearly_returns_csv.hpp"

#include "files/csv_reader.hpp"
#include "files/file_error.hpp"
#include "files/fund_data_file.hpp"
#include "engine/number_reading.hpp"
#include "files/text_file.hpp"
#include "engine/text_utils.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

namespace marivelt {
namespace {

constexpr std::array<std::string_view, 5> kPriceColumns = {"Adj Close", "Adjusted Close", "Close", "NAV", "Price"};
constexpr std::array<std::string_view, 3> kReturnColumns = {"Return", "Return %", "return_percent"};
constexpr const char* kDateForms = "dates are read as 2004-12-31, 2004/12/31, 12/31/2004 (month first) or 31.12.2004";
// A fund data file reads a year as the first four characters of its line,
// so a year must have four digits without a leading zero.
constexpr int kFirstYear = 1000;
constexpr const char* kYearSpan = "years run from 1000 to 9999";

using Kind = FileError::Kind;

bool sameName(std::string_view a, std::string_view b) {
    return toLowerCase(trimBlanks(a)) == toLowerCase(trimBlanks(b));
}

// A column of the header: where it is and its name as the header writes it.
struct Column {
    std::size_t index = 0;
    std::string name;

    std::string quoted() const { return "column " + quotedText(name); }
};

std::optional<Column> findColumn(const CsvRecord& header, std::string_view name) {
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        if (sameName(header.fields[i], name)) {
            return Column{i, std::string(trimBlanks(header.fields[i]))};
        }
    }
    return std::nullopt;
}

template <std::size_t N>
std::string namesInQuotes(const std::array<std::string_view, N>& names) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        text += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + quotedText(names[i]);
    }
    return text;
}

// The column `chosen` names, or else the first of `preferred` that the header has.
template <std::size_t N>
Column valueColumn(const CsvRecord& header, std::string_view chosen, const std::array<std::string_view, N>& preferred,
                   const char* what, const std::filesystem::path& file) {
    if (!chosen.empty()) {
        if (auto column = findColumn(header, chosen)) {
            return *column;
        }
        throw FileError(Kind::BadValue, file, header.line, "the header has no column " + quotedText(chosen));
    }
    for (const auto name : preferred) {
        if (auto column = findColumn(header, name)) {
            return *column;
        }
    }
    throw FileError(Kind::BadValue, file, header.line,
                    std::string("the header names no ") + what + " column: " + namesInQuotes(preferred));
}

std::string_view fieldOf(const CsvRecord& record, const Column& column, const std::filesystem::path& file) {
    if (column.index >= record.fields.size()) {
        throw FileError(Kind::LineTooShort, file, record.line, "the line ends before " + column.quoted());
    }
    return trimBlanks(record.fields[column.index]);
}

// Downloads write "null" or nothing where a day or a year has no figure.
bool isMissing(std::string_view value) { return value.empty() || toLowerCase(value) == "null"; }

bool isBlankRecord(const CsvRecord& record) {
    return std::all_of(record.fields.begin(), record.fields.end(),
                       [](const std::string& field) { return trimBlanks(field).empty(); });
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

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;

    int key() const { return (year * 100 + month) * 100 + day; }
    std::string text() const {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
        return buffer;
    }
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

// What a file gives each year it covers: a return, or why it has none.
struct YearsFound {
    std::map<int, double> returns;
    std::map<int, std::string> noReturn;  // the years left out and why
    std::map<int, std::string> gapReason;  // why a year inside the file has no return
    std::string noYearAtAll;               // the fault when no year has a return
};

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

// `where` starts the faults that name no line: empty for a file of one
// fund, "column \"X\": " for a fund of a wide file.
ImportedReturns assemble(const YearsFound& found, const std::filesystem::path& file, const std::string& where = {}) {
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
                            std::to_string(newest) + " (" + found.gapReason.at(gaps.front()) +
                            "): the years of a fund data file follow one another");
    }
    ImportedReturns imported;
    for (auto year = found.returns.rbegin(); year != found.returns.rend(); ++year) {
        if (static_cast<int>(imported.years.size()) < kMostFundYears) {
            imported.years.push_back({year->first, year->second});
        } else {
            imported.leftOut.push_back(
                {year->first, "only the newest " + std::to_string(kMostFundYears) + " years fit in a fund data file"});
        }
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

// The power of ten of an exponent's text ("+05", "-3"), held to
// +-100000 (far beyond any double) when larger; nothing when not digits.
std::optional<int> readExponent(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    constexpr int kFarBeyond = 100000;
    int power = kFarBeyond;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), power);
    power = error == std::errc{} ? std::min(power, kFarBeyond) : kFarBeyond;
    return negative ? -power : power;
}

// The power of ten of a decimal's first digit that is not 0 ("123.4" 2,
// "0.05" -2); 0 when every digit is 0.
int leadingPower(std::string_view decimal, char decimalSeparator) {
    const auto point = std::min(decimal.find(decimalSeparator), decimal.size());
    const auto first = decimal.find_first_of("123456789");
    if (first == std::string_view::npos) {
        return 0;
    }
    return first < point ? static_cast<int>(point - first) - 1 : -static_cast<int>(first - point);
}

// A price: a decimal number in the file's form, also with an exponent
// ("1.5e-05", as some tools write prices); HUGE_VAL for one too large for
// a double, 0 for one too small.
std::optional<double> readPrice(std::string_view text, char decimalSeparator) {
    const std::string_view trimmed = trimBlanks(text);
    const auto exponentAt = std::min(trimmed.find_first_of("eE"), trimmed.size());
    const std::string_view decimal = trimmed.substr(0, exponentAt);
    // The form alone: with its digits made zeros, any decimal reads.
    std::string form(decimal);
    std::replace_if(
        form.begin(), form.end(), [](char c) { return c >= '1' && c <= '9'; }, '0');
    const auto power =
        exponentAt == trimmed.size() ? std::optional<int>(0) : readExponent(trimmed.substr(exponentAt + 1));
    if (!readStrictNumber(form, decimalSeparator) || !power) {
        return std::nullopt;
    }
    std::string number(decimal.front() == '+' ? decimal.substr(1) : decimal);
    std::replace(number.begin(), number.end(), decimalSeparator, '.');
    number += 'e' + std::to_string(*power);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        const double magnitude = leadingPower(decimal, decimalSeparator) + *power > 0 ? HUGE_VAL : 0.0;
        return decimal.front() == '-' ? -magnitude : magnitude;
    }
    return value;
}

// The last price dated in a year, and the first date of that year.
struct YearEnd {
    CalendarDate first;
    CalendarDate last;
    double price = 0;
    int line = 0;
};

YearsFound returnsFromPrices(const std::vector<CsvRecord>& records, const Column& date, const Column& price,
                             char decimalSeparator, const std::filesystem::path& file) {
    std::map<int, int> lineOfDate;
    std::map<int, YearEnd> yearEnds;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        if (isBlankRecord(record)) {
            continue;
        }
        const auto dateText = fieldOf(record, date, file);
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
        const auto priceText = fieldOf(record, price, file);
        if (isMissing(priceText)) {
            continue;
        }
        const auto value = readPrice(priceText, decimalSeparator);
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
        auto [end, first] = yearEnds.try_emplace(day->year, YearEnd{*day, *day, *value, record.line});
        if (!first) {
            if (day->key() < end->second.first.key()) {
                end->second.first = *day;
            }
            if (day->key() > end->second.last.key()) {
                end->second = {end->second.first, *day, *value, record.line};
            }
        }
    }

    YearsFound found;
    found.noYearAtAll =
        "fewer than one whole calendar year: a return needs prices dated in December of two years in a row";
    if (yearEnds.empty()) {
        return found;
    }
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
        found.gapReason[year] = whyNot(year);
        const bool onlyTheStartingPrice = year == firstYear && yearEnds.at(year).first.month == 12;
        if (!onlyTheStartingPrice) {
            found.noReturn[year] = found.gapReason[year];
        }
    }
    return found;
}

YearsFound returnsFromYearlyRows(const std::vector<CsvRecord>& records, const Column& yearColumn,
                                 const Column& returnColumn, char decimalSeparator,
                                 const std::filesystem::path& file) {
    YearsFound found;
    found.noYearAtAll = "no year has a return in " + returnColumn.quoted();
    std::map<int, int> lineOfYear;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        if (isBlankRecord(record)) {
            continue;
        }
        const auto yearText = fieldOf(record, yearColumn, file);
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
        std::string_view returnText = fieldOf(record, returnColumn, file);
        if (isMissing(returnText)) {
            found.noReturn[*year] = "no return is given in " + returnColumn.quoted();
            found.gapReason[*year] = found.noReturn[*year];
            continue;
        }
        const std::string_view number = trimBlanks(returnText.back() == '%' ? returnText.substr(0, returnText.size() - 1)
                                                                            : returnText);
        const auto value = readStrictNumber(number, decimalSeparator);
        if (!value) {
            throw FileError(Kind::NotANumber, file, record.line,
                            "the return in " + returnColumn.quoted() + " is not a number: " + quotedText(returnText));
        }
        checkReturnRange(*value, file, record.line,
                         "the return " + quotedText(returnText) + " in " + returnColumn.quoted());
        found.returns[*year] = *value;
    }
    if (!lineOfYear.empty()) {
        for (int year = lineOfYear.begin()->first; year < lineOfYear.rbegin()->first; ++year) {
            if (lineOfYear.count(year) == 0) {
                found.gapReason[year] = "no line gives " + std::to_string(year);
            }
        }
    }
    return found;
}

struct CsvContent {
    std::vector<CsvRecord> records;
    char decimalSeparator = '.';
};

CsvContent readContent(std::string_view csvText, const std::filesystem::path& file) {
    const char separator = csvSeparator(csvText);
    CsvContent content{readCsvRecords(csvText, separator, file), separator == ';' ? ',' : '.'};
    if (content.records.empty()) {
        throw FileError(Kind::TooFewLines, file, 0, "the file is empty: a header line naming the columns comes first");
    }
    return content;
}

[[noreturn]] void throwNoKeyColumn(const CsvRecord& header, const std::filesystem::path& file) {
    throw FileError(Kind::BadValue, file, header.line,
                    "the header names neither a \"Date\" column (for prices) nor a \"Year\" column (for yearly "
                    "returns)");
}

// The fund columns of a wide file's header: every column but `key`.
std::vector<Column> fundColumns(const CsvRecord& header, const Column& key, const std::filesystem::path& file) {
    std::vector<Column> columns;
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        if (i == key.index) {
            continue;
        }
        const Column column{i, std::string(trimBlanks(header.fields[i]))};
        if (column.name.empty()) {
            throw FileError(Kind::BadValue, file, header.line,
                            "column " + std::to_string(i + 1) + " has no name: each fund column is named by its fund");
        }
        for (const auto& earlier : columns) {
            if (sameName(earlier.name, column.name)) {
                throw FileError(Kind::BadValue, file, header.line,
                                "the header names " + column.quoted() + " twice: each fund needs a name of its own");
            }
        }
        columns.push_back(column);
    }
    if (columns.empty()) {
        throw FileError(Kind::BadValue, file, header.line, "the header names no fund column beside " + key.quoted());
    }
    return columns;
}

}  // namespace

ImportedReturns readYearlyReturnsCsv(std::string_view csvText, const std::filesystem::path& file,
                                     std::string_view column) {
    const auto [records, decimalSeparator] = readContent(csvText, file);
    const CsvRecord& header = records.front();
    if (const auto date = findColumn(header, "Date")) {
        const Column price = valueColumn(header, column, kPriceColumns, "price", file);
        return assemble(returnsFromPrices(records, *date, price, decimalSeparator, file), file);
    }
    if (const auto year = findColumn(header, "Year")) {
        const Column returns = valueColumn(header, column, kReturnColumns, "return", file);
        return assemble(returnsFromYearlyRows(records, *year, returns, decimalSeparator, file), file);
    }
    throwNoKeyColumn(header, file);
}

ImportedReturns readYearlyReturnsCsvFile(const std::filesystem::path& file, std::string_view column) {
    return readYearlyReturnsCsv(readWholeFile(file), file, column);
}

std::vector<ImportedColumn> readWideReturnsCsv(std::string_view csvText, const std::filesystem::path& file) {
    const auto [records, decimalSeparator] = readContent(csvText, file);
    const CsvRecord& header = records.front();
    const auto date = findColumn(header, "Date");
    const auto year = date ? std::nullopt : findColumn(header, "Year");
    if (!date && !year) {
        throwNoKeyColumn(header, file);
    }
    std::vector<ImportedColumn> funds;
    for (const auto& column : fundColumns(header, date ? *date : *year, file)) {
        YearsFound found = date ? returnsFromPrices(records, *date, column, decimalSeparator, file)
                                : returnsFromYearlyRows(records, *year, column, decimalSeparator, file);
        // The funds of a wide file of returns cover years of their own: the
        // empty cells around a fund's returns are no years of it.
        if (year) {
            found.noReturn.clear();
        }
        funds.push_back({column.name, assemble(found, file, column.quoted() + ": ")});
    }
    return funds;
}

std::vector<ImportedColumn> readWideReturnsCsvFile(const std::filesystem::path& file) {
    return readWideReturnsCsv(readWholeFile(file), file);
}

}  // namespace marivelt
