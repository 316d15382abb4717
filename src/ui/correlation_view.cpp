/*
 * Shows the funds' yearly-return correlations as a square table. showSeries clears everything,
 * then either leaves a note over an empty grid or fills an N by N grid from correlationGrid, where
 * N is the number of names it returns. Each cell carries its text, a colour from divergingColour
 * when it has a value, and a tooltip naming the pair.
 */
#include "correlation_view.hpp"

#include "app/comparison_plots.hpp"
#include "app/fund_display_name.hpp"
#include "ui/qt_text.hpp"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace marivelt {

CorrelationView::CorrelationView(NumberFormat format, QWidget* parent) : QWidget(parent), format_(std::move(format)) {
    setObjectName("CorrelationView");
    title_ = new QLabel(this);
    title_->setObjectName("CorrelationTitle");
    table_ = new QTableWidget(this);
    table_->setObjectName("CorrelationTable");
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table in one step; the arrow keys move from cell to cell.
    table_->setTabKeyNavigation(false);
    // Both headers stretch, so the cells share the view's width and height whatever the number of
    // funds.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    auto* column = new QVBoxLayout(this);
    column->addWidget(title_);
    column->addWidget(table_, 1);
}

QString CorrelationView::title() const { return title_->text(); }

void CorrelationView::showSeries(const std::optional<ChartSeries>& series) {
    // clear removes the items and the header labels, so nothing from an earlier series stays
    // behind.
    table_->clear();
    if (!series) {
        title_->setText("Load six funds to see how they move together.");
        table_->setRowCount(0);
        table_->setColumnCount(0);
        return;
    }
    title_->setText("Correlation of the funds' yearly returns (-1 opposite, 0 unrelated, 1 together)");
    const CorrelationGrid grid = correlationGrid(*series, format_);
    const int funds = static_cast<int>(grid.names.size());
    table_->setRowCount(funds);
    table_->setColumnCount(funds);
    QStringList names;
    for (const auto& name : grid.names) {
        names << qt(legendLabel(name));
    }
    table_->setHorizontalHeaderLabels(names);
    table_->setVerticalHeaderLabels(names);
    for (int row = 0; row < funds; ++row) {
        for (int column = 0; column < funds; ++column) {
            const CorrelationCell& cell = grid.cells[row][column];
            auto* item = new QTableWidgetItem(qt(cell.text));
            item->setTextAlignment(Qt::AlignCenter);
            // A cell without a value keeps the default colours and shows only its text.
            if (cell.value) {
                const Rgb colour = divergingColour(*cell.value);
                item->setBackground(QColor(colour.red, colour.green, colour.blue));
                // Strong colours get white text: 0.75 gives white, while 0.5 and -0.6 give black.
                item->setForeground(std::abs(*cell.value) > 0.6 ? Qt::white : Qt::black);
            }
            // The tooltip uses the names as correlationGrid gives them, not their legend labels.
            item->setToolTip(qt(grid.names[row] + " and " + grid.names[column]));
            table_->setItem(row, column, item);
        }
    }
}

}  // namespace marivelt
