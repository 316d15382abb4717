/*
 * Scores each subset of six by the variance at the weights leastVarianceWeights finds for its
 * covariance block, and searches outward from the starts by exchanging one fund at a time. Two
 * LeastSubsets keepers run side by side: one collects the best `count` of every subset measured,
 * the other is the beam of kBeam subsets carried into the next round. Each round rebuilds the beam
 * from the current members and all their single exchanges. The climb stops when the beam's
 * positions come back unchanged and in the same order, when cancel is set, or after kMostRounds
 * rounds.
 */
#include "low_variance_climb.hpp"

#include "engine/least_variance.hpp"

#include <algorithm>

namespace marivelt {
namespace {

// The subsets kept from one round to the next, and the most rounds.
constexpr std::size_t kBeam = 8;
constexpr int kMostRounds = 30;

// Copies the six-by-six block at the chosen positions out of the row-major count-by-count
// covariance, then recomputes w'Cw in full from the returned weights.
double leastVariance(const FundStatistics& statistics, const SixPositions& positions, double low, double high) {
    SixBySix c{};
    for (int j = 0; j < 6; ++j) {
        for (int k = 0; k < 6; ++k) {
            // The row index is widened to size_t before it is multiplied, so the offset does not
            // overflow int for a large count.
            c[j][k] = statistics.covariance[static_cast<std::size_t>(positions[j]) * statistics.count + positions[k]];
        }
    }
    const SixWeights w = leastVarianceWeights(c, low, high);
    double variance = 0;
    for (int j = 0; j < 6; ++j) {
        for (int k = 0; k < 6; ++k) {
            variance += w[j] * c[j][k] * w[k];
        }
    }
    return variance;
}

// Keeps the `count` subsets of least variance offered, each once.
class LeastSubsets {
public:
    explicit LeastSubsets(std::size_t count) : count_(count) {}

    // The keeper is a max-heap on variance, so front() is the worst subset kept. Positions are
    // compared entry by entry, so the same funds in another order count as a different subset.
    void offer(const SubsetVariance& subset) {
        const auto worse = [](const SubsetVariance& a, const SubsetVariance& b) { return a.variance < b.variance; };
        if (std::any_of(kept_.begin(), kept_.end(),
                        [&](const SubsetVariance& k) { return k.positions == subset.positions; })) {
            return;
        }
        // When the keeper is full, a newcomer must be strictly lower than the worst kept one; on a
        // tie the earlier subset stays.
        if (kept_.size() == count_) {
            if (!(subset.variance < kept_.front().variance)) {
                return;
            }
            std::pop_heap(kept_.begin(), kept_.end(), worse);
            kept_.pop_back();
        }
        kept_.push_back(subset);
        std::push_heap(kept_.begin(), kept_.end(), worse);
    }

    // Moves the kept subsets out, so call this only after the last offer.
    std::vector<SubsetVariance> leastFirst() {
        std::sort(kept_.begin(), kept_.end(),
                  [](const SubsetVariance& a, const SubsetVariance& b) { return a.variance < b.variance; });
        return std::move(kept_);
    }

private:
    std::size_t count_;
    std::vector<SubsetVariance> kept_;
};

}  // namespace

std::vector<SubsetVariance> climbTowardsLowVariance(const FundStatistics& statistics, const std::vector<char>& usable,
                                                    double low, double high, const std::vector<SixPositions>& starts,
                                                    std::size_t count, const std::atomic<bool>* cancel) {
    LeastSubsets least(count);
    LeastSubsets beam(kBeam);
    for (const auto& start : starts) {
        const SubsetVariance subset{leastVariance(statistics, start, low, high), start};
        least.offer(subset);
        beam.offer(subset);
    }
    // The first round's members are the best kBeam of the starts, least first.
    std::vector<SubsetVariance> members = beam.leastFirst();
    for (int round = 0; round < kMostRounds; ++round) {
        // Cancel is checked only between rounds, so a round already under way finishes; a null
        // cancel never stops the climb.
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
            break;
        }
        LeastSubsets next(kBeam);
        for (const auto& member : members) {
            // Each member is offered again, so it leaves the beam only when lower subsets displace
            // it, and the beam's best variance never rises from one round to the next.
            next.offer(member);
            for (int j = 0; j < 6; ++j) {
                for (int f = 0; f < statistics.count; ++f) {
                    // Skips unusable funds and funds already in the member, so every exchange
                    // still holds six distinct funds.
                    if (!usable[f] ||
                        std::find(member.positions.begin(), member.positions.end(), f) != member.positions.end()) {
                        continue;
                    }
                    SubsetVariance exchanged{0, member.positions};
                    exchanged.positions[j] = f;
                    // Sorting lets the same subset, reached from different members, match in the
                    // keepers' duplicate check.
                    std::sort(exchanged.positions.begin(), exchanged.positions.end());
                    exchanged.variance = leastVariance(statistics, exchanged.positions, low, high);
                    least.offer(exchanged);
                    next.offer(exchanged);
                }
            }
        }
        std::vector<SubsetVariance> nextMembers = next.leastFirst();
        // The order counts as well as the positions, so the same subsets ranked differently start
        // another round.
        const bool same =
            nextMembers.size() == members.size() &&
            std::equal(nextMembers.begin(), nextMembers.end(), members.begin(),
                       [](const SubsetVariance& a, const SubsetVariance& b) { return a.positions == b.positions; });
        if (same) {
            break;
        }
        members = std::move(nextMembers);
    }
    return least.leastFirst();
}

}  // namespace marivelt
