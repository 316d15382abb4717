#include "prefix_walk.hpp"

#include "engine/best_six_cuts.hpp"

#include <algorithm>
#include <utility>

namespace marivelt {
namespace {

// Subsets done are told to the shared count every this many counts: often
// enough for the progress, seldom enough for the threads not to wait on
// each other.
constexpr int kCountsPerFlush = 256;

}  // namespace

PrefixWalk::PrefixWalk(SharedSearch& shared, SubsetScanner& scanner, const RepeatedFunds& repeated,
                       const SubsetPrefixes& prefixes, const std::vector<char>& seeds,
                       const std::vector<std::uint64_t>& searchedFirst, PrefixBounds bounds)
    : shared_(shared),
      scanner_(scanner),
      repeated_(repeated),
      prefixes_(prefixes),
      seeds_(seeds),
      searchedFirst_(searchedFirst),
      bounds_(std::move(bounds)),
      funds_(static_cast<int>(shared.returns.size())),
      settled_(shared.returns.size(), 0) {}

void PrefixWalk::walkPair(int first, int second) {
    positions_[0] = first;
    positions_[1] = second;
    firstOf_[1] = prefixes_.firstOf(0, positions_, 1);
    firstOf_[2] = prefixes_.firstOf(firstOf_[1], positions_, 2);
    updateCuts();
    if (!allows(1) || !allows(2)) {
        skip(firstOf_[2], prefixes_.subsetsAfter(second, 2));
    } else {
        walk(2);
    }
    flushDone();
}

// Every subset that starts with positions[0 .. k-1], which may hold some.
void PrefixWalk::walk(int k) {
    const bool settling = k == 5 && bounds_.settleLastFunds(positions_, settled_);
    for (int q = positions_[k - 1] + 1; q <= funds_ - 6 + k && !shared_.cancelled(); ++q) {
        positions_[k] = q;
        const std::uint64_t first = prefixes_.firstOf(firstOf_[k], positions_, k + 1);
        if (k == 5) {
            visit(first, settling && settled_[q] != 0);
            continue;
        }
        if (!allows(k + 1)) {
            skip(first, prefixes_.subsetsAfter(q, k + 1));
            continue;
        }
        firstOf_[k + 1] = first;
        walk(k + 1);
    }
}

// Whether some subset that starts with positions[0 .. k-1], the first
// k - 1 of them allowed, may be scanned and hold a row among the best.
bool PrefixWalk::allows(int k) {
    if (!repeated_.mayBeFirst(k > 1 ? positions_[k - 2] : -1, positions_[k - 1])) {
        return false;
    }
    const FundLimits& limits = shared_.fundLimits;
    if (limits.limitsFunds() && !limits.allowsPrefix(positions_, k)) {
        return false;
    }
    updateCuts();
    return !bounds_.fallsShort(positions_, k);
}

// A subset's rows, unless it is settled, a seed's or a climbed one
// (searched first), or its bounds fall short.
void PrefixWalk::visit(std::uint64_t s, bool settled) {
    if (repeated_.inShare(s)) {
        count(1);
    }
    if (settled || isSeed() || std::binary_search(searchedFirst_.begin(), searchedFirst_.end(), s) ||
        !repeated_.mayBeFirst(positions_[4], positions_[5]) || bounds_.fallsShort(positions_, 6)) {
        return;
    }
    if (repeated_.mayHaveMembers({s, positions_})) {
        scanner_.scan({s, positions_});
    }
}

bool PrefixWalk::isSeed() const {
    return std::all_of(positions_.begin(), positions_.end(), [this](int p) { return seeds_[p] != 0; });
}

void PrefixWalk::skip(std::uint64_t first, std::uint64_t subsets) {
    count(subsetsInShare(first, subsets, shared_.query.part, shared_.query.parts));
}

// Subsets done, told to the shared count every kCountsPerFlush counts and
// at the end of a pair.
void PrefixWalk::count(std::uint64_t subsets) {
    done_ += subsets;
    if (++counts_ == kCountsPerFlush) {
        flushDone();
    }
}

void PrefixWalk::flushDone() {
    shared_.subsetsDone.fetch_add(done_, std::memory_order_relaxed);
    done_ = 0;
    counts_ = 0;
}

// The cuts of the bar now reached, when it rose.
void PrefixWalk::updateCuts() {
    const double bar = shared_.bar.load(std::memory_order_relaxed);
    if (cutsSet_ && bar == cutsBar_) {
        return;
    }
    cutsSet_ = true;
    cutsBar_ = bar;
    bounds_.setCuts(bestSixCuts(shared_.query, bar, bounds_.varianceMargin()));
}

}  // namespace marivelt
