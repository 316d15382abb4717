#pragma once

#include "engine/best_six_search.hpp"
#include "engine/search_rows.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace marivelt {

// Which subsets and rows the class limits and the kept and left-out funds
// of a query allow.
//
// A subset is skipped before any of its rows when it lacks a kept fund,
// holds a left-out one, or when for some bounded class the least and
// largest share any row gives the subset's funds of that class lie
// outside the bounds: with M the set of the subset's columns in the class,
// every row's share lies between the least and the largest, over the
// rows, of the sum of weightTenths over M (worked out once for each of
// the 64 sets of columns), so no row of the subset can then meet them.
// Shares are whole tenths, so the test is exact.
class FundLimits {
public:
    FundLimits(const BestSixQuery& query, const SearchRows& rows, int funds);

    // Whether the subset holds every kept fund and no left-out one, and
    // some row of it may meet the class limits.
    bool allowsSubset(const SixPositions& positions) const;
    // Whether a row of the subset meets the class limits.
    bool allowsRow(const SixPositions& positions, const std::array<float, 6>& weights) const;
    // Whether the limits treat two funds alike: of one class, and kept or
    // left out alike.
    bool treatAlike(int f, int g) const;

private:
    std::array<FundClass, 6> classesOf(const SixPositions& positions) const;

    const BestSixLimits& limits_;
    bool classLimits_;
    std::vector<FundClass> classes_;
    std::uint64_t kept_ = 0;
    std::uint64_t leftOut_ = 0;
    // For each set of columns (bit k for column k): the least and largest
    // sum of weightTenths over the set, over every row.
    std::array<long, 64> leastTenths_{};
    std::array<long, 64> largestTenths_{};
};

}  // namespace marivelt
