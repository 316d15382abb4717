#pragma once

#include "six_fund_search.hpp"

#include <array>
#include <string>
#include <vector>

namespace marivelt {

enum class ReportRows {
    All,       // every ranked row
    Frontier,  // the best row of each return level
};

// One result row: " 05   10   15   20   25   25       12.3%        10.1       07.5".
// The weights are the first six numbers, in selector order; a wider figure
// moves the ones after it to the right.
std::string sixFundResultRow(const RankedAllocation& row);

// The whole report: " Fund m= <selector text>" for the six funds, a blank
// line, the two heading lines, then the rows chosen, best first.
std::vector<std::string> sixFundReportLines(const std::array<std::string, 6>& fundSelectorTexts,
                                            const std::vector<RankedAllocation>& ranked, ReportRows rows);

}  // namespace marivelt
