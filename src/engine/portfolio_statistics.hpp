#pragma once

#include "fund_table.hpp"

#include <array>
#include <vector>

namespace marivelt {

using Weights = std::array<double, 6>;  // fractions of 1, weight k for slot k

// The figures the main window shows for an allocation of the six slots.
struct PortfolioStatistics {
    std::vector<double> yearReturns;  // percent, newest first
    double average = 0;               // compounded yearly return, a fraction (0.087 for 8.7%)
    double deviation = 0;             // population standard deviation of yearReturns, percentage points
};

// ((((w1 + w2) + w3) + w4) + w5) + w6.
double allocationTotal(const Weights& weights);

// 100 times the population standard deviation of the six weights; a
// rounding error below zero under the root counts as 0.
double allocationSpread(const Weights& weights);

// The statistics of slots 0-5 over the newest `years` positions of the
// table (years >= 1), each sum taken in year order.
//
// Two cases have no figure of their own, and show what they mean for the
// money invested: a variance that rounding makes slightly negative is 0
// (every yearly return the same), and a year that loses more than
// everything (below -100%) leaves nothing to compound over two years or
// more, so the average is -100%.
PortfolioStatistics portfolioStatistics(const FundTable& table, const Weights& weights, int years);

}  // namespace marivelt
