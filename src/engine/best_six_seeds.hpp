#pragma once

#include "engine/best_six_query.hpp"
#include "engine/fund_statistics.hpp"
#include "engine/prefix_bounds.hpp"
#include "engine/search_rows.hpp"
#include "engine/subset_scanner.hpp"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace marivelt {

// The subsets a best-six search scans before it walks the rest, so that
// its bar is high from the start and its prefix bounds are tight where the
// best rows lie. A guide only: each is a subset the walk would scan, and
// the walk bounds every other one.

// The first subsets searched are those of this many funds most promising
// for the objective: their rows set a high bar for the rest early.
inline constexpr int kSeedFunds = 9;
// The best rows of the seeds, of this many different subsets, make the
// prefix bounds tight near them.
inline constexpr std::size_t kTangentRows = 3;
// For the deviation, this many subsets of low variance, found by climbing
// from the seeds' best ones, are searched right after the seeds.
inline constexpr std::size_t kClimbedSubsets = 48;

// The kSeedFunds funds (all, when fewer) with the best growth, the lowest
// deviation, or the best mean per deviation, marked by 1; ties go to the
// earlier fund.
std::vector<char> seedFunds(const FundStatistics& statistics, BestSixObjective objective);

// The numbers, ascending, of the subsets of six of the funds marked in
// `chosen` (at least six).
std::vector<std::uint64_t> subsetsAmong(const std::vector<char>& chosen);

// The best rows found so far by the scanners, at most kTangentRows of
// different subsets, best first, with their weights of `allocations`.
std::vector<TangentRow> tangentRowsOf(const std::vector<SubsetScanner>& scanners,
                                      const std::vector<std::array<float, 6>>& allocations, BestSixObjective objective);

// For the deviation: the numbers, ascending, of the kClimbedSubsets
// subsets of least variance that climbTowardsLowVariance measures from
// the subsets of `starts`, but for those of the seeds' funds alone
// (searched already); else none. Twice as many are asked for, room for
// the seeds'. The climb runs on a thread of `threads` that shareWork
// starts, with its `tick` and `cancel`.
std::vector<std::uint64_t> climbedSubsets(const FundStatistics& statistics, const SearchRows& rows,
                                          const BestSixQuery& query, const std::vector<TangentRow>& starts,
                                          const std::vector<char>& seedSet, int threads,
                                          const std::function<void(std::size_t)>& tick,
                                          const std::atomic<bool>* cancel);

}  // namespace marivelt
