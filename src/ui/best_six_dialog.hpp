#pragma once

#include "app/best_six_finder.hpp"
#include "app/best_six_fund_marks.hpp"
#include "app/out_of_sample_check.hpp"
#include "app/pick_history.hpp"

#include <QDialog>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace marivelt {

class OutOfSampleWindow;
class YearRangeBar;

// Optimize -> "Best Six of Many Funds...": the list, the allocation table,
// the objective and the limits, on tabs: the limits of the rows' figures,
// the bounds of each class's share and the funds of the list each kept,
// left out or left to the search; a progress bar with Cancel while the search
// runs; the best rows in a table, from which one goes into the main
// window. "Check Out of Sample" walks the search forward over the same
// choices, with the same progress bar and Cancel, and shows the result in
// a window of its own. Search, Apply and the check run as the main window's
// commands, through `runCommand`: one at a time with the main window's
// own, which then shows the new state.
class BestSixDialog : public QDialog {
    Q_OBJECT

public:
    // The inputs start as the last search left them, as kept in the analyzer's settings.
    BestSixDialog(Analyzer& analyzer, CommandRunner runCommand, QWidget* parent = nullptr);

    // Search, Cancel, Apply and Check Out of Sample, as their buttons do.
    void search();
    void cancel();
    void applySelectedRow();
    void checkOutOfSample();

    // Gives each result of a check to `keep` as well.
    void whenChecked(std::function<void(const OutOfSampleResult&)> keep) { whenChecked_ = std::move(keep); }

    BestSixChoices choices() const;
    const BestSixFinder& finder() const { return finder_; }

protected:
    // Escape or closing the window while a search runs cancels it first.
    void reject() override;

private:
    // A class's row of bounds: each a check box that turns it on and the percent it holds.
    struct ClassBounds {
        QCheckBox* atLeastOn = nullptr;
        QDoubleSpinBox* atLeast = nullptr;
        QCheckBox* atMostOn = nullptr;
        QDoubleSpinBox* atMost = nullptr;
    };

    QWidget* limitsPage();
    QWidget* classPage();
    QWidget* fundsPage();
    void orderTabStops();
    void connectChoices();
    // Sets the inputs to these choices (the list, table, objective and limits).
    void showChoices(const BestSixChoices& chosen);
    // Shows the funds of the list named, and why marks of funds it does not hold went.
    void showListFunds();
    void showFundMarks();
    void markSelectedFunds(FundMark mark);
    void browse();
    void showProgress(const BestSixProgress& progress, const std::string& text);
    void showResults();
    void showRows();
    void forgetStaleResult();
    void showRunning(bool running);
    // The progress emptied, the inputs locked and Cancel focused as a search or a check starts.
    void startRunning();
    bool busy() const { return finder_.running() || check_.running(); }

    BestSixFinder finder_;
    OutOfSampleCheck check_;
    std::function<void(const OutOfSampleResult&)> whenChecked_;
    QPointer<OutOfSampleWindow> outOfSample_;
    SettingsStore& settings_;
    CommandRunner runCommand_;
    QLineEdit* list_ = nullptr;
    QPushButton* browseButton_ = nullptr;
    QComboBox* range_ = nullptr;
    QComboBox* objective_ = nullptr;
    YearRangeBar* years_ = nullptr;
    std::optional<YearSpan> listYears_;    // every year the list's funds share
    std::optional<YearSpan> chosenYears_;  // those searched; nothing for all of them
    QCheckBox* maxDeviationOn_ = nullptr;
    QDoubleSpinBox* maxDeviation_ = nullptr;
    QCheckBox* minReturnOn_ = nullptr;
    QDoubleSpinBox* minReturn_ = nullptr;
    QCheckBox* maxWeightOn_ = nullptr;
    QSpinBox* maxWeight_ = nullptr;
    std::array<ClassBounds, kFundClasses> classBounds_{};
    BestSixFundMarks marks_;
    QTableWidget* funds_ = nullptr;
    QPushButton* keepButton_ = nullptr;
    QPushButton* leaveOutButton_ = nullptr;
    QPushButton* eitherButton_ = nullptr;
    QTabWidget* limitTabs_ = nullptr;
    QSpinBox* top_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QTableWidget* results_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* applyButton_ = nullptr;
    QPushButton* checkButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace marivelt
