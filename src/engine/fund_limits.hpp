#pragma once

#include "engine/best_six_query.hpp"
#include "engine/search_rows.hpp"

#include <array>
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
//
// A prefix of a subset (its first k positions, the others any later
// usable funds) is skipped the same way, before any of its subsets: when
// it passes over a kept fund, holds a left-out one, leaves more kept funds
// than free places or too few usable funds, or when for a bounded class
// no row of any completion can give the class a share within the bounds.
// The prefix's funds fill columns 1 to k; of the 6 - k later columns, at
// least (6 - k) - (usable funds after it of other classes) and at most the
// usable funds after it of the class hold the class, so the share lies
// between the least and the largest, over such sets T of later columns,
// of the column sets' extremes for (the prefix's columns in the class) + T.
class FundLimits {
public:
    FundLimits(const BestSixQuery& query, const SearchRows& rows, int funds);

    // Whether the subset holds every kept fund and no left-out one, and
    // some row of it may meet the class limits.
    bool allowsSubset(const SixPositions& positions) const;
    // Whether some subset that starts with positions[0 .. k-1] (1 <= k < 6)
    // may be allowed, the first k - 1 of them known to pass.
    bool allowsPrefix(const SixPositions& positions, int k) const;
    // Whether any fund limit is set (else every prefix passes).
    bool limitsFunds() const { return limitsFunds_; }
    // Whether a row of the subset meets the class limits.
    bool allowsRow(const SixPositions& positions, const std::array<float, 6>& weights) const;
    // Whether the limits treat two funds alike: of one class, and kept or
    // left out alike.
    bool treatAlike(int f, int g) const;

private:
    std::array<FundClass, 6> classesOf(const SixPositions& positions) const;
    bool classesAllowPrefix(const SixPositions& positions, int k) const;

    const BestSixLimits& limits_;
    bool classLimits_;
    bool limitsFunds_;
    std::vector<FundClass> classes_;
    std::vector<char> kept_;
    std::vector<char> leftOut_;
    // keptBefore_[p]: the kept funds before position p (p up to the list's length).
    std::vector<int> keptBefore_;
    // usableFrom_[p][c]: the funds not left out of class c from position p on.
    std::vector<std::array<int, kFundClasses>> usableFrom_;
    // For each set of columns (bit k for column k): the least and largest
    // sum of weightTenths over the set, over every row.
    std::array<long, 64> leastTenths_{};
    std::array<long, 64> largestTenths_{};
};

}  // namespace marivelt
