/*
 * Builds the CSV export of the main window's figures as four tables in a fixed order, with a bare
 * CR LF between them. Every figure goes through csvNumber with the user's decimal separator, and
 * names and year labels go through asUtf8. The year table has one row per entry of `years` and
 * reads entry k of each fund column and of `composite`. The other tables have fixed lengths.
 */
#include "figures_csv.hpp"

#include "files/csv_writer.hpp"
#include "engine/text_encoding.hpp"

namespace marivelt {
namespace {

// Written raw: csvRecord would write an empty line as a quoted empty field, not as a blank line.
const std::string kEmptyLine = "\r\n";

// A column shorter than `years` gives empty cells for the missing years. With three years and two
// entries in a column, the third cell is empty.
std::string cellOf(const std::vector<std::string>& column, std::size_t k, std::string_view decimalSeparator) {
    return k < column.size() ? csvNumber(column[k], decimalSeparator) : std::string();
}

}  // namespace

std::string windowFiguresCsv(const WindowFigures& figures, std::string_view decimalSeparator) {
    auto number = [decimalSeparator](const std::string& shown) { return csvNumber(shown, decimalSeparator); };

    std::vector<std::string> header{"Year"};
    for (const auto& name : figures.fundNames) {
        header.push_back(asUtf8(name));
    }
    header.push_back("Composite %");
    std::string csv = csvRecord(header);
    for (std::size_t k = 0; k < figures.years.size(); ++k) {
        std::vector<std::string> row{asUtf8(figures.years[k])};
        for (const auto& column : figures.columns) {
            row.push_back(cellOf(column, k, decimalSeparator));
        }
        row.push_back(cellOf(figures.composite, k, decimalSeparator));
        csv += csvRecord(row);
    }

    csv += kEmptyLine + csvRecord({"Fund", "Allocation %"});
    // Six rows, one for each entry of the six-element arrays fundNames and allocations.
    for (int i = 0; i < 6; ++i) {
        csv += csvRecord({asUtf8(figures.fundNames[i]), number(figures.allocations[i])});
    }

    csv += kEmptyLine + csvRecord({"Figure", "Value"});
    csv += csvRecord({"Allocation total %", number(figures.total)});
    csv += csvRecord({"Average return %", number(figures.average)});
    csv += csvRecord({"Standard deviation", number(figures.deviation)});
    csv += csvRecord({"Allocation deviation", number(figures.spread)});

    csv += kEmptyLine + csvRecord({"Style", "Percent"});
    // One row per style grid cell, labelled by styleCellCode.
    for (int cell = 0; cell < kStyleCellCount; ++cell) {
        csv += csvRecord({styleCellCode(cell), number(figures.styleGrid[cell])});
    }
    return csv;
}

}  // namespace marivelt
