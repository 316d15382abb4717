#include "editor_rows.hpp"

#include "engine/text_utils.hpp"

namespace marivelt {

InvalidReturnText::InvalidReturnText(int row, FundLineFault fault)
    : std::runtime_error("the return in row " + std::to_string(row) +
                         (fault == FundLineFault::OutOfRange ? std::string(" is out of range: ") + kReturnLimitText
                                                             : std::string(" is not a number"))),
      row_(row),
      fault_(fault) {}

std::string yearsOfData(const EditorRows& rows) {
    int count = 0;
    for (const auto& row : rows) {
        count += row.returnText.empty() ? 0 : 1;
    }
    return (count < 10 ? "0" : "") + std::to_string(count);
}

std::vector<std::string> fundFileLines(const EditorRows& rows, char decimalSeparator) {
    std::vector<std::string> lines;
    for (int k = 0; k < kEditorRows; ++k) {
        const auto& row = rows[k];
        if (row.yearText.empty() || row.returnText.empty()) {
            continue;
        }
        double value = 0;
        const FundLineFault fault = readFundReturn(trimBlanks(row.returnText), decimalSeparator, value);
        if (fault != FundLineFault::None) {
            throw InvalidReturnText(k, fault);
        }
        lines.push_back(fundFileLine(std::string(trimBlanks(row.yearText)), value, decimalSeparator));
    }
    return lines;
}

std::filesystem::path saveEditorRows(const std::filesystem::path& directory, FundFileHeader header,
                                     const EditorRows& rows, char decimalSeparator) {
    const auto lines = fundFileLines(rows, decimalSeparator);
    header.years = yearsOfData(rows);
    return writeFundFile(directory, header, lines);
}

}  // namespace marivelt
