#include "best_six_dialog.hpp"
#include "ui/decimal_spin_box.hpp"
#include "ui/qt_text.hpp"

#include "app/remembered_choices.hpp"
#include "engine/best_six_objectives.hpp"
#include "ui/out_of_sample_window.hpp"
#include "ui/results_table.hpp"
#include "ui/window_memory.hpp"
#include "ui/year_range_bar.hpp"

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
#include <QTabWidget>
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

// Sets a limit's check box and, when the limit is on, its box.
template <typename Spin>
void showLimit(QCheckBox* on, Spin* box, const std::optional<double>& limit) {
    on->setChecked(limit.has_value());
    if (limit) {
        box->setValue(static_cast<decltype(box->value())>(*limit));
    }
}

// How the class limits' rows are captioned and named, in the order of FundClass.
struct ClassCaption {
    const char* text;
    const char* objectName;
};
constexpr ClassCaption kClassCaptions[kFundClasses] = {{"&Domestic stock:", "Domestic"},
                                                       {"&International stock:", "International"},
                                                       {"Bo&nds:", "Bond"},
                                                       {"&Money market:", "Money"},
                                                       {"&Unknown:", "Unknown"}};

QString markText(FundMark mark) {
    switch (mark) {
        case FundMark::Kept:
            return "Always kept";
        case FundMark::LeftOut:
            return "Left out";
        case FundMark::MayBeChosen:
            break;
    }
    return "May be chosen";
}

constexpr const char* kBestSixGeometryKey = "BestSixDialog/geometry";
// The height the dialog first opens at: with the title bar and a panel it
// fits a 1024 x 768 screen.
constexpr int kFirstHeight = 640;
// Narrow margins in the limits' tab pages leave the rows found more room.
constexpr QMargins kPageMargins(6, 4, 6, 4);

}  // namespace

BestSixDialog::BestSixDialog(Analyzer& analyzer, CommandRunner runCommand, QWidget* parent)
    : QDialog(parent),
      finder_(analyzer),
      check_(analyzer),
      settings_(analyzer.settings()),
      runCommand_(std::move(runCommand)) {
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
    for (const BestSixObjectiveInfo& info : kBestSixObjectives) {
        objective_->addItem(QString::fromUtf8(info.caption.data(), static_cast<qsizetype>(info.caption.size())),
                            static_cast<int>(info.objective));
    }

    // Every letter of "Years" opens another control of this window.
    years_ = new YearRangeBar(this, "Years:");
    years_->setObjectName("BestSixYears");

    // The limits on tabs keep the dialog within a 1024 x 768 screen.
    limitTabs_ = new QTabWidget(this);
    limitTabs_->setObjectName("BestSixLimitTabs");
    limitTabs_->addTab(limitsPage(), "Limi&ts");
    limitTabs_->addTab(classPage(), "Limits b&y class");
    limitTabs_->addTab(fundsPage(), "&Funds");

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

    results_ = makeResultsTable({"Rank", "Return %", "Deviation", "Return \u00f7 Dev."}, this);
    results_->setObjectName("BestSixResults");
    results_->horizontalHeaderItem(3)->setToolTip("The average return divided by the standard deviation");

    auto* buttons = new QDialogButtonBox(this);
    searchButton_ = buttons->addButton("&Search", QDialogButtonBox::ActionRole);
    searchButton_->setObjectName("BestSixSearch");
    searchButton_->setDefault(true);
    // Not C: desktops that letter their standard buttons give C to Close.
    cancelButton_ = buttons->addButton("Canc&el", QDialogButtonBox::ActionRole);
    cancelButton_->setObjectName("BestSixCancel");
    applyButton_ = buttons->addButton("A&pply to Main Window", QDialogButtonBox::ActionRole);
    applyButton_->setObjectName("BestSixApply");
    // Not M, which the class and fund tabs use.
    checkButton_ = buttons->addButton("C&heck Out of Sample\u2026", QDialogButtonBox::ActionRole);
    checkButton_->setObjectName("BestSixCheckOutOfSample");
    checkButton_->setToolTip("How each year's best six, chosen on the years before it, did in the year itself");
    closeButton_ = buttons->addButton(QDialogButtonBox::Close);
    closeButton_->setObjectName("BestSixClose");

    auto* form = new QFormLayout;
    auto* listLabel = new QLabel("Fund &list:", this);
    listLabel->setBuddy(list_);
    form->addRow(listLabel, listRow);
    form->addRow("&Allocations:", range_);
    form->addRow("&Objective:", objective_);
    form->addRow(years_);
    form->addRow(limitTabs_);
    form->addRow("Rows &kept:", top_);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(progress_);
    column->addWidget(status_);
    column->addWidget(results_, 1);
    column->addWidget(buttons);
    orderTabStops();

    showChoices(rememberedBestSixChoices(analyzer.settings(), choices()));
    connectChoices();
    connect(browseButton_, &QPushButton::clicked, this, &BestSixDialog::browse);
    connect(searchButton_, &QPushButton::clicked, this, &BestSixDialog::search);
    connect(cancelButton_, &QPushButton::clicked, this, &BestSixDialog::cancel);
    connect(applyButton_, &QPushButton::clicked, this, &BestSixDialog::applySelectedRow);
    connect(checkButton_, &QPushButton::clicked, this, &BestSixDialog::checkOutOfSample);
    connect(closeButton_, &QPushButton::clicked, this, &BestSixDialog::reject);
    connect(results_, &QTableWidget::itemSelectionChanged, this, [this] { showRunning(busy()); });
    connect(results_, &QTableWidget::cellDoubleClicked, this, &BestSixDialog::applySelectedRow);
    showRunning(false);
    if (!restoreWindowGeometry(*this, analyzer.settings(), kBestSixGeometryKey)) {
        resize(1000, kFirstHeight);
    }
}

