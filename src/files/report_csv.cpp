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
constexpr std::size_t kTenFundLinesPerSubset = 9;

std::vector<std::string> reportLines(std::string_view text) {
    std::vector<std::string> lines;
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
    const std::string_view mantissa = std::string_view(number).substr(0, exponent);
    const bool exponentReads =
        exponent == std::string::npos || readStrictNumber(std::string_view(number).substr(exponent + 1)).has_value();
    if (number.empty() || !readStrictNumber(mantissa) || !exponentReads) {
        return std::nullopt;
    }
    return number;
}

std::optional<std::string> sixFundCsv(const std::vector<std::string>& lines) {
    if (lines.size() < kSixFundFirstRow) {
        return std::nullopt;
    }
    std::vector<std::string> header;
    for (int m = 0; m < 6; ++m) {
        const std::string prefix = " Fund " + std::to_string(m + 1) + "= ";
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
        for (std::size_t k = start; k < start + 6; ++k) {
            if (trimBlanks(lines[k]).empty()) {
                return std::nullopt;
            }
            fields.push_back(asUtf8(lines[k]));
        }
        for (std::size_t k = start + 6; k < start + 8; ++k) {
            const auto number = figure(lines[k]);
            if (!number) {
                return std::nullopt;
            }
            fields.push_back(*number);
        }
        if (!trimBlanks(lines[start + 8]).empty()) {
            return std::nullopt;
        }
        csv += csvRecord(fields);
    }
    return csv;
}

}  // namespace

std::optional<std::string> reportCsv(std::string_view reportText) {
    const auto lines = reportLines(reportText);
    if (!lines.empty() && lines.front().rfind(" Fund 1= ", 0) == 0) {
        return sixFundCsv(lines);
    }
    return tenFundCsv(lines);
}

}  // namespace marivelt
