#include "ten_fund_report.hpp"

#include "engine/number_text.hpp"

namespace marivelt {

std::vector<std::string> tenFundReportLines(const std::vector<RankedSubset>& ranked) {
    std::vector<std::string> lines;
    lines.reserve(9 * ranked.size());
    for (const auto& subset : ranked) {
        lines.insert(lines.end(), subset.fundNames.begin(), subset.fundNames.end());
        lines.push_back(listItemText(subset.averageReturn));
        lines.push_back(listItemText(subset.deviation));
        lines.push_back(" ");
    }
    return lines;
}

}  // namespace marivelt
