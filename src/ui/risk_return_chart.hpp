#pragma once

#include "app/risk_return_map.hpp"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QChartView;
class QScatterSeries;

namespace marivelt {

// "Risk and Return": each allocation of the last six-fund search as a point
// (deviation across, return up), its efficient frontier as a line, the current
// allocation marked. Hovering over a point of either shows its allocation;
// clicking it hands its row to `pick`, once the click has been handled
// (picking redraws the map).
class RiskReturnChart : public QWidget {
    Q_OBJECT

public:
    RiskReturnChart(std::function<void(const RankedAllocation& row)> pick, NumberFormat format,
                    QWidget* parent = nullptr);

    // Draws this ranking (best first) and the current allocation's point;
    // the tips name the funds of each slot.
    void showMap(const std::vector<RankedAllocation>& ranking, const std::optional<MapPoint>& current,
                 const std::array<std::string, 6>& fundNames);

    // The tip of the point drawn nearest this place, or nothing without points.
    QString tipAt(const QPointF& place) const;

    QChartView* view() const { return view_; }

private:
    // The map point drawn at this place of the allocations' series.
    std::optional<MapPoint> pointAt(const QPointF& place) const;
    void showTip(const QPointF& place, bool entered);
    void pickAt(const QPointF& place);

    std::function<void(const RankedAllocation&)> pick_;
    QChartView* view_;
    std::vector<RankedAllocation> ranking_;
    std::array<std::string, 6> fundNames_;
    RiskReturnMap map_;
    NumberFormat format_;
};

}  // namespace marivelt
