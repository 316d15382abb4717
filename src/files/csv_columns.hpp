#pragma once

#include "files/csv_reader.hpp"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marivelt {

// The columns of an imported CSV file's header: which one dates or counts
// the rows, which holds the prices or returns, which are funds. Names are
// matched without regard to case or the blanks around them.

// A column of the header: where it is and its name as the header writes
// it, without the blanks around it.
struct CsvColumn {
    std::size_t index = 0;
    std::string name;

    // "column \"<name>\"", as messages name it.
    std::string quoted() const;
};

CsvColumn columnAt(const CsvRecord& header, std::size_t index);

// Whether the header names a "Date" or a "Year" column.
bool hasKeyColumn(const CsvRecord& header);

// The column that orders the rows: "Date" for prices, else "Year" for
// yearly returns. Throws FileError (BadValue) when the header names neither.
struct KeyColumn {
    CsvColumn column;
    bool dates = false;  // "Date": the rows hold prices
};
KeyColumn keyColumn(const CsvRecord& header, const std::filesystem::path& file);

// The column `chosen` names, or else the first of "Adj Close", "Adjusted
// Close", "Close", "NAV" and "Price" that the header has. Throws FileError
// (BadValue) when the header has no such column, or when `chosen` names the
// "Date" or "Year" column.
CsvColumn priceColumn(const CsvRecord& header, std::string_view chosen, const std::filesystem::path& file);
// The same of returns: "Return", "Return %" or "return_percent".
CsvColumn returnColumn(const CsvRecord& header, std::string_view chosen, const std::filesystem::path& file);

// Which columns of a wide file's header are funds, by index: every column
// but the dates and the years. Throws FileError (BadValue) when a column
// has no name, when one name comes twice, or when there is no fund column
// beside `key`.
std::vector<bool> fundColumns(const CsvRecord& header, const CsvColumn& key, const std::filesystem::path& file);

}  // namespace marivelt
