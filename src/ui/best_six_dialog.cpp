#include "best_six_dialog.hpp"
#include "ui/qt_text.hpp"

#include "app/remembered_choices.hpp"
#include "ui/window_memory.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstdint>
#include <limits>

namespace marivelt {
namespace {

// A limit: a check box that turns it on and the value it holds.
template <typename Spin>
Spin* limitBox(QWidget* parent, const QString& name, double least, double most, double step, double value,
               const QString& suffix) {
    auto* box = new Spin(parent);
    box->setObjectName(name);
    box->setRange(least, most);
    box->setSingleStep(step);
    box->setValue(value);
    box->setSuffix(suffix);
    box->setEnabled(false);
    return box;
}

QCheckBox* limitSwitch(QWidget* parent, const QString& caption, const QString& name, QWidget* value) {
    auto* on = new QCheckBox(caption, parent);
    on->setObjectName(name);
    QObject::connect(on, &QCheckBox::toggled, value, &QWidget::setEnabled);
    return on;
}

std::optional<double> limitValue(const QCheckBox* on, double value) {
    return on->isChecked() ? std::optional<double>(value) : std::nullopt;
}

constexpr int kFigureColumns = 4;  // rank, return, deviation, ratio
constexpr const char* kGeometryKey = "BestSixDialog/geometry";

}  // namespace

BestSixDialog::BestSixDialog(Analyzer& analyzer, CommandRunner runCommand, QWidget* parent)
    : QDialog(parent), finder_(analyzer), settings_(analyzer.settings()), runCommand_(std::move(runCommand)) {
    setObjectName("BestSixDialog");
    setWindowTitle("Best Six of Many Funds");

    list_ = new QLineEdit(this);
    list_->setObjectName("BestSixList");
    list_->setPlaceholderText("A fund list of 6 to 500 funds");
    browseButton_ = new QPushButton("&Browse...", this);
    browseButton_->setObjectName("BestSixBrowse");
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(list_, 1);
    listRow->addWidget(browseButton_);

    range_ = new QComboBox(this);
    range_->setObjectName("BestSixRange");
    range_->addItem("Each fund 5% to 75%", static_cast<int>(AllocationRange::Wide));
    range_->addItem("Each fund 10% to 50%", static_cast<int>(AllocationRange::Narrow));
    objective_ = new QComboBox(this);
    objective_->setObjectName("BestSixObjective");
    objective_->addItem("Highest average return", static_cast<int>(BestSixObjective::Return));
    objective_->addItem("Lowest standard deviation", static_cast<int>(BestSixObjective::Deviation));
    objective_->addItem("Highest return per unit of deviation", static_cast<int>(BestSixObjective::Ratio));

    maxDeviation_ = limitBox<QDoubleSpinBox>(this, "BestSixMaxDeviation", 0, 1000, 0.5, 15, "");
    minReturn_ = limitBox<QDoubleSpinBox>(this, "BestSixMinReturn", -100, 1000, 0.5, 8, "%");
    maxWeight_ = limitBox<QSpinBox>(this, "BestSixMaxWeight", 5, 75, 5, 40, "%");
    maxDeviationOn_ = limitSwitch(this, "Standard &deviation at most", "BestSixMaxDeviationOn", maxDeviation_);
    minReturnOn_ = limitSwitch(this, "Average &return at least", "BestSixMinReturnOn", minReturn_);
    // Not B, which is Browse's.
    maxWeightOn_ = limitSwitch(this, "&No fund above", "BestSixMaxWeightOn", maxWeight_);
    auto* limits = new QGridLayout;
    limits->addWidget(maxDeviationOn_, 0, 0);
    limits->addWidget(maxDeviation_, 0, 1);
    limits->addWidget(minReturnOn_, 1, 0);
    limits->addWidget(minReturn_, 1, 1);
    limits->addWidget(maxWeightOn_, 2, 0);
    limits->addWidget(maxWeight_, 2, 1);
    limits->setColumnStretch(2, 1);

    top_ = new QSpinBox(this);
    top_->setObjectName("BestSixTop");
    top_->setRange(1, 1000);
    top_->setValue(20);

    progress_ = new QProgressBar(this);
    progress_->setObjectName("BestSixProgress");
    progress_->setRange(0, 1);
    progress_->setValue(0);
    status_ = new QLabel("Choose a fund list, then Search.", this);
    status_->setObjectName("BestSixStatus");
    status_->setWordWrap(true);

    results_ = new QTableWidget(0, kFigureColumns + 6, this);
    results_->setObjectName("BestSixResults");
    results_->setHorizontalHeaderLabels({"Rank", "Return %", "Deviation", "Return \u00f7 Dev.", "Fund 1", "Fund 2",
                                         "Fund 3", "Fund 4", "Fund 5", "Fund 6"});
    results_->horizontalHeaderItem(3)->setToolTip("The average return divided by the standard deviation");
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table (it would go round its cells for ever); arrows move within.
    results_->setTabKeyNavigation(false);
    results_->setSelectionBehavior(QAbstractItemView::SelectRows);
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    results_->verticalHeader()->hide();
    // The figures take what they need; the six funds share the rest, their
    // names cut short with "..." and whole in their tips.
    results_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int column = kFigureColumns; column < results_->columnCount(); ++column) {
        results_->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
    }
    results_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    results_->setTextElideMode(Qt::ElideRight);
    results_->setWordWrap(false);
    results_->setMinimumHeight(220);

