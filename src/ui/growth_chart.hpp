#pragma once

#include "app/chart_series.hpp"
#include "app/settings_store.hpp"
#include "engine/number_format.hpp"

#include <QWidget>

#include <optional>

class QChartView;
class QCheckBox;

namespace marivelt {

// "Growth": what 10,000 invested at the start of the common window is worth
// at the end of each year, for the portfolio and each fund, on a linear or a
// logarithmic scale, as growthPlot lays it out. The scale chosen is kept in
// `settings` for the next time.
class GrowthChart : public QWidget {
    Q_OBJECT

public:
    GrowthChart(NumberFormat format, SettingsStore& settings, QWidget* parent = nullptr);

    // Draws these series; nothing but a note without them.
    void showSeries(const std::optional<ChartSeries>& series);

    QChartView* view() const { return view_; }

private:
    void draw();

    QChartView* view_;
    QCheckBox* logScale_;
    std::optional<ChartSeries> series_;
    NumberFormat format_;
};

}  // namespace marivelt