QWidget* BestSixDialog::limitsPage() {
    auto* page = new QWidget;
    maxDeviation_ = limitBox<DecimalSpinBox>(page, "BestSixMaxDeviation", 0, 1000, 0.5, 15, "");
    minReturn_ = limitBox<DecimalSpinBox>(page, "BestSixMinReturn", -100, 1000, 0.5, 8, "%");
    maxWeight_ = limitBox<QSpinBox>(page, "BestSixMaxWeight", 5, 75, 5, 40, "%");
    maxDeviationOn_ = limitSwitch(page, "Standard &deviation at most", "BestSixMaxDeviationOn", maxDeviation_);
    minReturnOn_ = limitSwitch(page, "Average &return at least", "BestSixMinReturnOn", minReturn_);
    // Not B, which is Browse's.
    maxWeightOn_ = limitSwitch(page, "&No fund above", "BestSixMaxWeightOn", maxWeight_);
    auto* limits = new QGridLayout(page);
    limits->setContentsMargins(kPageMargins);
    limits->addWidget(maxDeviationOn_, 0, 0);
    limits->addWidget(maxDeviation_, 0, 1);
    limits->addWidget(minReturnOn_, 1, 0);
    limits->addWidget(minReturn_, 1, 1);
    limits->addWidget(maxWeightOn_, 2, 0);
    limits->addWidget(maxWeight_, 2, 1);
    limits->setColumnStretch(2, 1);
    limits->setRowStretch(3, 1);
    return page;
}

QWidget* BestSixDialog::classPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(kPageMargins);
    grid->setVerticalSpacing(2);
    for (int c = 0; c < kFundClasses; ++c) {
        const ClassCaption& caption = kClassCaptions[c];
        const QString name = QString("BestSix%1").arg(caption.objectName);
        ClassBounds& bounds = classBounds_[c];
        bounds.atLeast = limitBox<DecimalSpinBox>(page, name + "AtLeast", 0, 100, 5, 10, "%");
        bounds.atMost = limitBox<DecimalSpinBox>(page, name + "AtMost", 0, 100, 5, 50, "%");
        bounds.atLeastOn = limitSwitch(page, "at least", name + "AtLeastOn", bounds.atLeast);
        bounds.atMostOn = limitSwitch(page, "at most", name + "AtMostOn", bounds.atMost);
        for (QDoubleSpinBox* box : {bounds.atLeast, bounds.atMost}) {
            box->setDecimals(1);
        }
        auto* label = new QLabel(caption.text, page);
        label->setBuddy(bounds.atLeastOn);
        grid->addWidget(label, c, 0);
        grid->addWidget(bounds.atLeastOn, c, 1);
        grid->addWidget(bounds.atLeast, c, 2);
        grid->addWidget(bounds.atMostOn, c, 3);
        grid->addWidget(bounds.atMost, c, 4);
    }
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(kFundClasses, 1);
    return page;
}

