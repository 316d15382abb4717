#include "fund_data_file.hpp"

#include "files/file_error.hpp"
#include "engine/number_reading.hpp"
#include "engine/number_text.hpp"
#include "files/text_file.hpp"
#include "engine/text_utils.hpp"

#include <cmath>

namespace marivelt {
namespace {

constexpr const char* kReturnLimit = "returns are limited to \u00b11,000,000%";

// The text of a line's return: from the sixth character up to, not including, the last.
std::string_view returnField(std::string_view line) { return line.substr(5, line.size() - 6); }

// Reads a return strictly and within kLargestReturnPercent.
FundLineFault readReturn(std::string_view text, char decimalSeparator, double& value) {
    if (const auto number = readStrictNumber(text, decimalSeparator)) {
        value = *number;
        return std::abs(value) > kLargestReturnPercent ? FundLineFault::OutOfRange : FundLineFault::None;
    }
    // A number too large for a double is refused by the strict reading for
    // its size only: with its digits made zeros, it reads, and a digit of
    // its whole part is not zero. (One too small for a double has only
    // zeros there; it stays refused as not a number, as the reading has it.)
    std::string zeros(text);
    bool wholePartNotZero = false;
    bool inWholePart = true;
    for (char& c : zeros) {
        if (c == decimalSeparator) {
            inWholePart = false;
        } else if (c >= '0' && c <= '9') {
            wholePartNotZero = wholePartNotZero || (inWholePart && c != '0');
            c = '0';
        }
    }
    return wholePartNotZero && readStrictNumber(zeros, decimalSeparator) ? FundLineFault::OutOfRange
                                                                         : FundLineFault::NotANumber;
}

}  // namespace

FundLineFault parseFundLine(std::string_view line, char decimalSeparator, FundYear& year) {
    if (line.size() < 6) {
        return FundLineFault::TooShort;
    }
    double value = 0;
    const FundLineFault fault = readReturn(returnField(line), decimalSeparator, value);
    if (fault != FundLineFault::None) {
        return fault;
    }
    year.yearLabel = std::string(line.substr(0, 4));
    year.returnPercent = value;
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
                            "the return is not a number: " + quotedText(returnField(line)));
        case FundLineFault::OutOfRange:
            throw FileError(FileError::Kind::BadValue, file, reader.lineNumber(),
                            "the return " + quotedText(returnField(line)) + " is out of range: " + kReturnLimit);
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

InvalidReturnText::InvalidReturnText(int row, FundLineFault fault)
    : std::runtime_error("the return in row " + std::to_string(row) +
                         (fault == FundLineFault::OutOfRange ? std::string(" is out of range: ") + kReturnLimit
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
        const FundLineFault fault = readReturn(trimBlanks(row.returnText), decimalSeparator, value);
        if (fault != FundLineFault::None) {
            throw InvalidReturnText(k, fault);
        }
        lines.push_back(std::string(trimBlanks(row.yearText)) + ' ' + formatNumber(value, "0.00", decimalSeparator) +
                        '%');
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
