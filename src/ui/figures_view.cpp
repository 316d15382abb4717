/*
 * Shows statistic and risk figures in one read-only table, with a risk-free rate spin box above
 * it. The spin box only reports changes through riskFreeChanged and the view does not redraw
 * itself, so its owner must call showFigures again with figures for the new rate. showFigures
 * rebuilds the whole table each time, and text reads it back for copying.
 */
#include "figures_view.hpp"
#include "ui/decimal_spin_box.hpp"
#include "ui/qt_text.hpp"

#include "app/risk_figure_rows.hpp"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace marivelt {
namespace {

}  // namespace

FiguresView::FiguresView(double riskFreePercent, NumberFormat format, QWidget* parent)
    : QWidget(parent), format_(std::move(format)) {
    setObjectName("FiguresView");
    riskFree_ = new DecimalSpinBox(this);
    riskFree_->setObjectName("RiskFreeRate");
    // Runs from -20 to 50 percent in steps of 0.25, with two decimals; DecimalSpinBox takes a
    // period or the locale's separator.
    riskFree_->setRange(-20, 50);
    riskFree_->setDecimals(2);
    riskFree_->setSingleStep(0.25);
    riskFree_->setSuffix(" % a year");
    riskFree_->setValue(riskFreePercent);
    riskFree_->setToolTip("The Sharpe and Sortino ratios measure returns above this rate.");
    connect(riskFree_, &QDoubleSpinBox::valueChanged, this, &FiguresView::riskFreeChanged);

    note_ = new QLabel(this);
    note_->setObjectName("FiguresNote");
    table_ = new QTableWidget(this);
    table_->setObjectName("RiskFigures");
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table (it would go round its cells for ever); arrows move within.
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(false);
    // Fund names are long: the headings wrap onto three lines.
    QHeaderView* headings = table_->horizontalHeader();
    headings->setSectionResizeMode(QHeaderView::Stretch);
    headings->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    // Three lines of the heading font plus 6 pixels of room, so a name wrapped onto three lines
    // stays readable.
    headings->setMinimumHeight(QFontMetrics(headings->font()).lineSpacing() * 3 + 6);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    // The & gives Alt+T, which moves focus to the spin box through its buddy.
    auto* rateLabel = new QLabel("Risk-free ra&te:", this);
    rateLabel->setBuddy(riskFree_);
    auto* rate = new QHBoxLayout;
    rate->addWidget(rateLabel);
    rate->addWidget(riskFree_);
    rate->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(rate);
    column->addWidget(note_);
    column->addWidget(table_, 1);
}

double FiguresView::riskFree() const { return riskFree_->value(); }

void FiguresView::showFigures(const MainState& state, const std::optional<ChartSeries>& series) {
    // The main window's statistic rows always come first; risk and comparison rows follow only
    // when there is a series.
    std::vector<FigureRow> rows = windowStatisticRows(state);
    QStringList headings{"Portfolio"};
    if (series) {
        for (const auto& fund : series->funds) {
            headings << qt(fund.name);
        }
        const auto risk = riskFigureRows(*series, format_);
        rows.insert(rows.end(), risk.begin(), risk.end());
        const auto comparisons = comparisonFigureRows(*series, format_);
        rows.insert(rows.end(), comparisons.begin(), comparisons.end());
        note_->setText(qt(figuresYearsNote(*series)));
    } else {
        note_->setText("Load six funds to see their risk figures.");
    }
    // clear also drops the header labels, so they are set again after the new size.
    table_->clear();
    table_->setColumnCount(static_cast<int>(headings.size()));
    table_->setRowCount(static_cast<int>(rows.size()));
    table_->setHorizontalHeaderLabels(headings);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        table_->setVerticalHeaderItem(r, new QTableWidgetItem(qt(rows[r].caption)));
        for (int c = 0; c < static_cast<int>(rows[r].cells.size()); ++c) {
            auto* cell = new QTableWidgetItem(qt(rows[r].cells[c]));
            cell->setTextAlignment(Qt::AlignCenter);
            table_->setItem(r, c, cell);
        }
    }
}

QString FiguresView::text() const {
    QStringList lines;
    // The empty first heading sits over the caption column, so each heading lines up with its
    // column when pasted.
    QStringList heading{""};
    for (int c = 0; c < table_->columnCount(); ++c) {
        heading << table_->horizontalHeaderItem(c)->text();
    }
    lines << heading.join('\t');
    for (int r = 0; r < table_->rowCount(); ++r) {
        QStringList cells{table_->verticalHeaderItem(r)->text()};
        for (int c = 0; c < table_->columnCount(); ++c) {
            const QTableWidgetItem* cell = table_->item(r, c);
            // A cell with no item is copied as an empty field, which keeps the tabs aligned.
            cells << (cell ? cell->text() : QString());
        }
        lines << cells.join('\t');
    }
    return lines.join('\n');
}

}  // namespace marivelt
