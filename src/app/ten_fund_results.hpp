#pragma once

#include "app/best_six_table.hpp"
#include "files/ten_fund_report.hpp"

#include <array>
#include <string>
#include <vector>

namespace marivelt {

// A subset of the ten-fund search's ranking, with where its funds stand in
// the list and the allocation the search found best for them.
struct TenFundResult : RankedSubset {
    std::array<int, 6> positions{};  // in the list of ten, from 0
    std::array<float, 6> weights{};  // fractions of 1, as the allocation table holds them
};

// The last ten-fund search: its list of ten and its subsets, best first.
struct TenFundResults {
    std::vector<std::string> fundList;
    std::vector<TenFundResult> ranked;
};

// One row of the ten-fund search's results table, every cell as text.
struct TenFundTableRow {
    std::string rank;
    std::string averageReturn;  // two decimals, "13.26"
    std::string deviation;      // two decimals, "18.32"
    std::array<BestSixTableFund, 6> funds;
};

// The results' rows, best first, figures in the user's number format.
std::vector<TenFundTableRow> tenFundTableRows(const TenFundResults& results, const NumberFormat& format);

}  // namespace marivelt