    auto* buttons = new QDialogButtonBox(this);
    searchButton_ = buttons->addButton("&Search", QDialogButtonBox::ActionRole);
    searchButton_->setObjectName("BestSixSearch");
    searchButton_->setDefault(true);
    // Not C: desktops that letter their standard buttons give C to Close.
    cancelButton_ = buttons->addButton("Canc&el", QDialogButtonBox::ActionRole);
    cancelButton_->setObjectName("BestSixCancel");
    applyButton_ = buttons->addButton("A&pply to Main Window", QDialogButtonBox::ActionRole);
    applyButton_->setObjectName("BestSixApply");
    closeButton_ = buttons->addButton(QDialogButtonBox::Close);
    closeButton_->setObjectName("BestSixClose");

    auto* form = new QFormLayout;
    auto* listLabel = new QLabel("Fund &list:", this);
    listLabel->setBuddy(list_);
    form->addRow(listLabel, listRow);
    form->addRow("&Allocations:", range_);
    form->addRow("&Objective:", objective_);
    form->addRow("Limits:", limits);
    form->addRow("Rows &kept:", top_);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(progress_);
    column->addWidget(status_);
    column->addWidget(results_, 1);
    column->addWidget(buttons);

    showChoices(rememberedBestSixChoices(analyzer.settings(), choices()));
    connect(browseButton_, &QPushButton::clicked, this, &BestSixDialog::browse);
    connect(list_, &QLineEdit::textChanged, this, [this] { showRunning(false); });
    // A result answers the choices it was found with; a new choice makes it stale.
    connect(list_, &QLineEdit::textChanged, this, &BestSixDialog::forgetStaleResult);
    for (QComboBox* box : {range_, objective_}) {
        connect(box, &QComboBox::currentIndexChanged, this, &BestSixDialog::forgetStaleResult);
    }
    for (QCheckBox* on : {maxDeviationOn_, minReturnOn_, maxWeightOn_}) {
        connect(on, &QCheckBox::toggled, this, &BestSixDialog::forgetStaleResult);
    }
    for (QDoubleSpinBox* box : {maxDeviation_, minReturn_}) {
        connect(box, &QDoubleSpinBox::valueChanged, this, &BestSixDialog::forgetStaleResult);
    }
    connect(maxWeight_, &QSpinBox::valueChanged, this, &BestSixDialog::forgetStaleResult);
    connect(searchButton_, &QPushButton::clicked, this, &BestSixDialog::search);
    connect(cancelButton_, &QPushButton::clicked, this, &BestSixDialog::cancel);
    connect(applyButton_, &QPushButton::clicked, this, &BestSixDialog::applySelectedRow);
    connect(closeButton_, &QPushButton::clicked, this, &BestSixDialog::reject);
    connect(results_, &QTableWidget::itemSelectionChanged, this, [this] { showRunning(finder_.running()); });
    connect(results_, &QTableWidget::cellDoubleClicked, this, &BestSixDialog::applySelectedRow);
    showRunning(false);
    if (!restoreWindowGeometry(*this, analyzer.settings(), kGeometryKey)) {
        resize(1000, 620);
    }
}

void BestSixDialog::showChoices(const BestSixChoices& chosen) {
    list_->setText(QString::fromStdU16String(chosen.listFile.u16string()));
    range_->setCurrentIndex(range_->findData(static_cast<int>(chosen.range)));
    objective_->setCurrentIndex(objective_->findData(static_cast<int>(chosen.objective)));
    const std::pair<QCheckBox*, std::optional<double>> limits[] = {{maxDeviationOn_, chosen.limits.maxDeviation},
                                                                   {minReturnOn_, chosen.limits.minReturn},
                                                                   {maxWeightOn_, chosen.limits.maxWeight}};
    for (const auto& [on, limit] : limits) {
        on->setChecked(limit.has_value());
    }
    if (chosen.limits.maxDeviation) {
        maxDeviation_->setValue(*chosen.limits.maxDeviation);
    }
    if (chosen.limits.minReturn) {
        minReturn_->setValue(*chosen.limits.minReturn);
    }
    if (chosen.limits.maxWeight) {
        maxWeight_->setValue(static_cast<int>(*chosen.limits.maxWeight));
    }
}

