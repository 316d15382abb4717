#include "six_fund_report.hpp"

#include "engine/number_reading.hpp"
#include "engine/number_text.hpp"
#include "engine/text_utils.hpp"

#include <sstream>

namespace marivelt {

std::string sixFundResultRow(const RankedAllocation& row) {
    std::string line = " ";
    for (int k = 0; k < 6; ++k) {
        line += (k > 0 ? "   " : "") + formatNumber(row.weights[k] * 100.0f, "0#");
    }
    line += std::string(7, ' ') + formatNumber(row.roundedReturn / 100.0f, "0#.0%");
    line += std::string(8, ' ') + formatNumber(row.roundedDeviation, "0#.0");
    line += std::string(7, ' ') + formatNumber(row.spread, "0#.0");
    return line;
}

std::vector<std::string> sixFundReportLines(const std::array<std::string, 6>& fundSelectorTexts,
                                            const std::vector<RankedAllocation>& ranked, ReportRows rows) {
    std::vector<std::string> lines;
    lines.reserve(9 + ranked.size());
    for (int m = 0; m < 6; ++m) {
        lines.push_back(" Fund " + std::to_string(m + 1) + "= " + toLowerCase(fundSelectorTexts[m]));
    }
    lines.push_back(" ");
    lines.push_back(std::string(47, ' ') + "Average" + std::string(5, ' ') + "Std" + std::string(9, ' ') + "Alloc");
    lines.push_back(std::string(" ") + " Allocation Percentages" + std::string(8, ' ') + "Return" + std::string(8, ' ') +
                    "Dev" + std::string(7, ' ') + "Std Dev");
    for (std::size_t v = 0; v < ranked.size(); ++v) {
        if (rows == ReportRows::All || v == 0 || ranked[v].roundedReturn != ranked[v - 1].roundedReturn) {
            lines.push_back(sixFundResultRow(ranked[v]));
        }
    }
    return lines;
}

std::optional<std::array<std::string, 9>> sixFundResultRowFields(const std::string& line) {
    std::istringstream stream(line);
    std::array<std::string, 9> fields;
    std::size_t count = 0;
    for (std::string field; stream >> field; ++count) {
        if (count == fields.size()) {
            return std::nullopt;
        }
        fields[count] = field;
    }
    if (count != fields.size()) {
        return std::nullopt;
    }
    for (int k = 0; k < 6; ++k) {
        const auto weight = readStrictNumber(fields[k]);
        if (!weight || *weight < 0 || *weight > 75) {
            return std::nullopt;
        }
    }
    return fields;
}

}  // namespace marivelt
