#include "ten_fund_results.hpp"

#include "engine/number_text.hpp"

namespace marivelt {

std::vector<TenFundTableRow> tenFundTableRows(const TenFundResults& results, char decimalSeparator) {
    std::vector<TenFundTableRow> rows;
    rows.reserve(results.ranked.size());
    for (const TenFundResult& result : results.ranked) {
        TenFundTableRow row;
        row.rank = std::to_string(rows.size() + 1);
        row.averageReturn = formatNumber(result.averageReturn, "0.00", decimalSeparator);
        row.deviation = formatNumber(result.deviation, "0.00", decimalSeparator);
        for (int k = 0; k < 6; ++k) {
            row.funds[k] = tableFund(result.weights[k], result.fundNames[k], decimalSeparator);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace marivelt