BestSixChoices BestSixDialog::choices() const {
    BestSixChoices chosen;
    chosen.listFile = pathOf(list_->text());
    chosen.range = static_cast<AllocationRange>(range_->currentData().toInt());
    chosen.objective = static_cast<BestSixObjective>(objective_->currentData().toInt());
    chosen.limits = {limitValue(maxDeviationOn_, maxDeviation_->value()), limitValue(minReturnOn_, minReturn_->value()),
                     limitValue(maxWeightOn_, maxWeight_->value())};
    chosen.top = top_->value();
    return chosen;
}

void BestSixDialog::browse() {
    if (const auto chosen = finder_.chooseList()) {
        list_->setText(QString::fromStdU16String(chosen->u16string()));
    }
}

void BestSixDialog::search() {
    if (finder_.running() || list_->text().isEmpty()) {
        return;
    }
    progress_->setRange(0, 1);
    progress_->setValue(0);
    status_->setText("Reading the funds...");
    showRunning(true);
    // The inputs are locked now; Escape, Enter and Space then all cancel.
    cancelButton_->setFocus();
    bool found = false;
    const bool ran = runCommand_([this, &found] {
        found = finder_.search(choices(), [this](const BestSixProgress& progress) { showProgress(progress); });
    });
    showRunning(false);
    status_->setText(qt(finder_.searchEndText(ran)));
    if (found) {
        showResults();
    }
}

void BestSixDialog::cancel() {
    if (finder_.running()) {
        status_->setText("Cancelling...");
        finder_.cancel();
    }
}

void BestSixDialog::reject() {
    if (finder_.running()) {
        cancel();
        return;
    }
    saveWindowGeometry(*this, settings_, kGeometryKey);
    QDialog::reject();
}

void BestSixDialog::applySelectedRow() {
    const auto selected = results_->selectionModel()->selectedRows();
    if (finder_.running() || selected.isEmpty()) {
        return;
    }
    const int rank = selected.front().row();
    runCommand_([this, rank] { finder_.applyRow(rank); });
}

void BestSixDialog::showProgress(const BestSixProgress& progress) {
    // The bar counts subsets while they fit its int (a list of 40 funds has
    // 3,838,380), and beyond that, as for 500 funds (about 2 x 10^13),
    // groups of them.
    const std::uint64_t group = progress.subsets / std::numeric_limits<int>::max() + 1;
    progress_->setRange(0, static_cast<int>(progress.subsets / group));
    progress_->setValue(static_cast<int>(progress.subsetsDone / group));
    status_->setText(QString("%L1 of %L2 subsets of six searched").arg(progress.subsetsDone).arg(progress.subsets));
}

void BestSixDialog::showResults() {
    progress_->setRange(0, 1);
    progress_->setValue(1);
    showRows();
    if (results_->rowCount() > 0) {
        results_->selectRow(0);
    }
}

void BestSixDialog::showRows() {
    const auto rows = finder_.tableRows();
    results_->setRowCount(0);
    results_->setRowCount(static_cast<int>(rows.size()));
    for (int rank = 0; rank < results_->rowCount(); ++rank) {
        const BestSixTableRow& row = rows[rank];
        auto cell = [&](int column, const std::string& text, Qt::Alignment alignment) {
            auto* item = new QTableWidgetItem(qt(text));
            item->setTextAlignment(alignment | Qt::AlignVCenter);
            results_->setItem(rank, column, item);
            return item;
        };
        cell(0, row.rank, Qt::AlignRight);
        cell(1, row.averageReturn, Qt::AlignRight);
        cell(2, row.deviation, Qt::AlignRight);
        cell(3, row.ratio, Qt::AlignRight);
        for (int k = 0; k < 6; ++k) {
            cell(kFigureColumns + k, row.funds[k].weightAndName, Qt::AlignLeft)->setToolTip(qt(row.funds[k].fileName));
        }
    }
}

void BestSixDialog::forgetStaleResult() {
    if (finder_.running() || !finder_.choicesChanged(choices())) {
        return;
    }
    showRows();
    progress_->setRange(0, 1);
    progress_->setValue(0);
    status_->setText("The choices have changed.  Search again to see their best rows.");
    showRunning(false);
}

void BestSixDialog::showRunning(bool running) {
    for (QWidget* input : std::initializer_list<QWidget*>{list_, browseButton_, range_, objective_, maxDeviationOn_,
                                                          minReturnOn_, maxWeightOn_, top_, results_, closeButton_}) {
        input->setEnabled(!running);
    }
    maxDeviation_->setEnabled(!running && maxDeviationOn_->isChecked());
    minReturn_->setEnabled(!running && minReturnOn_->isChecked());
    maxWeight_->setEnabled(!running && maxWeightOn_->isChecked());
    searchButton_->setEnabled(!running && !list_->text().isEmpty());
    cancelButton_->setEnabled(running);
    applyButton_->setEnabled(!running && results_->selectionModel()->hasSelection());
}

}  // namespace marivelt
