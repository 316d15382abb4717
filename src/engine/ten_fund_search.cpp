// The ten-fund search gives, subset by subset, the very row that sorting
// every allocation by its key Int(return x 10000) with QuickSort and taking
// the last would give, though it works out few keys:
//
// 1. Prune (ShortRows). A row whose return bound (exact arithmetic, with a
//    margin wider than any rounding) lies below the least return of a key
//    that another row holds, or more than a key step and its allowances
//    below the return of a growth that another row reaches, has a smaller
//    key than that row, so it cannot hold the largest key. Leaving it out
//    changes neither the largest key nor the rows that hold it.
// 2. Approximate (approximateGrowth). The growth of each row left is
//    worked out to within kGrowthApproximationShare. Every row that may
//    share the largest key has a return within a key step and the rounding
//    to single of the best, and so a growth above the threshold that the
//    largest approximate growth sets; the rows below it are left out.
// 3. Exact key (SubsetEvaluator::best). The rows above the threshold get
//    their figures and key in the literal search's own steps, so the
//    largest key and the rows that hold it are exactly the literal's.
// 4. Replay only on ties. When one row holds the largest key every sort
//    leaves it last, whatever its order. Only when several do does the
//    order of QuickSort decide: then its partitions are replayed on every
//    row in table order (bestByPartitions), each comparison taken from the
//    approximate growth where it lies clear of the pivot's key boundary
//    (the bands) and from the exact key otherwise, so every partition, and
//    the row left last, is the literal's. Where the approximation is not
//    trusted (factors near 0, growths beyond the range of doubles, bounds
//    that do not hold) every row's key is sorted as the literal search does.
//
// The margins that these steps share are named in ten_fund_margins.hpp.
// Subsets are independent and each one's result has its own slot, so the
// threads' order of work changes nothing.

#include "ten_fund_search.hpp"

#include "engine/fund_statistics.hpp"
#include "engine/precision.hpp"
#include "engine/search_rows.hpp"
#include "engine/ten_fund_evaluator.hpp"
#include "engine/work_sharing.hpp"

#include <algorithm>

namespace marivelt {

std::vector<SubsetBest> bestAllocationPerSubset(const TenFundReturns& returns, int years,
                                                const std::vector<std::array<float, 6>>& allocations,
                                                const std::vector<FundSubset>& subsets,
                                                const std::function<void(int)>& progress, int threads) {
    const SearchRows rows(allocations, {});
    const std::vector<std::vector<double>> fundReturns(returns.begin(), returns.end());
    const FundStatistics statistics(fundReturns, years);
    std::vector<SubsetBest> best(subsets.size());
    // Each thread's evaluator is made here: its tables then take memory
    // this thread has freed already, not fresh pages in a thread's own.
    std::vector<SubsetEvaluator> evaluators;
    evaluators.reserve(std::max(threads, 1));
    for (int t = 0; t < std::max(threads, 1); ++t) {
        evaluators.emplace_back(rows, statistics, fundReturns, years);
    }
    int reported = 0;
    shareWork(
        subsets.size(), threads, [&](int worker, std::size_t s) { best[s] = evaluators[worker].best(subsets[s]); },
        [&](std::size_t done) {
            while (reported < static_cast<int>(done)) {
                progress(++reported);
            }
        });
    return best;
}

std::vector<int> rankSubsets(const std::vector<SubsetBest>& best, const std::function<void()>& yield) {
    const int count = static_cast<int>(best.size());
    SortBuffer buffer(count);
    for (int s = 0; s < count; ++s) {
        const float product = best[s].averageReturn * 10000.0f;
        buffer[s] = {static_cast<float>(floorToWhole(product)), static_cast<float>(s + 1)};
    }
    QuickSort(buffer, 1.0f, static_cast<float>(count), yield);
    std::vector<int> order;
    order.reserve(count);
    for (int r = count - 1; r >= 0; --r) {
        order.push_back(static_cast<int>(buffer[r].index) - 1);
    }
    return order;
}

}  // namespace marivelt
