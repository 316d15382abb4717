#pragma once

#include "engine/best_six_query.hpp"
#include "engine/fund_limits.hpp"
#include "engine/subsets_of_six.hpp"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace marivelt {

// A subset of six by its lexicographic number and its positions.
struct NumberedSubset {
    std::uint64_t index = 0;
    SixPositions positions{};
};

// Funds that return alike, year by year over the window, give every
// subset in which they stand at the same positions the same figures, row
// by row, bit for bit; when the limits also treat them alike (FundLimits),
// the same rows of those subsets are ranked. Such a subset's rows rank just
// after those of the lower-numbered ones (the subset number breaks the
// tie), so only the first subset of each such family is evaluated, and
// each of its rows is offered once for every member of the family in the
// share, in the order of their numbers, until one is not kept: then none
// later can be. A list that repeats one fund so costs one subset, not
// every one.
class RepeatedFunds {
public:
    RepeatedFunds(const std::vector<std::vector<double>>& returns, int years, const BestSixQuery& query,
                  const FundLimits& fundLimits);

    // Whether a subset whose k-th position is `position`, right after
    // `previous`, can be the first of its family, its earlier positions
    // being so: no fund between the two returns alike with it. A subset is
    // its family's first exactly when each of its positions is so.
    bool mayBeFirst(int previous, int position) const { return previousAlike_[position] <= previous; }

    // Whether the subset numbered `index` belongs to the query's share.
    bool inShare(std::uint64_t index) const { return index % parts_ == share_; }

    // Whether the subset is the first of its family, and its family may
    // have a member in the share.
    bool mayHaveMembers(const NumberedSubset& subset) const;

    // The subsets of the family of `subset`, its first, in the share, at
    // most `top`, by number.
    void familyOf(const NumberedSubset& subset, std::vector<NumberedSubset>& members) const;

private:
    // Members in increasing order of number: positions from `from` on, each
    // returning alike with the family's fund at position k.
    bool addMembers(const SixPositions& family, int k, int from, SixPositions& chosen,
                    std::vector<NumberedSubset>& members) const;

    int funds_;
    bool any_ = false;
    std::uint64_t parts_;
    std::uint64_t share_;
    std::size_t top_;
    // The nearest earlier and later fund that returns alike with each, or
    // -1 and the list's length.
    std::vector<int> previousAlike_;
    std::vector<int> nextAlike_;
};

}  // namespace marivelt
