#pragma once

#include "app/chart_series.hpp"
#include "engine/number_format.hpp"

#include <QWidget>

#include <optional>

class QLabel;
class QTableWidget;

namespace marivelt {

// "Correlation": how the six funds' yearly returns move together, a 6 x 6
// heat map with the value in each cell, coloured on a scale from blue (-1)
// through white (0) to red (1), as correlationGrid lays it out.
class CorrelationView : public QWidget {
    Q_OBJECT

public:
    explicit CorrelationView(NumberFormat format, QWidget* parent = nullptr);

    void showSeries(const std::optional<ChartSeries>& series);

    QTableWidget* table() const { return table_; }
    // What the view says above its grid: without funds, why it is empty.
    QString title() const;

private:
    QLabel* title_;
    QTableWidget* table_;
    NumberFormat format_;
};

}  // namespace marivelt
