#pragma once

#include "files/csv_reader.hpp"
#include "files/yearly_returns_csv.hpp"

#include <filesystem>
#include <string_view>
#include <vector>

namespace marivelt {

// The records of a file in one layout: the header first, then its rows,
// each with a field for each column; lines of blanks only are dropped.
struct CsvTable {
    std::vector<CsvRecord> records;
    CsvLayout layout;

    const CsvRecord& header() const { return records.front(); }
};

// The records of `text` split by the field separator `choice` gives, else
// by the one found in the text: of ",", ";" and a tab, the one that splits
// the header into a "Date" or "Year" column and at least one other; of
// several, the one that splits every line into as many fields as the
// header; where none does, the one that splits the header into the most
// fields. The decimal mark is left '.' for findDecimalMark. Throws
// FileError naming `file` and the line: no header, a line of more or fewer
// fields than the header, two separators that split every line alike, or
// broken quoting.
CsvTable readCsvTable(std::string_view text, const std::filesystem::path& file, const CsvLayoutChoice& choice);

// The decimal mark of the figures in the columns marked in `figureColumns`
// (returns in percent when `percent`): the one a figure reads with alone
// decides it (DecimalHint); '.' when no figure decides and none reads two
// ways. Throws FileError (BadValue) naming the figures when they use both
// marks, or when one reads two ways and none decides.
char findDecimalMark(const CsvTable& table, const std::vector<bool>& figureColumns, bool percent,
                     const std::filesystem::path& file);

}  // namespace marivelt
