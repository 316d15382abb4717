/*
 * Runs the best-six search over one share of the subsets. searchBestSix validates the arguments
 * and runs searchRows. Only when a completed search found no row under a return, deviation or
 * weight limit does it run further searches through shortfallOf, to report how near the rows came.
 * searchRows builds statistics, rows and limits once for all threads, scans the seeds' subsets and
 * then the climbed ones, and then walks every prefix pair. Each thread keeps its rows in its own
 * scanner, and these are merged and ranked at the end.
 */
#include "best_six_search.hpp"

#include "engine/best_six_seeds.hpp"
#include "engine/best_six_shared.hpp"
#include "engine/best_six_shortfall.hpp"
#include "engine/fund_limits.hpp"
#include "engine/prefix_bounds.hpp"
#include "engine/prefix_walk.hpp"
#include "engine/repeated_funds.hpp"
#include "engine/subset_scanner.hpp"
#include "engine/work_sharing.hpp"

#include <algorithm>
#include <thread>
#include <utility>

namespace marivelt {
namespace {

// The best `top` rows of the query's share, as searchBestSix gives them,
// without the shortfall: the seeds' subsets first, then the climbed ones,
// then the walk through every prefix pair, each on every thread.
std::optional<BestSixResult> searchRows(const std::vector<std::vector<double>>& returns, int years,
                                        const std::vector<std::array<float, 6>>& allocations, const BestSixQuery& query,
                                        const BestSixControl& control) {
    const int funds = static_cast<int>(returns.size());
    const std::uint64_t subsets = subsetsOfShare(funds, query.part, query.parts);

    const FundStatistics statistics(returns, years);
    const SearchRows rows(allocations, query.limits);
    const FundLimits fundLimits(query, rows, funds);
    const RepeatedFunds repeated(returns, years, query, fundLimits);
    SharedSearch shared{returns, years, rows, statistics, query, fundLimits, repeated, control.cancel};
    // hardware_concurrency may report 0, so at least one thread is used.
    const int threads =
        control.threads > 0 ? control.threads : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    std::vector<SubsetScanner> scanners;
    scanners.reserve(threads);
    // One scanner per thread; shareWork passes the thread index, so each thread touches only
    // scanners[t].
    for (int t = 0; t < threads; ++t) {
        scanners.emplace_back(shared);
    }
    // Reads the shared counter with a relaxed load, since the figure only reports progress.
    auto tick = [&](std::size_t) {
        if (control.progress) {
            control.progress({shared.subsetsDone.load(std::memory_order_relaxed), subsets});
        }
    };

    // The seeds' subsets first; they count as done when the walk passes them.
    const std::vector<char> seedSet = seedFunds(statistics, query.objective);
    const std::vector<std::uint64_t> seeds = subsetsAmong(seedSet);
    // Scans these subsets, each once, on every thread.
    const auto scanSubsets = [&](const std::vector<std::uint64_t>& numbers) {
        shareWork(
            numbers.size(), threads,
            [&](int t, std::size_t i) {
                const NumberedSubset subset{numbers[i], subsetOfSixAt(numbers[i], funds)};
                // Subsets that repeated rules out by mayHaveMembers are passed over without a
                // scan.
                if (repeated.mayHaveMembers(subset)) {
                    scanners[t].scan(subset);
                }
            },
            tick, control.cancel);
    };
    scanSubsets(seeds);

    // The climb starts from the tangent rows of the seed scans. Tangent rows are taken again after
    // the climbed subsets are scanned, so the prefix bounds use every row found so far.
    const std::vector<std::uint64_t> climbed =
        climbedSubsets(statistics, rows, query, tangentRowsOf(scanners, allocations, query.objective), seedSet, threads,
                       tick, control.cancel);
    scanSubsets(climbed);
    const std::vector<TangentRow> tangentRows = tangentRowsOf(scanners, allocations, query.objective);
    const SubsetPrefixes prefixes(funds);
    std::vector<PrefixWalk> walks;
    walks.reserve(threads);
    for (int t = 0; t < threads; ++t) {
        // Each walk gets its thread's scanner and its own PrefixBounds, built from the latest
        // tangent rows.
        walks.emplace_back(shared, scanners[t], repeated, prefixes, seedSet, climbed,
                           PrefixBounds(statistics, returns, years, rows, query, tangentRows));
    }
    std::vector<std::pair<int, int>> pairs;
    // first and second are a subset's two lowest positions, with room for the other four after
    // them. With 8 funds, first 0 to 2 gives 3 + 2 + 1 = 6 pairs.
    for (int first = 0; first <= funds - 6; ++first) {
        for (int second = first + 1; second <= funds - 5; ++second) {
            pairs.emplace_back(first, second);
        }
    }
    shareWork(
        pairs.size(), threads, [&](int t, std::size_t i) { walks[t].walkPair(pairs[i].first, pairs[i].second); }, tick,
        control.cancel);
    // A cancelled search returns nothing; rows already found are dropped.
    if (shared.cancelled()) {
        return std::nullopt;
    }
    BestSixResult result;
    for (auto& scanner : scanners) {
        const auto found = scanner.takeRows();
        result.rows.insert(result.rows.end(), found.begin(), found.end());
    }
    // Rows from all scanners are merged, ranked by ranksBefore and cut to top, so the result does
    // not depend on how work fell to threads.
    std::sort(result.rows.begin(), result.rows.end(),
              [&](const BestSixRow& a, const BestSixRow& b) { return ranksBefore(a, b, query.objective); });
    if (result.rows.size() > static_cast<std::size_t>(query.top)) {
        result.rows.resize(query.top);
    }
    result.subsets = subsets;
    // Counts every row of the share, including those skipped by a cut.
    result.rowsSearched = subsets * allocations.size();
    return result;
}

}  // namespace

std::uint64_t subsetsOfShare(int funds, int part, int parts) {
    const std::uint64_t all = subsetsOfSix(funds);
    const auto share = static_cast<std::uint64_t>(part - 1);
    const auto count = static_cast<std::uint64_t>(parts);
    // The first all mod parts parts get one extra subset: with all = 28 and 3 parts, part 1 has 10
    // and parts 2 and 3 have 9 each.
    return all / count + (share < all % count ? 1 : 0);
}

std::optional<BestSixResult> searchBestSix(const std::vector<std::vector<double>>& returns, int years,
                                           const std::vector<std::array<float, 6>>& allocations,
                                           const BestSixQuery& query, const BestSixControl& control) {
    checkBestSixArguments(returns, years, allocations, query);
    auto result = searchRows(returns, years, allocations, query, control);
    const BestSixLimits& limits = query.limits;
    // Class and fund limits alone leave the shortfall empty; it is worked out only for a
    // deviation, return or weight limit.
    if (!result || !result->rows.empty() || !(limits.maxDeviation || limits.minReturn || limits.maxWeight)) {
        return result;
    }
    const auto shortfall = shortfallOf(allocations, query, [&](const BestSixQuery& single) {
        return searchRows(returns, years, allocations, single, control);
    });
    // A cancellation during the shortfall searches discards the whole result.
    if (!shortfall) {
        return std::nullopt;
    }
    result->shortfall = *shortfall;
    return result;
}

}  // namespace marivelt
