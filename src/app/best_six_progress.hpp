#pragma once

#include "engine/best_six_search.hpp"
#include "engine/number_format.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace marivelt {

// The subsets of six that a search for the best six of a list may choose:
// those that hold every kept fund and no fund left out. Positions are in
// the list, from 0, ascending.
struct ChoosableSubsets {
    int funds = 0;
    std::vector<int> kept;
    std::vector<int> leftOut;

    // C(funds - kept - left out, 6 - kept).
    std::uint64_t total() const;
    // Of them, those numbered below `index` in the order of every subset of
    // six of the list (subsetOfSixAt): as the search walks that order, the
    // choosable ones among the first `index` it has passed.
    std::uint64_t before(std::uint64_t index) const;
};

// "about 2 minutes left": what a task that has done `fraction` (0 to 1) of
// its work in `elapsed` still needs at the pace so far. Nothing before it
// has run a second and done some of its work, and once it has done all.
std::optional<std::string> timeLeftText(std::chrono::steady_clock::duration elapsed, double fraction);

// A running search's status line, counts in the user's format: the subsets
// of six searched of those it may choose, then the time left when known.
//   "1,234 of 3,838,380 subsets of six searched, about 2 minutes left"
//   "120 of 5,985 subsets of six with the kept funds searched"
// (and "without the funds left out", "with the kept funds and without
// those left out").
std::string bestSixProgressText(const BestSixProgress& progress, const ChoosableSubsets& choosable,
                                std::chrono::steady_clock::duration elapsed, const NumberFormat& format);

}  // namespace marivelt
