/*
 * Links each fund to its nearest earlier and later fund that the limits treat alike and whose
 * first `years` returns match bit for bit, forming chains of alike funds. The walk uses mayBeFirst
 * and mayHaveMembers to evaluate only a family's first subset. familyOf then expands that subset
 * along the chains into its members in the query's share, ascending by number and capped at top.
 */
#include "repeated_funds.hpp"

#include <algorithm>

namespace marivelt {

RepeatedFunds::RepeatedFunds(const std::vector<std::vector<double>>& returns, int years, const BestSixQuery& query,
                             const FundLimits& fundLimits)
    : funds_(static_cast<int>(returns.size())),
      parts_(static_cast<std::uint64_t>(query.parts)),
      share_(static_cast<std::uint64_t>(query.part - 1)),
      top_(static_cast<std::size_t>(query.top)),
      previousAlike_(returns.size(), -1),
      nextAlike_(returns.size(), static_cast<int>(returns.size())) {
    // Scanning downward and stopping at the first match gives each fund its nearest earlier alike
    // fund, and it links the two funds both ways.
    for (int f = 0; f < funds_; ++f) {
        for (int g = f - 1; g >= 0; --g) {
            if (fundLimits.treatAlike(f, g) &&
                std::equal(returns[f].begin(), returns[f].begin() + years, returns[g].begin())) {
                previousAlike_[f] = g;
                nextAlike_[g] = f;
                any_ = true;
                break;
            }
        }
    }
}

bool RepeatedFunds::mayHaveMembers(const NumberedSubset& subset) const {
    // With no alike funds, every subset is alone in its family, so only its own share is checked.
    if (!any_) {
        return inShare(subset.index);
    }
    for (int k = 0; k < 6; ++k) {
        if (!mayBeFirst(k > 0 ? subset.positions[k - 1] : -1, subset.positions[k])) {
            return false;
        }
    }
    return true;
}

void RepeatedFunds::familyOf(const NumberedSubset& subset, std::vector<NumberedSubset>& members) const {
    members.clear();
    if (!any_) {
        if (inShare(subset.index)) {
            members.push_back(subset);
        }
        return;
    }
    SixPositions chosen{};
    addMembers(subset.positions, 0, 0, chosen, members);
}

bool RepeatedFunds::addMembers(const SixPositions& family, int k, int from, SixPositions& chosen,
                               std::vector<NumberedSubset>& members) const {
    if (k == 6) {
        const std::uint64_t index = indexOfSubsetOfSix(chosen, funds_);
        if (inShare(index)) {
            members.push_back({index, chosen});
        }
        // Returns false once top members are gathered, which unwinds every level of the recursion
        // at once.
        return members.size() < top_;
    }
    // Steps along the chain from the family's fund. Skipping positions below `from` keeps them
    // strictly increasing, so members arrive in ascending number.
    for (int p = family[k]; p < funds_; p = nextAlike_[p]) {
        if (p >= from) {
            chosen[k] = p;
            if (!addMembers(family, k + 1, p + 1, chosen, members)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace marivelt
