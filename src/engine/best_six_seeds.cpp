/*
 * Chooses the subsets a best-six search scans first. seedFunds ranks the funds by a promise that
 * depends on the objective and marks the best kSeedFunds. subsetsAmong turns the marked funds into
 * subset numbers. tangentRowsOf merges the rows the scanners have found and keeps the best rows of
 * distinct subsets. For the deviation only, climbedSubsets climbs from those rows towards subsets
 * of low variance, taking its starts from tangentRowsOf and its seed set from seedFunds, and keeps
 * only subsets that are not made of seeds alone.
 */
#include "best_six_seeds.hpp"

#include "engine/float_limits.hpp"
#include "engine/low_variance_climb.hpp"
#include "engine/work_sharing.hpp"

#include <algorithm>

namespace marivelt {

std::vector<char> seedFunds(const FundStatistics& statistics, BestSixObjective objective) {
    std::vector<int> order(statistics.count);
    for (int f = 0; f < statistics.count; ++f) {
        order[f] = f;
    }
    // Larger is more promising. The deviation is negated so that the lowest comes first, and
    // stable_sort keeps fund order among equal promises.
    auto promise = [&](int f) {
        switch (objective) {
            case BestSixObjective::Return:
                return statistics.growth[f];
            case BestSixObjective::Deviation:
                return -statistics.deviation(f);
            case BestSixObjective::Ratio:
                // A fund whose deviation is not above 0 gets -kInfinity, so it ranks behind every
                // fund of positive deviation.
                return statistics.deviation(f) > 0 ? statistics.mean[f] / statistics.deviation(f) : -kInfinity;
        }
        // Reached only for an objective value outside the three cases.
        return 0.0;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return promise(a) > promise(b); });
    std::vector<char> seeds(statistics.count, 0);
    // With fewer funds than kSeedFunds every fund is marked; for example, 7 funds mark all 7.
    for (int k = 0; k < std::min(kSeedFunds, statistics.count); ++k) {
        seeds[order[k]] = 1;
    }
    return seeds;
}

std::vector<std::uint64_t> subsetsAmong(const std::vector<char>& chosen) {
    const int funds = static_cast<int>(chosen.size());
    std::vector<int> members;
    for (int f = 0; f < funds; ++f) {
        if (chosen[f]) {
            members.push_back(f);
        }
    }
    std::vector<std::uint64_t> numbers;
    // pick holds positions into members, starting at the first six. The do-while scans that first
    // pick before nextSubsetOfSix advances it, so the result holds C(m, 6) numbers for m marked
    // funds; for example, 9 seeds give 84.
    SixPositions pick{0, 1, 2, 3, 4, 5};
    do {
        SixPositions chosenSix{};
        for (int k = 0; k < 6; ++k) {
            chosenSix[k] = members[pick[k]];
        }
        numbers.push_back(indexOfSubsetOfSix(chosenSix, funds));
    } while (nextSubsetOfSix(pick, static_cast<int>(members.size())));
    return numbers;
}

std::vector<TangentRow> tangentRowsOf(const std::vector<SubsetScanner>& scanners,
                                      const std::vector<std::array<float, 6>>& allocations,
                                      BestSixObjective objective) {
    std::vector<BestSixRow> found;
    for (const auto& scanner : scanners) {
        found.insert(found.end(), scanner.rowsSoFar().begin(), scanner.rowsSoFar().end());
    }
    // Rows from every scanner are merged and ordered by ranksBefore, so the first row met for each
    // fund set is that subset's best.
    std::sort(found.begin(), found.end(),
              [&](const BestSixRow& a, const BestSixRow& b) { return ranksBefore(a, b, objective); });
    std::vector<TangentRow> tangents;
    for (const auto& row : found) {
        // Stops at kTangentRows distinct subsets; later rows of a subset already kept are passed
        // over.
        if (tangents.size() == kTangentRows) {
            break;
        }
        if (std::none_of(tangents.begin(), tangents.end(),
                         [&](const TangentRow& tangent) { return tangent.funds == row.funds; })) {
            tangents.push_back({row.funds, allocations[row.allocationRow]});
        }
    }
    return tangents;
}

std::vector<std::uint64_t> climbedSubsets(const FundStatistics& statistics, const SearchRows& rows,
                                          const BestSixQuery& query, const std::vector<TangentRow>& starts,
                                          const std::vector<char>& seedSet, int threads,
                                          const std::function<void(std::size_t)>& tick,
                                          const std::atomic<bool>* cancel) {
    const double low = rows.smallestWeight;
    const double high = rows.largestTopSums[0];
    // The climb runs only for the deviation objective, with non-negative weights and an equal
    // weight of 1/6 lying between the smallest weight and largestTopSums[0]. The negated
    // comparisons also refuse NaN bounds.
    if (query.objective != BestSixObjective::Deviation || !rows.weightsNonNegative || !(low <= 1.0 / 6) ||
        !(1.0 / 6 <= high)) {
        return {};
    }
    // Left-out funds are barred from the climb; kept funds get no special handling here.
    std::vector<char> usable(statistics.count, 1);
    for (const int f : query.limits.leftOutFunds) {
        usable[f] = 0;
    }
    std::vector<SixPositions> startFunds;
    for (const auto& start : starts) {
        startFunds.push_back(start.funds);
    }
    std::vector<SubsetVariance> all;
    // shareWork is given a single piece of work, so the climb runs as one task. It asks for 2 x 48
    // = 96 subsets.
    shareWork(
        1, threads,
        [&](int, std::size_t) {
            all = climbTowardsLowVariance(statistics, usable, low, high, startFunds, 2 * kClimbedSubsets, cancel);
        },
        tick, cancel);
    std::vector<std::uint64_t> numbers;
    for (const auto& subset : all) {
        if (numbers.size() == kClimbedSubsets) {
            break;
        }
        // Only subsets with at least one fund outside the seed set are kept, since subsets of
        // seeds alone were already scanned.
        if (std::any_of(subset.positions.begin(), subset.positions.end(), [&](int p) { return seedSet[p] == 0; })) {
            numbers.push_back(indexOfSubsetOfSix(subset.positions, statistics.count));
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

}  // namespace marivelt
