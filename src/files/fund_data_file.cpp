#include "fund_data_file.hpp"

#include "files/file_error.hpp"
#include "engine/number_reading.hpp"
#include "engine/number_text.hpp"
#include "files/text_file.hpp"
#include "engine/text_utils.hpp"

#include <cmath>

namespace marivelt {
namespace {

// The text of a line's return: from the sixth character up to, not including, the last.
std::string_view returnField(std::string_view line) { return line.substr(5, line.size() - 6); }


}  // namespace

const char* const kReturnLimitText = "returns are limited to \u00b11,000,000%";

FundLineFault readFundReturn(std::string_view text, double& value) {
    if (const auto number = readFileNumber(text)) {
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
        if (c == '.' || c == ',') {
            inWholePart = false;
        } else if (c >= '0' && c <= '9') {
            wholePartNotZero = wholePartNotZero || (inWholePart && c != '0');
            c = '0';
        }
    }
    return wholePartNotZero && readFileNumber(zeros) ? FundLineFault::OutOfRange : FundLineFault::NotANumber;
}


FundLineFault parseFundLine(std::string_view line, FundYear& year) {
    if (line.size() < 6) {
        return FundLineFault::TooShort;
    }
    double value = 0;
    const FundLineFault fault = readFundReturn(returnField(line), value);
    if (fault != FundLineFault::None) {
        return fault;
    }
    year.yearLabel = std::string(line.substr(0, 4));
    year.returnPercent = value;
    return FundLineFault::None;
}

std::vector<FundYear> readFundFile(const std::filesystem::path& file, std::optional<int> maxLines) {
    LineReader reader(file);
    std::vector<FundYear> years;
    std::string line;
    while ((!maxLines || static_cast<int>(years.size()) < *maxLines) && reader.next(line)) {
        FundYear year;
        switch (parseFundLine(line, year)) {
        case FundLineFault::TooShort:
            throw FileError(FileError::Kind::LineTooShort, file, reader.lineNumber(),
                            "the line is too short to hold a year and a return");
        case FundLineFault::NotANumber:
            throw FileError(FileError::Kind::NotANumber, file, reader.lineNumber(),
                            "the return is not a number: " + quotedText(returnField(line)));
        case FundLineFault::OutOfRange:
            throw FileError(FileError::Kind::BadValue, file, reader.lineNumber(),
                            "the return " + quotedText(returnField(line)) + " is out of range: " + kReturnLimitText);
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

std::string fundFileLine(const std::string& yearLabel, double returnPercent) {
    return yearLabel + ' ' + formatNumber(returnPercent, "0.00") + '%';
}

std::filesystem::path writeFundFile(const std::filesystem::path& directory, const FundFileHeader& header,
                                    const std::vector<std::string>& lines) {
    const auto file = directory / buildFundFileName(header);
    replaceFile(file, joinLines(lines));
    return file;
}

}  // namespace marivelt
