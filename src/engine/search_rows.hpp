#pragma once

#include "engine/allocation_layout.hpp"
#include "engine/best_six_ranking.hpp"

#include <array>
#include <cstddef>
#include <vector>

namespace marivelt {

// The rows a search may rank (those within the weight limit), laid out as
// prefix trees, with what bounds a linear form sum(w c) over them:
// largestTopSums[k - 1] is the largest sum of the k largest weights of a
// row, and the sums of all six lie between smallestSum and largestSum.
// When every row is within the limit the rows are the allocations
// themselves, not a copy: the allocations must outlive the rows.
class SearchRows {
    bool allWithinLimit_;
    // Only when some rows are beyond the limit: the numbers and weights of the others.
    std::vector<int> rowsWithinLimit_;
    std::vector<std::array<float, 6>> weightsWithinLimit_;
    const std::vector<std::array<float, 6>>* weights_;

public:
    AllocationLayout layout;
    std::array<double, 5> largestTopSums{};
    double smallestSum;
    double largestSum;
    double smallestWeight;
    bool weightsNonNegative = true;
    std::array<int, 6> heaviestRow{};  // the first row of the largest weight in each column

    SearchRows(const std::vector<std::array<float, 6>>& allocations, const BestSixLimits& limits);
    SearchRows(const SearchRows&) = delete;
    SearchRows& operator=(const SearchRows&) = delete;

    // The rows in layout order, their weights and their allocation rows.
    std::size_t size() const { return weights_->size(); }
    const std::vector<std::array<float, 6>>& weights() const { return *weights_; }
    int tableRow(std::size_t row) const { return allWithinLimit_ ? static_cast<int>(row) : rowsWithinLimit_[row]; }

    // The largest sum(w c) of any row: with c sorted descending, by parts
    // sum over k of (ck - ck+1) (weight on the k best) + c6 (sum of weights).
    double largestLinear(std::array<double, 6> c) const;
    double smallestLinear(std::array<double, 6> c) const;
    // The weights of a corner at which that least bound is reached: by
    // increasing c, the largest weight, each next top sum's increase, and
    // the rest of the smallest or largest sum last (as c there is at least
    // 0 or below); smallestLinear(c) is sum(w c) of them.
    std::array<double, 6> smallestLinearCorner(const std::array<double, 6>& c) const;

    // The weights with the largest weight of any row on column k and the
    // rest of the largest sum shared equally by the others.
    std::array<double, 6> cornerOn(int k) const;
};

}  // namespace marivelt
