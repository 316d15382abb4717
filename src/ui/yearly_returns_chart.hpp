#pragma once

#include "app/chart_series.hpp"
#include "engine/number_format.hpp"

#include <QWidget>

#include <optional>

class QChartView;
class QComboBox;

namespace marivelt {

// "Yearly Returns": the portfolio's return each year as bars, the funds'
// as lines over them or as bars grouped beside the portfolio's.
class YearlyReturnsChart : public QWidget {
    Q_OBJECT

public:
    explicit YearlyReturnsChart(NumberFormat format, QWidget* parent = nullptr);

    // Draws these series; nothing but a note without them.
    void showSeries(const std::optional<ChartSeries>& series);

    QChartView* view() const { return view_; }

private:
    void draw();

    QChartView* view_;
    QComboBox* fundsAs_;
    std::optional<ChartSeries> series_;
    NumberFormat format_;
};

}  // namespace marivelt
