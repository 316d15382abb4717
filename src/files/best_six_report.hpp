#pragma once

#include "engine/best_six_search.hpp"
#include "engine/number_format.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace marivelt {

// A ranked row with the weights of its allocation.
struct BestSixEntry {
    BestSixRow row;
    std::array<float, 6> weights{};

    friend bool operator==(const BestSixEntry&, const BestSixEntry&) = default;
};

// What a best-six search found, as its report, CSV and JSON show it.
struct BestSixOutcome {
    std::vector<std::string> fundNames;  // the list searched
    BestSixObjective objective = BestSixObjective::Return;
    BestSixLimits limits;
    int years = 0;
    std::uint64_t subsets = 0;
    std::uint64_t rowsSearched = 0;
    std::vector<BestSixEntry> entries;  // best first
    BestSixShortfall shortfall;         // when no row met the limits; unknown after a merge
};

BestSixOutcome bestSixOutcome(const BestSixResult& result, const BestSixQuery& query,
                              const std::vector<std::string>& fundNames, int years,
                              const std::vector<std::array<float, 6>>& allocations);

// The names of a row's six funds.
std::array<std::string, 6> entryFundNames(const BestSixOutcome& outcome, const BestSixEntry& entry);

// The shortest text that reads back as the same single ("14.66378"), or
// as the same double for a weight in percent ("75", "12.5").
std::string exactText(float value);
std::string exactText(double value);

// Ten lines a row, best first, in the manner of the ten-fund report: the
// six names, the six weights in percent, the return and the deviation in
// Print form, and a line of one blank.
std::vector<std::string> bestSixReportLines(const BestSixOutcome& outcome);

// "rank,fund 1,...,fund 6,weight 1,...,weight 6,return,deviation" and a
// line a row, each ended by CR LF; names in quotes when they hold a comma,
// a quote or a line end; figures in their exact text.
std::string bestSixCsv(const BestSixOutcome& outcome);

// Why a search ranked no row: each limit no row met with the nearest figure
// of the rows ("No allocation has a deviation of 2.00 or less; the lowest
// is 6.41."), figures to two decimals in the user's number format and
// weights in percent; for the ratio, rows without deviation; or, when the
// nearest figures are unknown, that no row meets the limits.
std::string emptyResultNote(const BestSixOutcome& outcome, const NumberFormat& format = {});

}  // namespace marivelt
