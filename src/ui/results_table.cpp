/*
 * Builds and fills the result tables of searches: makeResultsTable lays out the figure columns
 * followed by six fund columns, and fillResultsRow writes one row into such a table. The number of
 * figures passed for a row must match the number of headings the table was made with.
 */
#include "results_table.hpp"
#include "ui/qt_text.hpp"

#include <QHeaderView>
#include <QTableWidget>

namespace marivelt {

QTableWidget* makeResultsTable(const QStringList& figureHeadings, QWidget* parent) {
    const int figureColumns = static_cast<int>(figureHeadings.size());
    // Starts with no rows. The six fund columns always follow the figures, so three headings make
    // a nine-column table.
    auto* table = new QTableWidget(0, figureColumns + 6, parent);
    table->setHorizontalHeaderLabels(figureHeadings + QStringList{"Fund 1", "Fund 2", "Fund 3", "Fund 4",
                                                                  "Fund 5", "Fund 6"});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table (it would go round its cells for ever); arrows move within.
    table->setTabKeyNavigation(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    // The figures take what they need; the six funds share the rest, their
    // names cut short with "..." and whole in their tips.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Everything is first sized to its contents; this loop then turns only the six fund columns to
    // Stretch.
    for (int column = figureColumns; column < table->columnCount(); ++column) {
        table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
    }
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setTextElideMode(Qt::ElideRight);
    table->setWordWrap(false);
    table->setMinimumHeight(220);
    return table;
}

void fillResultsRow(QTableWidget& table, int row, const std::vector<std::string>& figures,
                    const std::array<BestSixTableFund, 6>& funds) {
    // Each cell gets a new item, which the table takes over in place of any item already there, so
    // a row can be refilled without clearing it first.
    auto cell = [&](int column, const std::string& text, Qt::Alignment alignment) {
        auto* item = new QTableWidgetItem(qt(text));
        item->setTextAlignment(alignment | Qt::AlignVCenter);
        table.setItem(row, column, item);
        return item;
    };
    const int figureColumns = static_cast<int>(figures.size());
    for (int column = 0; column < figureColumns; ++column) {
        cell(column, figures[column], Qt::AlignRight);
    }
    // Fund k sits in column figureColumns + k, its tip carrying the whole file name.
    for (int k = 0; k < 6; ++k) {
        cell(figureColumns + k, funds[k].weightAndName, Qt::AlignLeft)->setToolTip(qt(funds[k].fileName));
    }
}

}  // namespace marivelt
