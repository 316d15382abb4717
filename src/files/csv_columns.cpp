/*
 * Finds the columns of an imported CSV header by name: the column that dates or counts the rows,
 * the price or return column of a one-fund file, and the fund columns of a wide file. Each lookup
 * goes through findColumn, which compares names with sameName (blanks trimmed, case folded) and
 * takes the leftmost match. Every failure throws FileError (BadValue) at the header's line, and
 * the message names what was looked for.
 */
#include "csv_columns.hpp"

#include "engine/text_utils.hpp"
#include "files/file_error.hpp"

#include <algorithm>
#include <array>

namespace marivelt {
namespace {

// The order is a preference: valueColumn takes the first of these the header has, so "Adj Close"
// beats "Close" when both are present.
constexpr std::array<std::string_view, 5> kPriceColumns = {"Adj Close", "Adjusted Close", "Close", "NAV", "Price"};
constexpr std::array<std::string_view, 3> kReturnColumns = {"Return", "Return %", "return_percent"};

bool sameName(std::string_view a, std::string_view b) {
    a = trimBlanks(a);
    b = trimBlanks(b);
    // toLowerCase keeps the length, so names of two lengths differ without it.
    return a.size() == b.size() && toLowerCase(a) == toLowerCase(b);
}

// The leftmost match wins, so a header naming "Date" twice resolves to the first one.
std::optional<CsvColumn> findColumn(const CsvRecord& header, std::string_view name) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (sameName(header.field(i), name)) {
            return columnAt(header, i);
        }
    }
    return std::nullopt;
}

// The columns that date or count the rows, and so are never a fund's.
bool isKeyColumnName(std::string_view name) { return sameName(name, "Date") || sameName(name, "Year"); }

// Joins the names with ", " and puts " or " before the last, each name quoted by quotedText.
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
CsvColumn valueColumn(const CsvRecord& header, std::string_view chosen,
                      const std::array<std::string_view, N>& preferred, const char* what,
                      const std::filesystem::path& file) {
    // A chosen name is used alone: when the header lacks it, this throws rather than falling back
    // to the preferred list.
    if (!chosen.empty()) {
        const auto column = findColumn(header, chosen);
        if (!column) {
            throw FileError(FileError::Kind::BadValue, file, header.line,
                            "the header has no column " + quotedText(chosen));
        }
        // The message says "dates" for a Date column and "years" for a Year column.
        if (isKeyColumnName(column->name)) {
            throw FileError(FileError::Kind::BadValue, file, header.line,
                            column->quoted() + " holds the " + (sameName(column->name, "Date") ? "dates" : "years") +
                                ", not " + what + "s");
        }
        return *column;
    }
    // No key check is needed here, since no preferred name is "Date" or "Year".
    for (const auto name : preferred) {
        if (auto column = findColumn(header, name)) {
            return *column;
        }
    }
    throw FileError(FileError::Kind::BadValue, file, header.line,
                    std::string("the header names no ") + what + " column: " + namesInQuotes(preferred));
}

}  // namespace

std::string CsvColumn::quoted() const { return "column " + quotedText(name); }

CsvColumn columnAt(const CsvRecord& header, std::size_t index) {
    return CsvColumn{index, std::string(trimBlanks(header.field(index)))};
}

bool hasKeyColumn(const CsvRecord& header) { return findColumn(header, "Date") || findColumn(header, "Year"); }

// Date is looked for first, so a header with both Date and Year is read as prices.
KeyColumn keyColumn(const CsvRecord& header, const std::filesystem::path& file) {
    if (const auto date = findColumn(header, "Date")) {
        return {*date, true};
    }
    if (const auto year = findColumn(header, "Year")) {
        return {*year, false};
    }
    throw FileError(FileError::Kind::BadValue, file, header.line,
                    "the header names neither a \"Date\" column (for prices) nor a \"Year\" column (for yearly "
                    "returns)");
}

CsvColumn priceColumn(const CsvRecord& header, std::string_view chosen, const std::filesystem::path& file) {
    return valueColumn(header, chosen, kPriceColumns, "price", file);
}

CsvColumn returnColumn(const CsvRecord& header, std::string_view chosen, const std::filesystem::path& file) {
    return valueColumn(header, chosen, kReturnColumns, "return", file);
}

std::vector<bool> fundColumns(const CsvRecord& header, const CsvColumn& key, const std::filesystem::path& file) {
    // Checks run in order: an unnamed column first, then a repeated name, then that some column
    // besides the key columns remains.
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (trimBlanks(header.field(i)).empty()) {
            throw FileError(FileError::Kind::BadValue, file, header.line,
                            "column " + std::to_string(i + 1) + " has no name: each fund column is named by its fund");
        }
    }
    // Names are compared trimmed and case folded, so "Bond" and " bond " clash. The message names
    // the column that repeated->second indexes.
    const auto repeated =
        firstRepeatedText(header.size(), [&header](std::size_t i) { return toLowerCase(trimBlanks(header.field(i))); });
    if (repeated) {
        throw FileError(FileError::Kind::BadValue, file, header.line,
                        "the header names " + columnAt(header, repeated->second).quoted() +
                            " twice: each fund needs a name of its own");
    }
    // Marks every Date or Year column false, not only `key`; every other column is a fund.
    std::vector<bool> columns(header.size());
    for (std::size_t i = 0; i < header.size(); ++i) {
        columns[i] = !isKeyColumnName(header.field(i));
    }
    // A header of only Date and Year columns leaves no true entry and is refused.
    if (std::find(columns.begin(), columns.end(), true) == columns.end()) {
        throw FileError(FileError::Kind::BadValue, file, header.line,
                        "the header names no fund column beside " + key.quoted());
    }
    return columns;
}

}  // namespace marivelt