QWidget* BestSixDialog::fundsPage() {
    auto* page = new QWidget;
    funds_ = new QTableWidget(0, 2, page);
    funds_->setObjectName("BestSixFunds");
    funds_->setHorizontalHeaderLabels({"Fund", "In the search"});
    funds_->setSelectionBehavior(QAbstractItemView::SelectRows);
    funds_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    funds_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the buttons that mark the rows chosen in it.
    funds_->setTabKeyNavigation(false);
    funds_->verticalHeader()->hide();
    funds_->verticalHeader()->setDefaultSectionSize(funds_->fontMetrics().height() + 4);
    funds_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    funds_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    keepButton_ = new QPushButton("Al&ways Keep", page);
    keepButton_->setObjectName("BestSixKeep");
    keepButton_->setToolTip("Every row holds the funds chosen in the list");
    leaveOutButton_ = new QPushButton("Lea&ve Out", page);
    leaveOutButton_->setObjectName("BestSixLeaveOut");
    leaveOutButton_->setToolTip("No row holds the funds chosen in the list");
    eitherButton_ = new QPushButton("&May Be Chosen", page);
    eitherButton_->setObjectName("BestSixEither");
    eitherButton_->setToolTip("The search holds the funds chosen in the list or not");
    auto* markButtons = new QHBoxLayout;
    markButtons->addWidget(keepButton_);
    markButtons->addWidget(leaveOutButton_);
    markButtons->addWidget(eitherButton_);
    markButtons->addStretch(1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(kPageMargins);
    layout->addWidget(funds_, 1);
    layout->addLayout(markButtons);
    const std::pair<QPushButton*, FundMark> marking[] = {
        {keepButton_, FundMark::Kept}, {leaveOutButton_, FundMark::LeftOut}, {eitherButton_, FundMark::MayBeChosen}};
    for (const auto& [button, mark] : marking) {
        connect(button, &QPushButton::clicked, this, [this, chosen = mark] { markSelectedFunds(chosen); });
    }
    return page;
}

// Tab follows the reading order: the controls were made page by page, each
// limit's box before its check box.
void BestSixDialog::orderTabStops() {
    QList<QWidget*> stops{list_,      browseButton_,  range_,        objective_,  years_,      limitTabs_,
                          maxDeviationOn_, maxDeviation_, minReturnOn_, minReturn_, maxWeightOn_, maxWeight_};
    for (const ClassBounds& bounds : classBounds_) {
        stops << bounds.atLeastOn << bounds.atLeast << bounds.atMostOn << bounds.atMost;
    }
    stops << funds_ << keepButton_ << leaveOutButton_ << eitherButton_ << top_ << results_ << searchButton_
          << cancelButton_ << applyButton_ << checkButton_ << closeButton_;
    for (int k = 1; k < stops.size(); ++k) {
        setTabOrder(stops[k - 1], stops[k]);
    }
}

// A result answers the choices it was found with; a new choice makes it stale.
void BestSixDialog::connectChoices() {
    connect(list_, &QLineEdit::textChanged, this, [this] {
        showRunning(false);
        showListFunds();
    });
    connect(years_, &YearRangeBar::spanPicked, this, [this](YearSpan span) {
        chosenYears_ = span == listYears_ ? std::nullopt : std::optional<YearSpan>(span);
        years_->showYears(listYears_, span);
        forgetStaleResult();
    });
    for (QComboBox* box : {range_, objective_}) {
        connect(box, &QComboBox::currentIndexChanged, this, &BestSixDialog::forgetStaleResult);
    }
    QList<QCheckBox*> switches{maxDeviationOn_, minReturnOn_, maxWeightOn_};
    QList<QDoubleSpinBox*> boxes{maxDeviation_, minReturn_};
    for (const ClassBounds& bounds : classBounds_) {
        switches << bounds.atLeastOn << bounds.atMostOn;
        boxes << bounds.atLeast << bounds.atMost;
    }
    for (QCheckBox* on : switches) {
        connect(on, &QCheckBox::toggled, this, &BestSixDialog::forgetStaleResult);
    }
    for (QDoubleSpinBox* box : boxes) {
        connect(box, &QDoubleSpinBox::valueChanged, this, &BestSixDialog::forgetStaleResult);
    }
    connect(maxWeight_, &QSpinBox::valueChanged, this, &BestSixDialog::forgetStaleResult);
}

void BestSixDialog::showChoices(const BestSixChoices& chosen) {
    range_->setCurrentIndex(range_->findData(static_cast<int>(chosen.range)));
    objective_->setCurrentIndex(objective_->findData(static_cast<int>(chosen.objective)));
    showLimit(maxDeviationOn_, maxDeviation_, chosen.limits.maxDeviation);
    showLimit(minReturnOn_, minReturn_, chosen.limits.minReturn);
    showLimit(maxWeightOn_, maxWeight_, chosen.limits.maxWeight);
    for (int c = 0; c < kFundClasses; ++c) {
        const ClassShareLimit& share = chosen.limits.classShares[c];
        const ClassBounds& bounds = classBounds_[c];
        showLimit(bounds.atLeastOn, bounds.atLeast, share.atLeast);
        showLimit(bounds.atMostOn, bounds.atMost, share.atMost);
    }
    marks_.setMarked(chosen.keptFunds, chosen.leftOutFunds);
    list_->setText(QString::fromStdU16String(chosen.listFile.u16string()));
    showListFunds();
}

void BestSixDialog::showListFunds() {
    const std::string note = marks_.showList(pathOf(list_->text()));
    // Another list's funds share other years: the search takes all of theirs.
    listYears_ = finder_.listYears(pathOf(list_->text()));
    chosenYears_.reset();
    years_->showYears(listYears_, listYears_);
    // Rows chosen in another list name other funds.
    funds_->clearSelection();
    showFundMarks();
    forgetStaleResult();
    if (!note.empty()) {
        status_->setText(qt(note));
    }
}

void BestSixDialog::showFundMarks() {
    const auto& funds = marks_.funds();
    const QList<QTableWidgetSelectionRange> selected = funds_->selectedRanges();
    funds_->setRowCount(static_cast<int>(funds.size()));
    for (int row = 0; row < funds_->rowCount(); ++row) {
        auto* name = new QTableWidgetItem(qt(funds[row].readableName));
        name->setToolTip(qt(funds[row].fileName));
        funds_->setItem(row, 0, name);
        funds_->setItem(row, 1, new QTableWidgetItem(markText(funds[row].mark)));
    }
    for (const QTableWidgetSelectionRange& range : selected) {
        funds_->setRangeSelected(range, true);
    }
}

void BestSixDialog::markSelectedFunds(FundMark mark) {
    for (const QModelIndex& row : funds_->selectionModel()->selectedRows()) {
        marks_.mark(row.row(), mark);
    }
    showFundMarks();
    forgetStaleResult();
}

BestSixChoices BestSixDialog::choices() const {
    BestSixChoices chosen;
    chosen.listFile = pathOf(list_->text());
    chosen.range = static_cast<AllocationRange>(range_->currentData().toInt());
    chosen.objective = static_cast<BestSixObjective>(objective_->currentData().toInt());
    chosen.limits = {limitValue(maxDeviationOn_, maxDeviation_->value()), limitValue(minReturnOn_, minReturn_->value()),
                     limitValue(maxWeightOn_, maxWeight_->value())};
    for (int c = 0; c < kFundClasses; ++c) {
        const ClassBounds& bounds = classBounds_[c];
        chosen.limits.classShares[c] = {limitValue(bounds.atLeastOn, bounds.atLeast->value()),
                                        limitValue(bounds.atMostOn, bounds.atMost->value())};
    }
    chosen.keptFunds = marks_.kept();
    chosen.leftOutFunds = marks_.leftOut();
    chosen.top = top_->value();
    chosen.years = chosenYears_;
    return chosen;
}

void BestSixDialog::browse() {
    if (const auto chosen = finder_.chooseList()) {
        list_->setText(QString::fromStdU16String(chosen->u16string()));
    }
}

void BestSixDialog::startRunning() {
    progress_->setRange(0, 1);
    progress_->setValue(0);
    status_->setText("Reading the funds...");
    showRunning(true);
    // The inputs are locked now; Escape, Enter and Space then all cancel.
    cancelButton_->setFocus();
}

void BestSixDialog::search() {
    if (busy() || list_->text().isEmpty()) {
        return;
    }
    startRunning();
    bool found = false;
    const bool ran = runCommand_("Best Six search", [this, &found] {
        found = finder_.search(choices(), [this](const BestSixProgress& progress) {
            showProgress(progress, finder_.progressText(progress));
        });
    });
    showRunning(false);
    status_->setText(qt(finder_.searchEndText(ran)));
    if (found) {
        showResults();
    }
}

void BestSixDialog::cancel() {
    if (busy()) {
        status_->setText("Cancelling...");
        finder_.cancel();
        check_.cancel();
    }
}

void BestSixDialog::reject() {
    if (busy()) {
        cancel();
        return;
    }
    saveWindowGeometry(*this, settings_, kBestSixGeometryKey);
    QDialog::reject();
}

void BestSixDialog::applySelectedRow() {
    const auto selected = results_->selectionModel()->selectedRows();
    if (busy() || selected.isEmpty()) {
        return;
    }
    const int rank = selected.front().row();
    runCommand_(appliedRowStepName("Best Six", rank), [this, rank] { finder_.applyRow(rank); });
}

void BestSixDialog::checkOutOfSample() {
    if (busy() || list_->text().isEmpty()) {
        return;
    }
    const BestSixChoices chosen = choices();
    const auto walk = askWalkChoices(this, check_.offeredTrainingYears(chosen));
    if (!walk) {
        return;
    }
    startRunning();
    bool found = false;
    const bool ran = runCommand_("Check Out of Sample", [this, &chosen, &walk, &found] {
        found = check_.check(chosen, *walk, [this](const BestSixProgress& progress) {
            showProgress(progress, check_.progressText(progress));
        });
    });
    showRunning(false);
    status_->setText(qt(check_.checkEndText(ran)));
    if (!found) {
        return;
    }
    progress_->setRange(0, 1);
    progress_->setValue(1);
    if (whenChecked_) {
        whenChecked_(*check_.result());
    }
    showOutOfSample(outOfSample_, *check_.result(), settings_, this);
}

void BestSixDialog::showProgress(const BestSixProgress& progress, const std::string& text) {
    // The bar counts subsets while they fit its int (a list of 40 funds has
    // 3,838,380), and beyond that, as for 500 funds (about 2 x 10^13),
    // groups of them.
    const std::uint64_t group = progress.subsets / std::numeric_limits<int>::max() + 1;
    progress_->setRange(0, static_cast<int>(progress.subsets / group));
    progress_->setValue(static_cast<int>(progress.subsetsDone / group));
    status_->setText(qt(text));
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
        fillResultsRow(*results_, rank, {row.rank, row.averageReturn, row.deviation, row.ratio}, row.funds);
    }
}

