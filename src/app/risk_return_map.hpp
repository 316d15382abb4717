#pragma once

#include "app/chart_axes.hpp"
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
//   frontier  the efficient frontier: the points no other point beats on
//             both figures (none has a deviation at most as low and a
//             return at least as high, one of them strictly), lowest
//             deviation first; along it both figures rise
struct RiskReturnMap {
    std::vector<MapPoint> points;
    std::vector<MapPoint> frontier;
};

RiskReturnMap riskReturnMap(const std::vector<RankedAllocation>& ranking);

// The efficient frontier of these points (see RiskReturnMap), lowest
// deviation first. Of points at the same place the first given is kept.
std::vector<MapPoint> efficientFrontier(std::vector<MapPoint> points);

// The map's axes: deviation across and return up, each holding every
// point and the current allocation's (linearChartAxis), labelled in `format`.
struct MapAxes {
    ChartAxis deviation;
    ChartAxis returnPercent;
};
MapAxes mapAxes(const RiskReturnMap& map, const std::optional<MapPoint>& current, const NumberFormat& format);

// Where the current allocation stands: the point of its row when the
// ranking holds it (every weight the same to the selector step), else its
// statistics as the main window computes them, with the ranking's size as
// its row. Nothing until six funds are loaded.
std::optional<MapPoint> currentMapPoint(const MainState& state);

// The allocation selectors' positions for these weights: weight / 0.05,
// to the nearest step.
std::array<int, 6> allocationPositions(const std::array<float, 6>& weights);

// A row as the map's tip shows it: each fund's name and weight on a line,
// then its return and deviation as the report rounds them, to one decimal
// in `format`:
//   "Alpha: 25%\n...\nZeta: 10%\nReturn 12.3% a year\nDeviation 10.1%"
std::string allocationTip(const RankedAllocation& row, const std::array<std::string, 6>& fundNames,
                          const NumberFormat& format);

}  // namespace marivelt
