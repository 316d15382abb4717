/*
 * Turns a search outcome into the text rows of its table. Each entry becomes one row, numbered
 * from 1 in the outcome's order, with its return, deviation and ratio to two decimals in the
 * user's number format. Its six funds become cells that pair the weight in percent with the
 * readable name and keep the whole file name.
 */
#include "best_six_table.hpp"

#include "engine/best_six_objectives.hpp"
#include "engine/number_format.hpp"
#include "files/fund_file_name.hpp"

namespace marivelt {

BestSixTableFund tableFund(float weight, const std::string& fileName, const NumberFormat& format) {
    return {shownText(weightPercent(weight), format) + "%  " + readableFundName(fileName), fileName};
}

std::vector<BestSixTableRow> bestSixTableRows(const BestSixOutcome& outcome, const NumberFormat& format) {
    std::vector<BestSixTableRow> rows;
    rows.reserve(outcome.entries.size());
    for (const BestSixEntry& entry : outcome.entries) {
        const float averageReturn = entry.row.averageReturn;
        const float deviation = entry.row.deviation;
        BestSixTableRow row;
        // The rank comes from the rows already built, so the order of outcome.entries is the order
        // the table shows.
        row.rank = std::to_string(rows.size() + 1);
        row.averageReturn = shownFigure(averageReturn, 2, format);
        row.deviation = shownFigure(deviation, 2, format);
        // A deviation of 0 or below gets the dash instead of a ratio, so ratioKey is never asked
        // to divide by it.
        row.ratio = deviation > 0 ? shownFigure(ratioKey(averageReturn, deviation), 2, format) : "\u2014";
        const auto names = entryFundNames(outcome, entry);
        for (int k = 0; k < 6; ++k) {
            row.funds[k] = tableFund(entry.weights[k], names[k], format);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace marivelt
