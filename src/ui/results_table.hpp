#pragma once

#include "app/best_six_table.hpp"

#include <QStringList>

#include <array>
#include <string>
#include <vector>

class QTableWidget;
class QWidget;

namespace marivelt {

// A searches' results table: the figure columns headed `figureHeadings`,
// then the six funds; whole rows are chosen one at a time, read only.
QTableWidget* makeResultsTable(const QStringList& figureHeadings, QWidget* parent);

// Fills row `row` of such a table: the figures right-aligned, then each fund
// as its weight and name with the whole file name in its tip.
void fillResultsRow(QTableWidget& table, int row, const std::vector<std::string>& figures,
                    const std::array<BestSixTableFund, 6>& funds);

}  // namespace marivelt
