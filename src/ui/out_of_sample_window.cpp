/*
 * Runs an out-of-sample check of the loaded funds and shows its result. checkSlotsOutOfSample goes
 * in order: offerSlotsCheck gives the training years to offer, WalkChoicesDialog asks how to walk,
 * a window-modal progress dialog follows checkSlots and forwards Cancel to the check, and a found
 * result goes to showOutOfSample. That function reuses the window held in the caller's QPointer or
 * makes one. The window deletes itself on close, which empties the pointer.
 */
#include "out_of_sample_window.hpp"

#include "ui/chart_parts.hpp"
#include "ui/qt_text.hpp"
#include "ui/window_memory.hpp"
#include "ui/window_placement.hpp"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstdint>
#include <iterator>
#include <limits>

namespace marivelt {
namespace {

// Read in the constructor and written in reject, so the window reopens where it was last closed.
constexpr const char* kOutOfSampleGeometryKey = "OutOfSampleWindow/geometry";
// The size a window starts at when no saved geometry is restored.
constexpr QSize kOutOfSampleDefaultSize(900, 680);
// The longest training a walk may ask for: more years than any fund holds.
constexpr int kMostTrainingYears = 200;

// The table's columns: the words left, the figures right.
struct YearColumn {
    const char* heading;
    const char* tip;
    Qt::Alignment alignment;
};
// One entry per table column, in the order of the cells array in showResult. The entry count sets
// the table's column count, and each alignment goes, vertically centred, on every cell of its
// column.
constexpr YearColumn kYearColumns[] = {
    {"Year", "The year the pick is judged on, which it had not seen", Qt::AlignRight},
    {"Chosen on", "The training years the pick was chosen on", Qt::AlignLeft},
    {"Best six", "Each fund of the pick after its weight", Qt::AlignLeft},
    {"In sample", "The pick's average return over the years it was chosen on", Qt::AlignRight},
    {"Realized", "The pick's return in the year, which it had not seen", Qt::AlignRight},
    {"Equal share", "The return of the same share in every fund of the list that year", Qt::AlignRight},
};
// The six funds' column, which takes the room the figures leave.
constexpr int kPickColumn = 2;

// Makes the empty, read-only table with one column per entry of kYearColumns; rows are added only
// in showResult.
QTableWidget* yearTable(QWidget* parent) {
    auto* table = new QTableWidget(0, static_cast<int>(std::size(kYearColumns)), parent);
    table->setObjectName("outOfSampleTable");
    for (int column = 0; column < table->columnCount(); ++column) {
        auto* heading = new QTableWidgetItem(kYearColumns[column].heading);
        heading->setToolTip(kYearColumns[column].tip);
        table->setHorizontalHeaderItem(column, heading);
    }
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table (it would go round its cells for ever); arrows move within.
    table->setTabKeyNavigation(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    // Every column fits its contents except the pick's, which takes the remaining width. With
    // eliding and no wrapping, a long pick is cut with an ellipsis, and showResult puts it whole
    // in the cell's tooltip.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(kPickColumn, QHeaderView::Stretch);
    table->setTextElideMode(Qt::ElideRight);
    table->setWordWrap(false);
    return table;
}

// The progress dialog's bar counts subsets while they fit its int, and beyond that groups of them.
void showCheckProgress(QProgressDialog& dialog, const BestSixProgress& progress, const QString& text) {
    // Dividing by the group brings the count within int. 1,000 subsets give a group of 1 and a
    // maximum of 1,000. 5,000,000,000 give 5,000,000,000 / 2,147,483,647 + 1 = 3 and a maximum of
    // 1,666,666,666.
    const std::uint64_t group = progress.subsets / std::numeric_limits<int>::max() + 1;
    dialog.setMaximum(static_cast<int>(progress.subsets / group));
    // Done is divided by the same group, so the bar still shows the share of subsets checked.
    dialog.setValue(static_cast<int>(progress.subsetsDone / group));
    dialog.setLabelText(text);
}

}  // namespace

// The spin box clamps `offered` into kFewestTrainingYears to kMostTrainingYears. Both radio
// buttons share this dialog as parent, so they exclude each other, and choices() can read
// Expanding as Rolling unchecked.
WalkChoicesDialog::WalkChoicesDialog(int offered, QWidget* parent) : QDialog(parent) {
    setObjectName("outOfSampleChoices");
    setWindowTitle("Check Out of Sample");
    auto* about = new QLabel(
        "Each year's best six is chosen on the training years before it and judged on the "
        "year itself, which it has not seen.",
        this);
    about->setWordWrap(true);
    training_ = new QSpinBox(this);
    training_->setObjectName("outOfSampleTraining");
    training_->setRange(kFewestTrainingYears, kMostTrainingYears);
    training_->setValue(offered);
    auto* trainingLabel = new QLabel("&Training years:", this);
    trainingLabel->setBuddy(training_);
    rolling_ = new QRadioButton("&Rolling: the training years just before each year", this);
    rolling_->setObjectName("outOfSampleRolling");
    rolling_->setChecked(true);
    auto* expanding = new QRadioButton("&Expanding: every year before each year", this);
    expanding->setObjectName("outOfSampleExpanding");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("outOfSampleChoicesOk");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(trainingLabel, training_);
    auto* column = new QVBoxLayout(this);
    column->addWidget(about);
    column->addLayout(form);
    column->addWidget(rolling_);
    column->addWidget(expanding);
    column->addWidget(buttons);
}

WalkChoices WalkChoicesDialog::choices() const {
    WalkChoices chosen;
    chosen.trainingYears = training_->value();
    chosen.expanding = !rolling_->isChecked();
    return chosen;
}

// The dialog lives on the stack and runs modally, so its choices are read before it is destroyed.
std::optional<WalkChoices> askWalkChoices(QWidget* parent, int offered) {
    WalkChoicesDialog dialog(offered, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.choices();
}

OutOfSampleWindow::OutOfSampleWindow(SettingsStore& settings, QWidget* parent) : QDialog(parent), settings_(settings) {
    setObjectName("outOfSampleWindow");
    setWindowTitle("Out of Sample");
    // The window deletes itself when closed, which turns the caller's QPointer null, so
    // showOutOfSample makes a fresh one next time.
    setAttribute(Qt::WA_DeleteOnClose);

    sentence_ = new QLabel(this);
    sentence_->setObjectName("outOfSampleSentence");
    sentence_->setTextFormat(Qt::PlainText);
    sentence_->setWordWrap(true);
    sentence_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    growth_ = newChartView("outOfSampleChart", this);
    // The chart takes no keys: Tab goes between the table and Close.
    growth_->setFocusPolicy(Qt::NoFocus);
    growth_->setMinimumHeight(260);
    years_ = yearTable(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    close_ = buttons->button(QDialogButtonBox::Close);
    close_->setObjectName("outOfSampleClose");
    connect(buttons, &QDialogButtonBox::rejected, this, &OutOfSampleWindow::reject);

    auto* column = new QVBoxLayout(this);
    column->addWidget(sentence_);
    // Stretch 3 and 2: of the height left over, the chart gets three fifths and the table two.
    column->addWidget(growth_, 3);
    column->addWidget(years_, 2);
    column->addWidget(buttons);

    // Sized first, so the default stands when no saved geometry is restored; only then is the
    // window centred.
    resize(kOutOfSampleDefaultSize);
    if (!restoreWindowGeometry(*this, settings_, kOutOfSampleGeometryKey)) {
        centreOnScreen(*this);
    }
}

void OutOfSampleWindow::showResult(const OutOfSampleResult& result) {
    sentence_->setText(qt(result.sentence));
    drawGrowth(result.plot);
    // Emptying the table first drops every item of an earlier result before the new rows are made.
    years_->setRowCount(0);
    years_->setRowCount(static_cast<int>(result.rows.size()));
    for (int row = 0; row < years_->rowCount(); ++row) {
        const OutOfSampleRow& shown = result.rows[row];
        const std::string* cells[] = {&shown.year,           &shown.trainingYears,  &shown.pick,
                                      &shown.inSampleReturn, &shown.realizedReturn, &shown.equalShareReturn};
        for (int column = 0; column < years_->columnCount(); ++column) {
            auto* item = new QTableWidgetItem(qt(*cells[column]));
            item->setTextAlignment(kYearColumns[column].alignment | Qt::AlignVCenter);
            years_->setItem(row, column, item);
        }
        years_->item(row, kPickColumn)->setToolTip(qt(shown.pick));
    }
    years_->setFocus();
}

// Clearing first keeps a second result from adding its axes and lines to the first's.
void OutOfSampleWindow::drawGrowth(const GrowthPlot& plot) {
    QChart& chart = *growth_->chart();
    clearChart(chart);
    chart.setTitle(titleWithNote("Growth of 10,000", plot.note));
    auto* across = tickedAxis(plot.years, "Year (value at its end)");
    auto* up = tickedAxis(plot.values, "Value of 10,000 invested");
    chart.addAxis(across, Qt::AlignBottom);
    chart.addAxis(up, Qt::AlignLeft);
    addPlotLines(chart, plot.lines, across, up);
}

// Both Close and Escape end here. The geometry is saved before QDialog::reject hides the window,
// which WA_DeleteOnClose then deletes.
void OutOfSampleWindow::reject() {
    saveWindowGeometry(*this, settings_, kOutOfSampleGeometryKey);
    QDialog::reject();
}

// The pointer is null before the first window and after one was closed; raise and activateWindow
// bring an open window forward.
void showOutOfSample(QPointer<OutOfSampleWindow>& window, const OutOfSampleResult& result, SettingsStore& settings,
                     QWidget* parent) {
    if (!window) {
        window = new OutOfSampleWindow(settings, parent);
    }
    window->showResult(result);
    window->show();
    window->raise();
    window->activateWindow();
}

void checkSlotsOutOfSample(OutOfSampleCheck& check, const CommandRunner& runCommand,
                           QPointer<OutOfSampleWindow>& window, SettingsStore& settings, QWidget* parent) {
    std::optional<int> offered;
    // Stops when the command fails or offerSlotsCheck gives nothing; otherwise its number is the
    // training years the dialog starts at.
    if (!runCommand("Check Out of Sample", [&] { offered = check.offerSlotsCheck(); }) || !offered) {
        return;
    }
    const auto walk = askWalkChoices(parent, *offered);
    if (!walk) {
        return;
    }
    QProgressDialog progress("Reading the funds...", "&Cancel", 0, 1, parent);
    progress.setObjectName("outOfSampleProgress");
    progress.setWindowTitle("Check Out of Sample");
    progress.setWindowModality(Qt::WindowModal);
    // Neither reset nor closed on reaching the maximum, so the dialog stays until it is hidden
    // below.
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    // Cancel asks the check to stop. The progress dialog is the connection's context, so the
    // connection ends with it.
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&check] { check.cancel(); });
    progress.show();
    bool found = false;
    // found stays false unless checkSlots returns true, so a failed command leaves no result to
    // show.
    runCommand("Check Out of Sample", [&] {
        found = check.checkSlots(*walk, [&](const BestSixProgress& done) {
            showCheckProgress(progress, done, qt(check.progressText(done)));
        });
    });
    // Hidden, not closed: closing a progress dialog cancels it.
    progress.hide();
    if (found) {
        showOutOfSample(window, *check.result(), settings, parent);
    }
}

}  // namespace marivelt
