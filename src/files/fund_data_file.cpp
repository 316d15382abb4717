#include "fund_data_file.hpp"

#include "file_error.hpp"
#include "number_reading.hpp"
#include "number_text.hpp"
#include "text_file.hpp"
#include "text_utils.hpp"

namespace marivelt {

FundLineFault parseFundLine(std::string_view line, char decimalSeparator, FundYear& year) {
    if (line.size() < 6) {
        return FundLineFault::TooShort;
    }
    const auto value = readStrictNumber(line.substr(5, line.size() - 6), decimalSeparator);
    if (!value) {
        return FundLineFault::NotANumber;
    }
    year.yearLabel = std::string(line.substr(0, 4));
    year.returnPercent = *value;
    return FundLineFault::None;
}

std::vector<FundYear> readFundFile(const std::filesystem::path& file, char decimalSeparator,
                                   std::optional<int> maxLines) {
    LineReader reader(file);
    std::vector<FundYear> years;
    std::string line;
    while ((!maxLines || static_cast<int>(years.size()) < *maxLines) && reader.next(line)) {
        FundYear year;
        switch (parseFundLine(line, decimalSeparator, year)) {
        case FundLineFault::TooShort:
            throw FileError(FileError::Kind::LineTooShort, file, reader.lineNumber(),
                            "the line is too short to hold a year and a return");
        case FundLineFault::NotANumber:
            throw FileError(FileError::Kind::NotANumber, file, reader.lineNumber(),
                            "the return is not a number");
        case FundLineFault::None:
            break;
        }
        years.push_back(std::move(year));
    }
    return years;
}

int countLines(const std::filesystem::path& file) {
    LineReader reader(file);
    std::string line;
    while (reader.next(line)) {
    }
    return reader.lineNumber();
}

InvalidReturnText::InvalidReturnText(int row)
    : std::runtime_error("the return in row " + std::to_string(row) + " is not a number"), row_(row) {}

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
        const auto value = readStrictNumber(trimBlanks(row.returnText), decimalSeparator);
        if (!value) {
            throw InvalidReturnText(k);
        }
        lines.push_back(std::string(trimBlanks(row.yearText)) + ' ' +
                        formatNumber(*value, "0.00", decimalSeparator) + '%');
    }
    return lines;
}

std::filesystem::path writeFundFile(const std::filesystem::path& directory, FundFileHeader header,
                                    const EditorRows& rows, char decimalSeparator) {
    const auto lines = fundFileLines(rows, decimalSeparator);
    header.years = yearsOfData(rows);
    const auto file = directory / buildFundFileName(header);
    replaceFile(file, joinLines(lines));
    return file;
}

}  // namespace marivelt
