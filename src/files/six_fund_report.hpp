#pragma once

#include "engine/six_fund_search.hpp"

#include <array>
#include <optional>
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

// The line of a report that holds its best row: the tenth, after the six
// fund lines, a blank line and the two headings.
inline constexpr int kBestRowLine = 10;

// The nine figures of a result row as they stand in the line: six weights
// in percent, the return, the deviation and the spread, told apart by the
// blanks between them, so that a return below zero or of 100% and more
// reads as it is written. Nothing when the line is not such a row (nine
// fields, the first six whole numbers of percent from 0 to 75).
std::optional<std::array<std::string, 9>> sixFundResultRowFields(const std::string& line);

// The whole report: " Fund m= <selector text>" for the six funds, a blank
// line, the two heading lines, then the rows chosen, best first.
std::vector<std::string> sixFundReportLines(const std::array<std::string, 6>& fundSelectorTexts,
                                            const std::vector<RankedAllocation>& ranked, ReportRows rows);

}  // namespace marivelt
