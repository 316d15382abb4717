#pragma once

#include "app/main_state.hpp"
#include "engine/six_fund_search.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace marivelt {

// A point of the risk and return map: a rounded deviation and return of the
// last six-fund search, with the best row of its ranking that lies there
// (rows share points, as both figures are rounded to a tenth).
struct MapPoint {
    double deviation = 0;      // percent
    double returnPercent = 0;  // percent a year
    std::size_t row = 0;       // index into the ranking

    friend bool operator==(const MapPoint&, const MapPoint&) = default;
};

// The map of a six-fund ranking (best first):
//   points    one for each distinct (deviation, return), best row first
//   frontier  the best row of each return level, as the report's frontier
//             rows: the first row and each row whose return differs from
//             the one before; highest return first
struct RiskReturnMap {
    std::vector<MapPoint> points;
    std::vector<MapPoint> frontier;
};

RiskReturnMap riskReturnMap(const std::vector<RankedAllocation>& ranking);

// Where the current allocation stands: the point of its row when the
// ranking holds it (every weight the same to the selector step), else its
// statistics as the main window computes them, with the ranking's size as
// its row. Nothing until six funds are loaded.
std::optional<MapPoint> currentMapPoint(const MainState& state);

// The allocation selectors' positions for these weights: weight / 0.05,
// to the nearest step.
std::array<int, 6> allocationPositions(const std::array<float, 6>& weights);

// A row as the map's tip shows it: "25% 25% 20% 10% 10% 10%  return 12.3%
// deviation 10.1".
std::string allocationTip(const RankedAllocation& row);

}  // namespace marivelt
