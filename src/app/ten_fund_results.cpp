/*
 * Turns the last ten-fund search's ranked subsets into table text and writes the sentence above
 * that table. Both read the same TenFundResults, and the rank numbers follow the order of
 * results.ranked, so that vector must already be best first.
 */
#include "ten_fund_results.hpp"

#include "app/year_range.hpp"
#include "engine/number_format.hpp"

namespace marivelt {

std::vector<TenFundTableRow> tenFundTableRows(const TenFundResults& results, const NumberFormat& format) {
    std::vector<TenFundTableRow> rows;
    rows.reserve(results.ranked.size());
    for (const TenFundResult& result : results.ranked) {
        TenFundTableRow row;
        // The rank is the row's position counted from 1, so the first ranked subset shows "1" and
        // the tenth shows "10".
        row.rank = std::to_string(rows.size() + 1);
        row.averageReturn = shownFigure(result.averageReturn, 2, format);
        row.deviation = shownFigure(result.deviation, 2, format);
        // Every row has exactly six funds, each shown by tableFund with its weight and its name.
        for (int k = 0; k < 6; ++k) {
            row.funds[k] = tableFund(result.weights[k], result.fundNames[k], format);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string tenFundSummary(const TenFundResults& results) {
    // The count comes from the size of ranked, so a search that ranked 210 subsets reads "The 210
    // ways...".
    return searchedYearsSentence(results.years, results.yearCount) + " The " + std::to_string(results.ranked.size()) +
           " ways to choose six of the ten funds, each with the allocation that gives it the highest return, best "
           "first.  Apply puts the chosen six, their allocation and these years into the main window.";
}

}  // namespace marivelt
