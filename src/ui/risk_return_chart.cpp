/*
 * Shows the last six-fund search as a risk-return chart. showMap keeps the ranking and fund names,
 * builds the map with riskReturnMap, and redraws the frontier line, the cloud of allocations and,
 * when given, a star for the current allocation. A hover or click on the cloud or the frontier is
 * resolved by pointAt to the nearest map point, whose row indexes ranking_; a tip describes that
 * allocation, and a click passes it to the pick callback once the click has been handled.
 */
#include "risk_return_chart.hpp"
#include "ui/qt_text.hpp"

#include "ui/chart_parts.hpp"

#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QLineSeries>
#include <QScatterSeries>
#include <QToolTip>
#include <QCategoryAxis>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace marivelt {
namespace {

// x is the standard deviation and y the average return, matching the bottom and left axes.
QPointF placeOf(const MapPoint& point) { return {point.deviation, point.returnPercent}; }

}  // namespace

RiskReturnChart::RiskReturnChart(std::function<void(const RankedAllocation& row)> pick, NumberFormat format,
                                 QWidget* parent)
    : QWidget(parent), pick_(std::move(pick)), format_(std::move(format)) {
    setObjectName("RiskReturnView");
    view_ = newChartView("RiskReturnChart", this);
    view_->setToolTip("Click an allocation to apply it.");
    auto* column = new QVBoxLayout(this);
    column->addWidget(view_, 1);
}

void RiskReturnChart::showMap(const std::vector<RankedAllocation>& ranking, const std::optional<MapPoint>& current,
                              const std::array<std::string, 6>& fundNames) {
    // ranking_ and map_ are replaced together, so the rows of the map's points keep indexing the
    // ranking they came from.
    ranking_ = ranking;
    fundNames_ = fundNames;
    map_ = riskReturnMap(ranking);
    QChart& chart = *view_->chart();
    clearChart(chart);
    // An empty map leaves the cleared chart with only a hint in its title.
    if (map_.points.empty()) {
        chart.setTitle("Run Optimize Six Funds to see its allocations here.");
        return;
    }
    chart.setTitle("Risk and return of the last six-fund search");
    const MapAxes axes = mapAxes(map_, current, format_);
    auto* across = tickedAxis(axes.deviation, "Standard deviation (%)");
    auto* up = tickedAxis(axes.returnPercent, "Average return (% a year)");
    chart.addAxis(across, Qt::AlignBottom);
    chart.addAxis(up, Qt::AlignLeft);

    auto* frontier = new QLineSeries;
    frontier->setName("Frontier");
    for (const MapPoint& point : map_.frontier) {
        frontier->append(placeOf(point));
    }
    QPen frontierPen(QColor(214, 39, 40));
    frontierPen.setWidth(2);
    frontier->setPen(frontierPen);

    auto* allocations = new QScatterSeries;
    allocations->setName("Allocations");
    allocations->setMarkerSize(8);
    allocations->setColor(QColor(31, 119, 180, 150));
    allocations->setBorderColor(QColor(31, 119, 180));
    for (const MapPoint& point : map_.points) {
        allocations->append(placeOf(point));
    }
    // The frontier over the cloud of allocations, so that it stays in sight;
    // its points tell and apply their allocations as the cloud's do.
    frontier->setPointsVisible(true);
    // Both series report the cursor's place in chart values; the star is not connected, so it
    // neither tips nor picks.
    for (QXYSeries* pointed : {static_cast<QXYSeries*>(allocations), static_cast<QXYSeries*>(frontier)}) {
        connect(pointed, &QXYSeries::hovered, this, &RiskReturnChart::showTip);
        connect(pointed, &QXYSeries::clicked, this, &RiskReturnChart::pickAt);
    }
    std::vector<QXYSeries*> drawn{allocations, frontier};
    if (current) {
        auto* marked = new QScatterSeries;
        marked->setName("Current allocation");
        marked->setMarkerShape(QScatterSeries::MarkerShapeStar);
        marked->setMarkerSize(18);
        marked->setColor(QColor(255, 127, 14));
        marked->setBorderColor(QColor(20, 20, 20));
        marked->append(placeOf(*current));
        drawn.push_back(marked);
    }
    // attachAxis needs the axes already in the chart, so each series is added first and then tied
    // to both axes.
    for (QXYSeries* series : drawn) {
        chart.addSeries(series);
        series->attachAxis(across);
        series->attachAxis(up);
    }
}

// Nearest by plain Euclidean distance in chart units, so a click snaps to some allocation wherever
// it falls. Only map_.points is searched, frontier clicks included; on a tie the first point wins,
// and an empty map gives nullopt.
std::optional<MapPoint> RiskReturnChart::pointAt(const QPointF& place) const {
    std::optional<MapPoint> nearest;
    double best = std::numeric_limits<double>::infinity();
    for (const MapPoint& point : map_.points) {
        const double distance = std::hypot(point.deviation - place.x(), point.returnPercent - place.y());
        if (distance < best) {
            best = distance;
            nearest = point;
        }
    }
    return nearest;
}

// The row is copied into the lambda because the redraw that pick_ may trigger replaces ranking_.
void RiskReturnChart::pickAt(const QPointF& place) {
    if (const auto point = pointAt(place)) {
        // Picking redraws the map, which takes away the series still handling the click.
        QMetaObject::invokeMethod(
            this, [this, row = ranking_[point->row]] { pick_(row); }, Qt::QueuedConnection);
    }
}

QString RiskReturnChart::tipAt(const QPointF& place) const {
    const auto point = pointAt(place);
    return point ? qt(allocationTip(ranking_[point->row], fundNames_, format_)) : QString();
}

// When the hover leaves, or no point is found, the tip is hidden; otherwise it shows at the
// cursor, over the view.
void RiskReturnChart::showTip(const QPointF& place, bool entered) {
    const QString tip = tipAt(place);
    if (!entered || tip.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(QCursor::pos(), tip, view_);
}

}  // namespace marivelt
