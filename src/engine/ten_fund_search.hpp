#pragma once

#include "engine/quick_sort.hpp"

#include <array>
#include <functional>
#include <vector>

namespace marivelt {

// The yearly returns of the ten funds over their common window:
// returns[fund][year], fund 0-9, year 0 the newest.
using TenFundReturns = std::array<std::vector<double>, 10>;

// Six fund positions from 1 to 10, ascending.
using FundSubset = std::array<int, 6>;

// A subset's best allocation: its average return and deviation, and the
// allocation row (from 0) that gives them.
struct SubsetBest {
    float averageReturn = 0;
    float deviation = 0;
    int allocationRow = 0;

    friend bool operator==(const SubsetBest&, const SubsetBest&) = default;
};

// The figures of one allocation of a subset, in percent (N = years):
//
//   y_t       = ((((w1 R1 + w2 R2) + w3 R3) + w4 R4) + w5 R5) + w6 R6, in double
//   average   = ((prod_t (1 + y_t / 100))^(1/N) - 1) x 100, rounded to single
//   deviation = sqrt(sum_t y_t^2 / N - mean^2), mean = sum_t y_t / N, all in
//               double, rounded to single
//
// A variance below zero from rounding counts as 0; over two years or more,
// any year whose factor 1 + y_t/100 is 0 or below gives -100%. Unlike the
// six-fund search, the squares and their sum stay in double; the main
// window's statistics (portfolioStatistics) keep average and deviation in
// double too.
//
// For every subset, the allocation with the largest key Int(return x 10000)
// - among equal keys the one QuickSort leaves last - exactly as sorting all
// allocations would find it, though most subsets need no sort at all.
// The work is shared between `threads` threads (shareWork); `progress` is
// called on the calling thread with every number of subsets done, in
// order, up to the last at least every 100 ms, and the last at the end.
std::vector<SubsetBest> bestAllocationPerSubset(const TenFundReturns& returns, int years,
                                                const std::vector<std::array<float, 6>>& allocations,
                                                const std::vector<FundSubset>& subsets,
                                                const std::function<void(int)>& progress, int threads = 2);

// The subsets in rank order, best first: ascending keys Int(return x 10000)
// (the product in single precision) sorted by QuickSort and read backwards.
// Returns subset indices (from 0).
std::vector<int> rankSubsets(const std::vector<SubsetBest>& best, const std::function<void()>& yield);

}  // namespace marivelt
