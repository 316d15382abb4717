#include "risk_return_map.hpp"

#include "engine/portfolio_statistics.hpp"

#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

namespace marivelt {
namespace {

MapPoint pointOf(const std::vector<RankedAllocation>& ranking, std::size_t row) {
    return {ranking[row].roundedDeviation, ranking[row].roundedReturn, row};
}

std::string oneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

}  // namespace

RiskReturnMap riskReturnMap(const std::vector<RankedAllocation>& ranking) {
    RiskReturnMap map;
    std::set<std::pair<float, float>> seen;
    for (std::size_t row = 0; row < ranking.size(); ++row) {
        if (seen.insert({ranking[row].roundedDeviation, ranking[row].roundedReturn}).second) {
            map.points.push_back(pointOf(ranking, row));
        }
        if (row == 0 || ranking[row].roundedReturn != ranking[row - 1].roundedReturn) {
            map.frontier.push_back(pointOf(ranking, row));
        }
    }
    return map;
}

std::optional<MapPoint> currentMapPoint(const MainState& state) {
    if (!state.allSixLoaded || state.commonYears < 1) {
        return std::nullopt;
    }
    std::array<float, 6> current{};
    for (int k = 0; k < 6; ++k) {
        current[k] = static_cast<float>(state.allocation[k]);
    }
    const auto positions = allocationPositions(current);
    const auto& ranking = state.lastSixFundRanking;
    for (std::size_t row = 0; row < ranking.size(); ++row) {
        if (allocationPositions(ranking[row].weights) == positions) {
            return pointOf(ranking, row);
        }
    }
    const auto statistics = portfolioStatistics(state.windowTable, state.allocation, state.commonYears);
    return MapPoint{statistics.deviation, statistics.average * 100, ranking.size()};
}

std::array<int, 6> allocationPositions(const std::array<float, 6>& weights) {
    std::array<int, 6> positions{};
    for (int k = 0; k < 6; ++k) {
        positions[k] = static_cast<int>(std::lround(20.0 * weights[k]));
    }
    return positions;
}

std::string allocationTip(const RankedAllocation& row) {
    std::string tip;
    for (const int position : allocationPositions(row.weights)) {
        tip += std::to_string(5 * position) + "% ";
    }
    return tip + " return " + oneDecimal(row.roundedReturn) + "%  deviation " + oneDecimal(row.roundedDeviation);
}

}  // namespace marivelt
