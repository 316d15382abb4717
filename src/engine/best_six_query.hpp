#pragma once

#include "engine/best_six_ranking.hpp"

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace marivelt {

inline constexpr int kFewestFundsForBestSix = 6;
inline constexpr int kMostFundsForBestSix = 500;
// The fewest years of a window over which rows can be ranked by deviation
// or by ratio: over one year every row's deviation is 0.
inline constexpr int kFewestYearsForDeviation = 2;
// The most rows a search keeps, and the most parts it may be split into.
inline constexpr int kMostBestSixTop = 100000;
inline constexpr int kMostBestSixParts = 1000000;

// What to search for among the subsets of six of a list of funds.
struct BestSixQuery {
    BestSixObjective objective = BestSixObjective::Return;
    BestSixLimits limits;
    int top = 20;  // how many rows to keep
    // This run's share of the subsets: subset s belongs to part (s mod parts) + 1.
    int part = 1;
    int parts = 1;
    // Each fund's class, by its position in the list; needed only when a
    // class share is bounded, and every fund is of class unknown when empty.
    std::vector<FundClass> fundClasses{};

    friend bool operator==(const BestSixQuery&, const BestSixQuery&) = default;
};

// How far a search is, counted in subsets of its share.
struct BestSixProgress {
    std::uint64_t subsetsDone = 0;
    std::uint64_t subsets = 0;
};

// How a search reports and is stopped. `progress` is called on the calling
// thread at least every 100 ms and once at the end; setting `cancel` makes
// the search return within 100 ms with no result.
struct BestSixControl {
    std::function<void(const BestSixProgress&)> progress;
    const std::atomic<bool>* cancel = nullptr;
    int threads = 0;  // 0: one for each processor
};

// How near the rows of a search came to its limits, when none met them
// all. Each figure is exact: the least or greatest over every row of every
// subset of the share, as the search's own figures give it, of the rows
// within the weight, class and fund limits (and, for the last, within the
// deviation limit).
struct BestSixShortfall {
    // When no allocation of the table is within the weight limit: the
    // least, over the allocations, of the largest weight in percent.
    std::optional<double> lowestLargestWeight;
    // With a deviation limit: the lowest deviation of any row.
    std::optional<float> lowestDeviation;
    // With a return limit: the highest return of any row.
    std::optional<float> highestReturn;
    // With both, when some row meets each of them: the highest return of
    // the rows within the deviation limit.
    std::optional<float> highestReturnWithinDeviation;

    friend bool operator==(const BestSixShortfall&, const BestSixShortfall&) = default;
};

struct BestSixResult {
    std::vector<BestSixRow> rows;    // best first, at most top
    std::uint64_t subsets = 0;       // the subsets of this share
    std::uint64_t rowsSearched = 0;  // the subsets times the allocation rows
    BestSixShortfall shortfall;      // worked out only when no row met the limits
};

}  // namespace marivelt
