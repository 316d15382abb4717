#pragma once

#include "app/best_six_table.hpp"
#include "files/ten_fund_report.hpp"

#include "engine/common_years.hpp"

#include <array>
#include <filesystem>
#include <optional>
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
    std::filesystem::path listFile;       // the list searched, to search it again over other years
    std::optional<YearSpan> sharedYears;  // every year the ten funds share; nothing unless paired by year
    std::optional<YearSpan> years;        // the years searched, as sharedYears
    int yearCount = 0;                    // how many years were searched
};

// What the results table says above its rows: "Searched over 1992–2000, 9
// years. The 210 ways to choose six of the ten funds, ..." (see
// searchedYearsSentence).
std::string tenFundSummary(const TenFundResults& results);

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
