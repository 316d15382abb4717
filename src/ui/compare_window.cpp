/*
 * Shows the kept allocations side by side. refresh reads them and their files again and builds a
 * CompareTable. Only when that table differs from shown_ does it rebuild the grid (showTable) and
 * the growth chart (drawGrowth). The grid lives in a throwaway widget placed between the note and
 * the chart, so each rebuild replaces it whole. Its Apply and Remove buttons call apply and remove
 * with the column's name; these set acting_ around the step, then refresh once it is done. The
 * size and place are restored at construction and saved in reject.
 */
#include "compare_window.hpp"

#include "app/compare_growth.hpp"
#include "app/kept_allocation_commands.hpp"
#include "app/kept_allocations.hpp"
#include "ui/chart_parts.hpp"
#include "ui/qt_text.hpp"
#include "ui/window_memory.hpp"
#include "ui/window_placement.hpp"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace marivelt {
namespace {

// Settings key for the saved size and place; kCompareDefaultSize applies when nothing is restored.
constexpr const char* kCompareGeometryKey = "CompareWindow/geometry";
constexpr QSize kCompareDefaultSize(860, 700);

// Plain text, so allocation and fund names read from files show as typed and are never read as
// rich-text markup.
QLabel* plainLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

CompareWindow::CompareWindow(Analyzer& analyzer, CommandRunner runCommand, QWidget* parent)
    : QDialog(parent), analyzer_(analyzer), runCommand_(std::move(runCommand)) {
    setObjectName("compareWindow");
    setWindowTitle("Compare Kept Allocations");
    setAttribute(Qt::WA_DeleteOnClose);

    note_ = plainLabel("", "compareNote", this);
    note_->setWordWrap(true);
    growth_ = newChartView("compareGrowth", this);
    // The chart takes no keys: Tab goes from the last column's buttons to Close.
    growth_->setFocusPolicy(Qt::NoFocus);
    growth_->setMinimumHeight(260);
    // Close reaches reject through rejected, so the geometry is saved by Close and by Escape
    // alike.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    close_ = buttons->button(QDialogButtonBox::Close);
    close_->setObjectName("compareClose");
    connect(buttons, &QDialogButtonBox::rejected, this, &CompareWindow::reject);

    // The table widget is inserted later at index 1, between the note and the chart; only the
    // chart takes the spare height.
    layout_ = new QVBoxLayout(this);
    layout_->addWidget(note_);
    layout_->addWidget(growth_, 1);
    layout_->addWidget(buttons);

    resize(kCompareDefaultSize);
    if (!restoreWindowGeometry(*this, analyzer.settings(), kCompareGeometryKey)) {
        centreOnScreen(*this);
    }
}

// A rebuild deletes every button. The early return on an unchanged table keeps the grid and the
// keyboard focus as they are, and the chart is redrawn only together with the table.
void CompareWindow::refresh() {
    if (acting_) {
        return;
    }
    const Comparison comparison =
        compareKeptAllocations(rememberedKeptAllocations(analyzer_.settings()), analyzer_.workingDirectory());
    CompareTable table = compareTable(comparison, analyzer_.numberFormat());
    if (table == shown_) {
        return;
    }
    showTable(table);
    drawGrowth(comparedGrowthPlot(comparison, analyzer_.numberFormat()));
    shown_ = std::move(table);
}

// A caption column, then a column for each allocation: its name, its
// cells (its problem in words over the figure rows when its files
// changed) and its buttons. Tab goes through the buttons left to right.
void CompareWindow::showTable(const CompareTable& table) {
    // deleteLater puts off the delete until the event loop runs; hiding the old grid first keeps
    // it off screen until then.
    if (table_) {
        layout_->removeWidget(table_);
        table_->hide();
        table_->deleteLater();
    }
    table_ = new QWidget(this);
    table_->setObjectName("compareTable");
    auto* grid = new QGridLayout(table_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(18);
    // Grid row 0 holds the allocation names, caption row r sits in grid row r + 1, and the buttons
    // go in the row below the last caption.
    const int rows = static_cast<int>(std::size(kCompareRows));
    for (int row = 0; row < rows; ++row) {
        grid->addWidget(plainLabel(kCompareRows[row], QString("compareCaption_%1").arg(row), table_), row + 1, 0);
    }
    QWidget* previous = nullptr;
    auto chain = [&previous](QWidget* next) {
        if (previous) {
            setTabOrder(previous, next);
        }
        previous = next;
    };
    for (int c = 0; c < static_cast<int>(table.columns.size()); ++c) {
        const CompareColumn& column = table.columns[c];
        auto* name = plainLabel(qt(column.name), QString("compareName_%1").arg(c), table_);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        grid->addWidget(name, 0, c + 1);
        // A column with a problem shows only the rows before kFirstFigureRow, and the problem
        // label spans the rest. For example, with 10 rows and figures from row 4, cells fill grid
        // rows 1 to 4 and the problem spans grid rows 5 to 10.
        const int shownRows = column.problem.empty() ? rows : kFirstFigureRow;
        for (int row = 0; row < shownRows; ++row) {
            grid->addWidget(plainLabel(qt(column.cells[row]), QString("compareCell_%1_%2").arg(row).arg(c), table_),
                            row + 1, c + 1);
        }
        if (!column.problem.empty()) {
            auto* problem = plainLabel(qt(column.problem), QString("compareProblem_%1").arg(c), table_);
            problem->setWordWrap(true);
            problem->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            problem->setStyleSheet(
                "QLabel { color: rgb(96,48,0); background: rgb(255,244,194);"
                " border: 1px solid rgb(200,160,60); padding: 3px; }");
            grid->addWidget(problem, kFirstFigureRow + 1, c + 1, rows - kFirstFigureRow, 1);
        }
        auto* actions = new QHBoxLayout;
        // Apply appears only when the column can be applied; Remove is always there, so each
        // column adds one or two stops to the tab chain.
        if (column.canApply) {
            QPushButton* apply =
                addButton("Apply", QString("compareApply_%1").arg(c), column.name, &CompareWindow::apply);
            actions->addWidget(apply);
            chain(apply);
        }
        QPushButton* remove =
            addButton("Remove", QString("compareRemove_%1").arg(c), column.name, &CompareWindow::remove);
        actions->addWidget(remove);
        actions->addStretch(1);
        chain(remove);
        grid->addLayout(actions, rows + 1, c + 1);
    }
    // The stretch goes to the column after the last allocation, which keeps the allocation columns
    // packed at the left.
    grid->setColumnStretch(static_cast<int>(table.columns.size()) + 1, 1);
    chain(close_);
    layout_->insertWidget(1, table_);
    note_->setText(qt(table.note));
}

// Without an Alt letter: four columns would share it. The name read out
// says which allocation the button is for.
QPushButton* CompareWindow::addButton(const QString& caption, const QString& name, const std::string& allocation,
                                      void (CompareWindow::*act)(const std::string&)) {
    // With autoDefault off, a focused Apply or Remove button does not become the dialog's default,
    // so Enter does not press it.
    auto* button = new QPushButton(caption, table_);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setAccessibleName(caption + " " + qt(allocation));
    button->setToolTip(button->accessibleName());
    // The lambda holds its own copy of the name and of the member to call, so it needs nothing
    // from the column after the build.
    connect(button, &QPushButton::clicked, this, [this, act, allocation] { (this->*act)(allocation); });
    return button;
}

void CompareWindow::drawGrowth(const GrowthPlot& plot) {
    QChart& chart = *growth_->chart();
    clearChart(chart);
    if (plot.lines.empty()) {
        chart.setTitle("No growth to draw: no kept allocation has figures.");
        return;
    }
    chart.setTitle("Growth of 10,000");
    auto* across = tickedAxis(plot.years, "Year (value at its end)");
    auto* up = tickedAxis(plot.values, "Value of 10,000 invested");
    chart.addAxis(across, Qt::AlignBottom);
    chart.addAxis(up, Qt::AlignLeft);
    addPlotLines(chart, plot.lines, across, up);
}

void CompareWindow::apply(const std::string& name) {
    // The list is read again rather than taken from shown_, since the name may be gone by now; if
    // it is, only a refresh follows.
    const auto kept = rememberedKeptAllocations(analyzer_.settings());
    const auto found =
        std::find_if(kept.begin(), kept.end(), [&](const KeptAllocation& one) { return one.name == name; });
    if (found == kept.end()) {
        refresh();
        return;
    }
    acting_ = true;
    // found points into the local kept list, which lives until apply returns.
    runCommand_(keptApplyStepName(name), [this, &found] { applyKeptAllocation(analyzer_, *found); });
    acting_ = false;
    refresh();
}

void CompareWindow::remove(const std::string& name) {
    acting_ = true;
    // acting_ also covers the question remove may ask: a refresh set off by activation while that
    // question is open returns at once.
    removeKeptAllocation(analyzer_.userInterface(), analyzer_.settings(), name);
    acting_ = false;
    refresh();
}

void CompareWindow::changeEvent(QEvent* event) {
    // Back from another window: a file may have been edited there.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        refresh();
    }
    QDialog::changeEvent(event);
}

void CompareWindow::showEvent(QShowEvent* event) {
    // Refreshes before the base shows the window, so it opens with the current table and chart.
    refresh();
    QDialog::showEvent(event);
}

void CompareWindow::reject() {
    saveWindowGeometry(*this, analyzer_.settings(), kCompareGeometryKey);
    QDialog::reject();
}

}  // namespace marivelt
