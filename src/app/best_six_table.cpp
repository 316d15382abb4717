#include "best_six_table.hpp"

#include "engine/number_text.hpp"
#include "files/fund_file_name.hpp"

namespace marivelt {

BestSixTableFund tableFund(float weight, const std::string& fileName, char decimalSeparator) {
    return {plainNumberText(weightPercent(weight), decimalSeparator) + "%  " + readableFundName(fileName), fileName};
}

std::vector<BestSixTableRow> bestSixTableRows(const BestSixOutcome& outcome, char decimalSeparator) {
    std::vector<BestSixTableRow> rows;
    rows.reserve(outcome.entries.size());
    for (const BestSixEntry& entry : outcome.entries) {
        const float averageReturn = entry.row.averageReturn;
        const float deviation = entry.row.deviation;
        BestSixTableRow row;
        row.rank = std::to_string(rows.size() + 1);
        row.averageReturn = formatNumber(averageReturn, "0.00", decimalSeparator);
        row.deviation = formatNumber(deviation, "0.00", decimalSeparator);
        row.ratio = deviation > 0 ? formatNumber(objectiveKey(averageReturn, deviation, BestSixObjective::Ratio),
                                                 "0.00", decimalSeparator)
                                  : "\u2014";
        const auto names = entryFundNames(outcome, entry);
        for (int k = 0; k < 6; ++k) {
            row.funds[k] = tableFund(entry.weights[k], names[k], decimalSeparator);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace marivelt
