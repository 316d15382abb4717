/*
 * Converts the text of a search report into CSV by recognising one of three fixed line layouts.
 * The text is split into lines with their line ends removed. A first line starting " Fund 1= "
 * selects the six-fund layout; otherwise the ten-fund layout is tried, then the best-six one. Each
 * parser gives up at the first line that does not fit, so a report cut short or edited yields no
 * CSV. Every figure passes through figure, which keeps only text that reads as a number, with or
 * without an exponent.
 */
#include "report_csv.hpp"

#include "files/csv_writer.hpp"
#include "engine/number_reading.hpp"
#include "engine/text_encoding.hpp"
#include "engine/text_utils.hpp"

#include <sstream>
#include <vector>

namespace marivelt {
namespace {

constexpr std::size_t kSixFundFirstRow = 9;  // six fund lines, a blank line, two heading lines
// Each subset has six names, a return, a deviation and a blank line, so a ten-fund report's length
// must be a multiple of 9.
constexpr std::size_t kTenFundLinesPerSubset = 9;
constexpr std::size_t kBestSixLinesPerRow = 10;  // six names, the weights, return, deviation, a blank line

std::vector<std::string> reportLines(std::string_view text) {
    std::vector<std::string> lines;
    // A last line without a line end is still kept, and a trailing line end adds no empty line
    // because the loop stops once text is empty. For example, "a\r\nb\r\n" gives {"a", "b"}.
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// A report's figure as a CSV number, or nothing when it is not a number.
std::optional<std::string> figure(std::string_view shown) {
    std::string number = csvNumber(shown);
    // Str form writes large and small values with an exponent ("1E-05"), which a spreadsheet reads too.
    const auto exponent = number.find('E');
    // With no 'E', exponent is npos and substr takes the whole string as the mantissa.
    const std::string_view mantissa = std::string_view(number).substr(0, exponent);
    // For example, "1E-05" splits into the mantissa "1" and the exponent text "-05"; each part
    // must read as a strict number.
    const bool exponentReads =
        exponent == std::string::npos || readStrictNumber(std::string_view(number).substr(exponent + 1)).has_value();
    if (number.empty() || !readStrictNumber(mantissa) || !exponentReads) {
        return std::nullopt;
    }
    return number;
}

// Lines [first, first + 6) as the six fund names of a row; false when one is blank.
bool appendFundNames(const std::vector<std::string>& lines, std::size_t first, std::vector<std::string>& fields) {
    // Callers' length checks guarantee these six lines exist: the report length is a whole
    // multiple of the row size.
    for (std::size_t k = first; k < first + 6; ++k) {
        if (trimBlanks(lines[k]).empty()) {
            return false;
        }
        fields.push_back(asUtf8(lines[k]));
    }
    return true;
}

// A row's return and deviation, lines `first` and `first + 1`, then the
// blank line that ends the row.
bool appendReturnAndDeviation(const std::vector<std::string>& lines, std::size_t first,
                              std::vector<std::string>& fields) {
    for (std::size_t k = first; k < first + 2; ++k) {
        const auto number = figure(lines[k]);
        if (!number) {
            return false;
        }
        fields.push_back(*number);
    }
    // Line first + 2 is the blank line that ends the row; any text there means the layout does not
    // fit.
    return trimBlanks(lines[first + 2]).empty();
}

std::optional<std::string> sixFundCsv(const std::vector<std::string>& lines) {
    if (lines.size() < kSixFundFirstRow) {
        return std::nullopt;
    }
    std::vector<std::string> header;
    for (int m = 0; m < 6; ++m) {
        const std::string prefix = " Fund " + std::to_string(m + 1) + "= ";
        // rfind with position 0 tests only whether the line starts with prefix.
        if (lines[m].rfind(prefix, 0) != 0) {
            return std::nullopt;
        }
        header.push_back(asUtf8(lines[m].substr(prefix.size())));
    }
    header.insert(header.end(), {"Average Return %", "Std Dev", "Alloc Std Dev"});
    std::string csv = csvRecord(header);
    for (std::size_t k = kSixFundFirstRow; k < lines.size(); ++k) {
        std::istringstream row(lines[k]);
        std::vector<std::string> fields;
        for (std::string shown; row >> shown;) {
            const auto number = figure(shown);
            if (!number) {
                return std::nullopt;
            }
            fields.push_back(*number);
        }
        if (fields.size() != header.size()) {
            return std::nullopt;
        }
        csv += csvRecord(fields);
    }
    return csv;
}

std::optional<std::string> tenFundCsv(const std::vector<std::string>& lines) {
    if (lines.empty() || lines.size() % kTenFundLinesPerSubset != 0) {
        return std::nullopt;
    }
    std::string csv = csvRecord({"Fund 1", "Fund 2", "Fund 3", "Fund 4", "Fund 5", "Fund 6", "Average Return %",
                                 "Std Dev"});
    for (std::size_t start = 0; start < lines.size(); start += kTenFundLinesPerSubset) {
        std::vector<std::string> fields;
        if (!appendFundNames(lines, start, fields) || !appendReturnAndDeviation(lines, start + 6, fields)) {
            return std::nullopt;
        }
        csv += csvRecord(fields);
    }
    return csv;
}

// The six weights of a best-six row's weights line (" 75  5  5  5  5  5 ").
bool appendWeights(const std::string& line, std::vector<std::string>& fields) {
    std::istringstream row(line);
    int count = 0;
    for (std::string shown; row >> shown; ++count) {
        const auto number = figure(shown);
        // A seventh figure fails at once, before it is appended.
        if (!number || count == 6) {
            return false;
        }
        fields.push_back(*number);
    }
    return count == 6;
}

std::optional<std::string> bestSixReportCsv(const std::vector<std::string>& lines) {
    if (lines.empty() || lines.size() % kBestSixLinesPerRow != 0) {
        return std::nullopt;
    }
    std::string csv =
        csvRecord({"Fund 1", "Fund 2", "Fund 3", "Fund 4", "Fund 5", "Fund 6", "Weight 1 %", "Weight 2 %", "Weight 3 %",
                   "Weight 4 %", "Weight 5 %", "Weight 6 %", "Average Return %", "Std Dev"});
    for (std::size_t start = 0; start < lines.size(); start += kBestSixLinesPerRow) {
        std::vector<std::string> fields;
        if (!appendFundNames(lines, start, fields) || !appendWeights(lines[start + 6], fields) ||
            !appendReturnAndDeviation(lines, start + 7, fields)) {
            return std::nullopt;
        }
        csv += csvRecord(fields);
    }
    return csv;
}

}  // namespace

std::optional<std::string> reportCsv(std::string_view reportText) {
    const auto lines = reportLines(reportText);
    // The prefix alone chooses the six-fund parser; if that parser fails, the other two layouts
    // are not tried.
    if (!lines.empty() && lines.front().rfind(" Fund 1= ", 0) == 0) {
        return sixFundCsv(lines);
    }
    // A report of 90 lines could have either layout; only one reads whole.
    if (auto csv = tenFundCsv(lines)) {
        return csv;
    }
    return bestSixReportCsv(lines);
}

}  // namespace marivelt
