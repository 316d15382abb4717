#pragma once

#include "engine/best_six_ranking.hpp"
#include "engine/walk_forward.hpp"

#include <array>
#include <string>
#include <vector>

namespace marivelt {

// A walk forward as its report, CSV and JSON show it.
struct WalkOutcome {
    std::vector<std::string> fundNames;  // the list walked, as the search reads it
    BestSixObjective objective = BestSixObjective::Return;
    int oldestYear = 0;  // the years walked, all of them held by every fund
    int newestYear = 0;
    int trainingYears = 0;  // K
    bool expanding = false;
    std::vector<WalkStep> steps;  // oldest first
    WalkSummary summary;
};

// The names of a pick's six funds, in its order.
std::array<std::string, 6> pickFundNames(const WalkOutcome& outcome, const WalkPick& pick);

// The summary in words, a sentence a line: what the picks returned in the
// years they had not seen against the years they were chosen on and an
// equal share of every fund, their deviations, and the years without a
// pick. Figures to two decimals, with a period.
std::vector<std::string> walkSummaryLines(const WalkOutcome& outcome);

// A line for each test year, oldest first, then a blank line and the
// summary in words. A year's line names the year, its training years, the
// six funds each after its weight, the in-sample return and deviation, the
// realized return and the equal-weight return, figures to two decimals:
//   2001, chosen on 1996-2000: 55% A.mfd, 25% B.mfd, ... 5% F.mfd; in sample
//   13.26% (deviation 18.32); realized -4.52%; equal weight 3.10%
// (on one line); a year without a pick says that no allocation met the
// limits in its training years.
std::vector<std::string> walkReportLines(const WalkOutcome& outcome);

// "year,first training year,last training year,fund 1,...,fund 6,weight
// 1,...,weight 6,in-sample return,in-sample deviation,realized return,
// equal-weight return" and a record a test year, oldest first, as
// csvRecord writes them; figures in their exact text (exactText), and the
// pick's fields empty in a year without one.
std::string walkCsv(const WalkOutcome& outcome);

}  // namespace marivelt
