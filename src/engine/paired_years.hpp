#pragma once

#include "engine/risk_figures.hpp"

#include <vector>

namespace marivelt {

// Two yearly series over the years both hold, oldest first: paired by
// calendar year as the funds are (commonYears), or line by line from the
// newest when either's labels are not calendar years. The years keep the
// first series' labels.
struct PairedYears {
    std::vector<YearReturn> first;
    std::vector<YearReturn> second;
};

PairedYears pairedYears(const std::vector<YearReturn>& firstOldestFirst,
                        const std::vector<YearReturn>& secondOldestFirst);

}  // namespace marivelt