void BestSixDialog::forgetStaleResult() {
    if (busy() || !finder_.choicesChanged(choices())) {
        return;
    }
    showRows();
    progress_->setRange(0, 1);
    progress_->setValue(0);
    status_->setText("The choices have changed.  Search again to see their best rows.");
    showRunning(false);
}

void BestSixDialog::showRunning(bool running) {
    QList<QWidget*> inputs{list_,         browseButton_, range_,   objective_,  maxDeviationOn_,
                           minReturnOn_,  maxWeightOn_,  funds_,   keepButton_, leaveOutButton_,
                           eitherButton_, top_,          results_, closeButton_};
    QList<std::pair<QWidget*, QCheckBox*>> limits{
        {maxDeviation_, maxDeviationOn_}, {minReturn_, minReturnOn_}, {maxWeight_, maxWeightOn_}};
    for (const ClassBounds& bounds : classBounds_) {
        inputs << bounds.atLeastOn << bounds.atMostOn;
        limits << std::pair<QWidget*, QCheckBox*>{bounds.atLeast, bounds.atLeastOn}
               << std::pair<QWidget*, QCheckBox*>{bounds.atMost, bounds.atMostOn};
    }
    for (QWidget* input : inputs) {
        input->setEnabled(!running);
    }
    for (const auto& [box, on] : limits) {
        box->setEnabled(!running && on->isChecked());
    }
    searchButton_->setEnabled(!running && !list_->text().isEmpty());
    checkButton_->setEnabled(!running && !list_->text().isEmpty());
    cancelButton_->setEnabled(running);
    applyButton_->setEnabled(!running && results_->selectionModel()->hasSelection());
}

}  // namespace marivelt
