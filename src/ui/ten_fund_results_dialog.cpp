#include "ten_fund_results_dialog.hpp"
#include "ui/qt_text.hpp"

#include "ui/results_table.hpp"
#include "ui/window_memory.hpp"
#include "ui/year_range_bar.hpp"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace marivelt {
namespace {

constexpr const char* kTenFundResultsGeometryKey = "TenFundResults/geometry";

}  // namespace

TenFundResultsDialog::TenFundResultsDialog(Analyzer& analyzer, CommandRunner runCommand, QWidget* parent)
    : QDialog(parent), analyzer_(analyzer), runCommand_(std::move(runCommand)) {
    setObjectName("TenFundResultsDialog");
    setWindowTitle("Ten Funds - Six at a Time");

    summary_ = new QLabel(this);
    summary_->setObjectName("TenFundSummary");
    summary_->setWordWrap(true);
    years_ = new YearRangeBar(this);
    years_->setObjectName("TenFundYears");
    searchAgain_ = new QPushButton("&Search These Years", this);
    searchAgain_->setObjectName("TenFundSearchAgain");
    searchAgain_->setToolTip("Searches the same ten funds again over the years chosen");
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(years_);
    yearRow->addWidget(searchAgain_);
    yearRow->addStretch(1);
    results_ = makeResultsTable({"Rank", "Return %", "Deviation"}, this);
    results_->setObjectName("TenFundResults");

    auto* buttons = new QDialogButtonBox(this);
    applyButton_ = buttons->addButton("A&pply to Main Window", QDialogButtonBox::ActionRole);
    applyButton_->setObjectName("TenFundApply");
    applyButton_->setDefault(true);
    auto* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName("TenFundClose");

    auto* column = new QVBoxLayout(this);
    column->addWidget(summary_);
    column->addLayout(yearRow);
    column->addWidget(results_, 1);
    column->addWidget(buttons);

    connect(years_, &YearRangeBar::spanPicked, this, [this](YearSpan span) {
        chosenYears_ = span;
        years_->showYears(analyzer_.state().lastTenFund.sharedYears, span);
        searchAgain_->setEnabled(span != analyzer_.state().lastTenFund.years);
    });
    connect(searchAgain_, &QPushButton::clicked, this, &TenFundResultsDialog::searchChosenYears);
    connect(applyButton_, &QPushButton::clicked, this, &TenFundResultsDialog::applySelectedRow);
    connect(close, &QPushButton::clicked, this, &TenFundResultsDialog::reject);
    connect(results_, &QTableWidget::cellDoubleClicked, this, &TenFundResultsDialog::applySelectedRow);
    connect(results_, &QTableWidget::itemSelectionChanged, this,
            [this] { applyButton_->setEnabled(results_->selectionModel()->hasSelection()); });
    if (!restoreWindowGeometry(*this, analyzer.settings(), kTenFundResultsGeometryKey)) {
        resize(1000, 560);
    }
}

void TenFundResultsDialog::showResults() {
    const auto rows = tenFundTableRows(analyzer_.state().lastTenFund, analyzer_.numberFormat());
    results_->setRowCount(0);
    results_->setRowCount(static_cast<int>(rows.size()));
    for (int rank = 0; rank < results_->rowCount(); ++rank) {
        const TenFundTableRow& row = rows[rank];
        fillResultsRow(*results_, rank, {row.rank, row.averageReturn, row.deviation}, row.funds);
    }
    const TenFundResults& results = analyzer_.state().lastTenFund;
    summary_->setText(qt(tenFundSummary(results)));
    chosenYears_ = results.years;
    years_->showYears(results.sharedYears, results.years);
    searchAgain_->setEnabled(false);
    applyButton_->setEnabled(!rows.empty());
    if (!rows.empty()) {
        results_->selectRow(0);
    }
    results_->setFocus();
}

void TenFundResultsDialog::applySelectedRow() {
    const auto selected = results_->selectionModel()->selectedRows();
    if (selected.isEmpty()) {
        return;
    }
    const int rank = selected.front().row();
    runCommand_(appliedRowStepName("Ten Funds", rank), [this, rank] { analyzer_.applyTenFundResult(rank); });
}

void TenFundResultsDialog::searchChosenYears() {
    if (!chosenYears_) {
        return;
    }
    bool found = false;
    const YearSpan years = *chosenYears_;
    runCommand_("Optimize Ten Funds", [this, years, &found] { found = analyzer_.searchTenFundsOver(years); });
    if (found) {
        showResults();
    }
}

void TenFundResultsDialog::reject() {
    saveWindowGeometry(*this, analyzer_.settings(), kTenFundResultsGeometryKey);
    QDialog::reject();
}

}  // namespace marivelt
