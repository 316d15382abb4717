#pragma once

#include "engine/fund_statistics.hpp"
#include "engine/subsets_of_six.hpp"

#include <atomic>
#include <utility>
#include <vector>

namespace marivelt {

// A subset and the least variance of its funds on the weights' box and sum.
struct SubsetVariance {
    double variance = 0;
    SixPositions positions{};
};

// Subsets of six likely to hold the rows of least deviation, so that a
// search that ranks them first starts with a bar near its last. The
// measure of a subset is its least variance on the box low <= w <= high
// with sum(w) = 1 (leastVarianceWeights). From the starts, each round
// measures every exchange of one fund of a kept subset for another usable
// fund and keeps the few best subsets of all measured in the round (the
// kept ones among them), until they stay the same, cancel is set, or
// after a few dozen rounds. Returns the `count` subsets of least variance
// measured, least first. A guide only: the search still bounds every
// subset.
std::vector<SubsetVariance> climbTowardsLowVariance(const FundStatistics& statistics, const std::vector<char>& usable,
                                                    double low, double high, const std::vector<SixPositions>& starts,
                                                    std::size_t count, const std::atomic<bool>* cancel);

}  // namespace marivelt
