#pragma once

#include "files/best_six_report.hpp"

#include <array>
#include <string>
#include <vector>

namespace marivelt {

// One fund of a row as the table shows it.
struct BestSixTableFund {
    std::string weightAndName;  // "25%  Sample Growth"
    std::string fileName;       // "Sample Growth 15 s3 ABCDE.mfd", the whole name for a tip
};

// A fund's cell: its weight in percent and its readable name.
BestSixTableFund tableFund(float weight, const std::string& fileName, const NumberFormat& format);

// One row of the "Best Six of Many Funds" table, every cell as text.
struct BestSixTableRow {
    std::string rank;
    std::string averageReturn;  // two decimals, "13.26"
    std::string deviation;      // two decimals, "18.32"
    // The return divided by the deviation, from the two singles, to two
    // decimals; "—" where the deviation is 0 and there is no ratio.
    std::string ratio;
    std::array<BestSixTableFund, 6> funds;
};

// The outcome's rows, best first, figures in the user's number format.
std::vector<BestSixTableRow> bestSixTableRows(const BestSixOutcome& outcome, const NumberFormat& format);

}  // namespace marivelt
