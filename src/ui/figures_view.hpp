#pragma once

#include "app/chart_series.hpp"
#include "engine/number_format.hpp"
#include "app/main_state.hpp"

#include <QWidget>

#include <optional>

class QDoubleSpinBox;
class QLabel;
class QTableWidget;

namespace marivelt {

// "Figures": the statistics the main window shows, then the risk figures
// of the portfolio and of each fund in a column each, and the risk-free
// rate the Sharpe and Sortino ratios are measured against.
class FiguresView : public QWidget {
    Q_OBJECT

public:
    FiguresView(double riskFreePercent, NumberFormat format, QWidget* parent = nullptr);

    void showFigures(const MainState& state, const std::optional<ChartSeries>& series);

    double riskFree() const;
    QTableWidget* table() const { return table_; }

    // The table as text, a tab between columns, a line a row.
    QString text() const;

signals:
    void riskFreeChanged(double percent);

private:
    QDoubleSpinBox* riskFree_;
    QLabel* note_;
    QTableWidget* table_;
    NumberFormat format_;
};

}  // namespace marivelt
