#pragma once

#include "engine/best_six_shared.hpp"
#include "engine/prefix_bounds.hpp"
#include "engine/repeated_funds.hpp"
#include "engine/subset_scanner.hpp"
#include "engine/subsets_of_six.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace marivelt {

// One thread's walk through the subsets in lexicographic order, as a tree
// of prefixes: a prefix that no subset of which can pass the fund limits,
// or whose bounds fall short of the cuts (PrefixBounds, measured against
// bestSixCuts of the bar so far), is skipped with every subset that starts
// with it, and those of the share count as done unvisited.
class PrefixWalk {
public:
    // `seeds` marks the funds whose subsets were searched first, and
    // `searchedFirst` holds the numbers, ascending, of the other subsets
    // searched first; the walk counts them but does not scan them again.
    PrefixWalk(SharedSearch& shared, SubsetScanner& scanner, const RepeatedFunds& repeated,
               const SubsetPrefixes& prefixes, const std::vector<char>& seeds,
               const std::vector<std::uint64_t>& searchedFirst, PrefixBounds bounds);

    // The subsets that start with the pair.
    void walkPair(int first, int second);

private:
    void walk(int k);
    bool allows(int k);
    void visit(std::uint64_t s, bool settled);
    bool isSeed() const;
    void skip(std::uint64_t first, std::uint64_t subsets);
    void count(std::uint64_t subsets);
    void flushDone();
    void updateCuts();

    SharedSearch& shared_;
    SubsetScanner& scanner_;
    const RepeatedFunds& repeated_;
    const SubsetPrefixes& prefixes_;
    const std::vector<char>& seeds_;
    const std::vector<std::uint64_t>& searchedFirst_;  // by number
    PrefixBounds bounds_;
    int funds_;
    // By fund, whether the subset of the five-fund prefix at hand and the
    // fund is settled (PrefixBounds::settleLastFunds).
    std::vector<char> settled_;
    SixPositions positions_{};
    // firstOf_[k]: the number of the first subset that starts with positions[0 .. k-1].
    std::array<std::uint64_t, 7> firstOf_{};
    std::uint64_t done_ = 0;
    int counts_ = 0;
    bool cutsSet_ = false;
    double cutsBar_ = 0;
};

}  // namespace marivelt
