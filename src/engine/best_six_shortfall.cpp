/*
 * Measures how near a query's rows came to limits that no row met, by calling the given search
 * again with single-row queries. When no allocation is within the weight limit, only the least of
 * the largest weights is reported, and no search is made. Otherwise the deviation and return
 * limits are dropped to find the lowest deviation and the highest return, each only when its limit
 * is set. When both figures meet their limits alone, a further search finds the highest return
 * within the deviation limit. A cancelled search at any step makes the whole result nothing.
 */
#include "best_six_shortfall.hpp"

#include "engine/float_limits.hpp"

#include <algorithm>

namespace marivelt {
namespace {

// The least, over the allocations, of the largest weight in percent.
double lowestLargestWeight(const std::vector<std::array<float, 6>>& allocations) {
    // An empty list of allocations gives kInfinity.
    double lowest = kInfinity;
    for (const auto& weights : allocations) {
        double largest = 0;
        for (const float w : weights) {
            largest = std::max(largest, weightPercent(w));
        }
        lowest = std::min(lowest, largest);
    }
    return lowest;
}

}  // namespace

std::optional<BestSixShortfall> shortfallOf(const std::vector<std::array<float, 6>>& allocations,
                                            const BestSixQuery& query, const BestSixRowSearch& search) {
    const BestSixLimits& limits = query.limits;
    BestSixShortfall shortfall;
    if (std::none_of(allocations.begin(), allocations.end(),
                     [&](const auto& weights) { return weightsWithinLimit(weights, limits); })) {
        shortfall.lowestLargestWeight = lowestLargestWeight(allocations);
        return shortfall;
    }
    // The best row of the share by `objective` among the rows within `within`.
    auto bestRow = [&](BestSixObjective objective,
                       const BestSixLimits& within) -> std::optional<std::optional<BestSixRow>> {
        BestSixQuery single = query;
        single.objective = objective;
        single.limits = within;
        single.top = 1;
        const auto found = search(single);
        if (!found) {
            return std::nullopt;
        }
        return found->rows.empty() ? std::optional<BestSixRow>() : found->rows.front();
    };
    // The rows the search may rank apart from the deviation and return limits.
    BestSixLimits weightOnly = limits;
    weightOnly.maxDeviation.reset();
    weightOnly.minReturn.reset();
    if (limits.maxDeviation) {
        const auto lowest = bestRow(BestSixObjective::Deviation, weightOnly);
        if (!lowest) {
            return std::nullopt;
        }
        if (*lowest) {
            shortfall.lowestDeviation = (*lowest)->deviation;
        }
    }
    if (limits.minReturn) {
        const auto highest = bestRow(BestSixObjective::Return, weightOnly);
        if (!highest) {
            return std::nullopt;
        }
        if (*highest) {
            shortfall.highestReturn = (*highest)->averageReturn;
        }
    }
    // Both figures exist only when both limits were set, so the short-circuit makes the
    // dereferences of the limits valid. For example, a deviation limit of 10 with a lowest
    // deviation of 8, and a return limit of 5 with a highest return of 7, meet each limit alone,
    // so the third search runs.
    const bool eachMet = shortfall.lowestDeviation && shortfall.highestReturn &&
                         *shortfall.lowestDeviation <= *limits.maxDeviation &&
                         *shortfall.highestReturn >= *limits.minReturn;
    if (eachMet) {
        BestSixLimits withinDeviation = limits;
        withinDeviation.minReturn.reset();
        const auto highest = bestRow(BestSixObjective::Return, withinDeviation);
        if (!highest) {
            return std::nullopt;
        }
        if (*highest) {
            shortfall.highestReturnWithinDeviation = (*highest)->averageReturn;
        }
    }
    return shortfall;
}

}  // namespace marivelt
