#pragma once

#include <array>
#include <string>
#include <vector>

namespace marivelt {

// A subset of a ten-fund report: its six fund data file names as the list
// has them, its best average return and that allocation's deviation.
struct RankedSubset {
    std::array<std::string, 6> fundNames;
    float averageReturn = 0;
    float deviation = 0;
};

// Nine lines a subset, best first: the six names, the return and the
// deviation in Print form, and a line of one blank.
std::vector<std::string> tenFundReportLines(const std::vector<RankedSubset>& ranked);

}  // namespace marivelt
