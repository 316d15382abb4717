#pragma once

#include "app/chart_series.hpp"
#include "engine/number_format.hpp"

#include <QWidget>

#include <optional>

class QChartView;

namespace marivelt {

// "Drawdown": how far the portfolio's growth stands below its peak at the
// end of each year, and the benchmark's when one is chosen, as drawdownPlot
// lays it out.
class DrawdownChart : public QWidget {
    Q_OBJECT

public:
    explicit DrawdownChart(NumberFormat format, QWidget* parent = nullptr);

    // Draws these series; nothing but a note without them.
    void showSeries(const std::optional<ChartSeries>& series);

    QChartView* view() const { return view_; }

private:
    QChartView* view_;
    NumberFormat format_;
};

}  // namespace marivelt
