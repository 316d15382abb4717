/*
 * Validates the inputs of a best-six search and throws std::invalid_argument with a readable
 * reason at the first problem it finds. checkBestSixArguments checks, in order, the fund count,
 * the window, the objective's need for years, the allocations, top and part, and then hands the
 * class and fund limits to checkFundLimits. bestSixWindowFault is also callable on its own, to
 * report a window too short for the deviation or ratio as a message rather than an exception.
 */
#include "best_six_arguments.hpp"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace marivelt {
namespace {

// Positions within the list, ascending.
bool ascendingPositions(const std::vector<int>& positions, int funds) {
    // Each position must lie in [0, funds). adjacent_find with greater_equal finds any neighbour
    // pair that is not strictly rising, so duplicates fail as well as descending order: {1, 3, 3}
    // is rejected. An empty list passes.
    return std::all_of(positions.begin(), positions.end(), [funds](int p) { return p >= 0 && p < funds; }) &&
           std::adjacent_find(positions.begin(), positions.end(), std::greater_equal<>()) == positions.end();
}

void checkFundLimits(const BestSixQuery& query, int funds) {
    const BestSixLimits& limits = query.limits;
    if (const auto fault = classLimitsFault(limits)) {
        throw std::invalid_argument(*fault);
    }
    // Only a length of zero or of the fund count is accepted, so a non-empty class list has an
    // entry for every list position.
    if (!query.fundClasses.empty() && static_cast<int>(query.fundClasses.size()) != funds) {
        throw std::invalid_argument("a search needs the class of every fund or of none");
    }
    const auto& kept = limits.keptFunds;
    const auto& leftOut = limits.leftOutFunds;
    // binary_search needs leftOut ascending; short-circuit evaluation runs the overlap test only
    // after both lists have passed that check.
    if (!ascendingPositions(kept, funds) || !ascendingPositions(leftOut, funds) ||
        std::any_of(kept.begin(), kept.end(),
                    [&](int f) { return std::binary_search(leftOut.begin(), leftOut.end(), f); })) {
        throw std::invalid_argument("kept and left-out funds need ascending positions of the list, none in both");
    }
}

}  // namespace

std::optional<std::string> bestSixWindowFault(BestSixObjective objective, int years) {
    // Return ranks over a window of a single year; the deviation and the ratio need
    // kFewestYearsForDeviation.
    if (objective == BestSixObjective::Return || years >= kFewestYearsForDeviation) {
        return std::nullopt;
    }
    return "The funds of the list have only " + std::to_string(years) +
           " year in common. Over a single year every allocation's deviation is 0, so a search for the lowest "
           "deviation or the best return per deviation needs two years or more.";
}

void checkBestSixArguments(const std::vector<std::vector<double>>& returns, int years,
                           const std::vector<std::array<float, 6>>& allocations, const BestSixQuery& query) {
    const int funds = static_cast<int>(returns.size());
    if (funds < kFewestFundsForBestSix || funds > kMostFundsForBestSix) {
        std::string message = "the best six need 6 to ";
        message.append(std::to_string(kMostFundsForBestSix)).append(" funds");
        throw std::invalid_argument(message);
    }
    // years below 1 fail first. Otherwise a fund may hold more values than the window, but never
    // fewer.
    if (years < 1 || std::any_of(returns.begin(), returns.end(),
                                 [years](const auto& fund) { return static_cast<int>(fund.size()) < years; })) {
        throw std::invalid_argument("every fund needs the years of the window");
    }
    if (const auto fault = bestSixWindowFault(query.objective, years)) {
        throw std::invalid_argument(*fault);
    }
    if (allocations.empty() || query.top < 1 || query.parts < 1 || query.part < 1 || query.part > query.parts) {
        throw std::invalid_argument("a search needs allocations, a top of 1 or more and a part K of M");
    }
    // The class and fund limits come last, once the fund count is known to be in range.
    checkFundLimits(query, funds);
}

}  // namespace marivelt
