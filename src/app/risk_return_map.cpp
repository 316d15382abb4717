/*
 * Turns a six-fund ranking into points on a risk and return map, together with its efficient
 * frontier and its axes. Points are deduplicated on their rounded figures, keeping the best row at
 * each place, and the frontier is then taken from those points. The current allocation is looked
 * up in the ranking by selector positions. When it is not found there, its statistics are computed
 * directly. mapAxes spans every point plus the current one.
 */
#include "risk_return_map.hpp"

#include "engine/portfolio_statistics.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace marivelt {
namespace {

// Fields go in MapPoint's order: deviation, return, then the ranking row.
MapPoint pointOf(const std::vector<RankedAllocation>& ranking, std::size_t row) {
    return {ranking[row].roundedDeviation, ranking[row].roundedReturn, row};
}

}  // namespace

RiskReturnMap riskReturnMap(const std::vector<RankedAllocation>& ranking) {
    RiskReturnMap map;
    // The set keys on the rounded float pair, so only the first row at a place adds a point; rows
    // 0 and 3 both at (10.1, 12.3) give one point with row 0.
    std::set<std::pair<float, float>> seen;
    for (std::size_t row = 0; row < ranking.size(); ++row) {
        if (seen.insert({ranking[row].roundedDeviation, ranking[row].roundedReturn}).second) {
            map.points.push_back(pointOf(ranking, row));
        }
    }
    map.frontier = efficientFrontier(map.points);
    return map;
}

// Sorted by deviation, the highest return first among equal deviations, a
// point is on the frontier when its return is above that of every point
// before it: those have a deviation at most as low.
std::vector<MapPoint> efficientFrontier(std::vector<MapPoint> points) {
    // A stable sort keeps the given order among points equal on both figures, which is how the
    // first given wins.
    std::stable_sort(points.begin(), points.end(), [](const MapPoint& a, const MapPoint& b) {
        return a.deviation != b.deviation ? a.deviation < b.deviation : a.returnPercent > b.returnPercent;
    });
    std::vector<MapPoint> frontier;
    for (const MapPoint& point : points) {
        // A strictly higher return is required, so a point that only ties the last frontier return
        // at a higher deviation is dropped: (5, 6), (6, 6), (7, 8) gives (5, 6), (7, 8).
        if (frontier.empty() || point.returnPercent > frontier.back().returnPercent) {
            frontier.push_back(point);
        }
    }
    return frontier;
}

MapAxes mapAxes(const RiskReturnMap& map, const std::optional<MapPoint>& current, const NumberFormat& format) {
    std::vector<MapPoint> all = map.points;
    if (current) {
        all.push_back(*current);
    }
    // With no points and no current allocation, both axes are built over the range 0 to 0.
    if (all.empty()) {
        return {linearChartAxis(0, 0, format), linearChartAxis(0, 0, format)};
    }
    auto [fewestDeviation, mostDeviation] = std::minmax_element(
        all.begin(), all.end(), [](const MapPoint& a, const MapPoint& b) { return a.deviation < b.deviation; });
    auto [lowestReturn, highestReturn] = std::minmax_element(
        all.begin(), all.end(), [](const MapPoint& a, const MapPoint& b) { return a.returnPercent < b.returnPercent; });
    return {linearChartAxis(fewestDeviation->deviation, mostDeviation->deviation, format),
            linearChartAxis(lowestReturn->returnPercent, highestReturn->returnPercent, format)};
}

std::optional<MapPoint> currentMapPoint(const MainState& state) {
    if (!state.allSixLoaded || state.commonYears < 1) {
        return std::nullopt;
    }
    // The allocation is narrowed to float so both sides of the comparison go through the same
    // rounding to selector steps.
    std::array<float, 6> current{};
    for (int k = 0; k < 6; ++k) {
        current[k] = static_cast<float>(state.allocation[k]);
    }
    const auto positions = allocationPositions(current);
    const auto& ranking = state.lastSixFundRanking;
    for (std::size_t row = 0; row < ranking.size(); ++row) {
        // Positions are compared rather than raw weights, so float rounding differences cannot
        // hide a matching row.
        if (allocationPositions(ranking[row].weights) == positions) {
            return pointOf(ranking, row);
        }
    }
    // The average is a fraction and is scaled to percent; a row equal to ranking.size() lies past
    // the ranking, so it names no row.
    const auto statistics = portfolioStatistics(state.windowTable, state.allocation, state.commonYears);
    return MapPoint{statistics.deviation, statistics.average * 100, ranking.size()};
}

std::array<int, 6> allocationPositions(const std::array<float, 6>& weights) {
    std::array<int, 6> positions{};
    for (int k = 0; k < 6; ++k) {
        // For example, 0.25 gives 5 steps, and 0.249 gives 4.98, which rounds to 5.
        positions[k] = static_cast<int>(std::lround(20.0 * weights[k]));
    }
    return positions;
}

std::string allocationTip(const RankedAllocation& row, const std::array<std::string, 6>& fundNames,
                          const NumberFormat& format) {
    std::string tip;
    const auto positions = allocationPositions(row.weights);
    for (std::size_t k = 0; k < positions.size(); ++k) {
        // Each step is 5 percent, so position 5 prints as "25%".
        tip += fundNames[k] + ": " + std::to_string(5 * positions[k]) + "%\n";
    }
    // From the single-precision figures' 7 digits, as the report shows them.
    return tip + "Return " + shownFigure(row.roundedReturn, 1, format) + "% a year\nDeviation " +
           shownFigure(row.roundedDeviation, 1, format) + "%";
}

}  // namespace marivelt
