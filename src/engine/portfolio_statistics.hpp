#pragma once

#include "engine/fund_table.hpp"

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

// The weights the main window holds for a row of an allocation table:
// 0.05 times each weight's whole number of 5% steps, round(20 w). The
// table's single-precision 0.15f and the window's 0.05 x 3 differ in the
// last digits, so a chosen row's figures are worked out with these to be
// the ones the window shows once the row is applied.
Weights selectorWeights(const std::array<float, 6>& tableWeights);

// One year's return of an allocation of six funds, percent:
// r = ((((((0 + w1 R1) + w2 R2) + w3 R3) + w4 R4) + w5 R5) + w6 R6), in
// double precision, R the funds' returns that year in percent.
double allocationYearReturn(const Weights& weights, const std::array<double, 6>& returns);

// The statistics the main window shows for slots 0-5 over the newest
// `years` positions of the table (N = years >= 1), every step in double
// precision and every sum in year order, newest first:
//
//   r_t       = ((((w1 R1 + w2 R2) + w3 R3) + w4 R4) + w5 R5) + w6 R6, percent
//               (allocationYearReturn)
//   average   = (prod_t (1 + r_t / 100))^(1/N) - 1, a fraction
//   deviation = sqrt(sum_t r_t^2 / N - mean^2), mean = sum_t r_t / N, in one
//               pass over the squares (population deviation, denominator N)
//
// The one-pass variance can come out slightly below zero when every r_t is
// the same; it counts as 0. Over two years or more, any year whose factor
// 1 + r_t/100 is 0 or below leaves nothing to compound: the average is -1
// (-100%), whatever the sign of the product. One year averages to its r_t.
//
// The two searches compute the same figures for every allocation of a
// table, with other precision on purpose, as their rankings were defined:
// the six-fund search keeps each r_t^2 and their sum in single precision
// (evaluateAllocations), the ten-fund search keeps them in double but
// rounds average and deviation to single (bestAllocationPerSubset).
PortfolioStatistics portfolioStatistics(const FundTable& table, const Weights& weights, int years);

}  // namespace marivelt
