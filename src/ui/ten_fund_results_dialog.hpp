#pragma once

#include "app/analyzer.hpp"
#include "app/pick_history.hpp"

#include <QDialog>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace marivelt {

class YearRangeBar;

// The ten-fund search's results: every subset of six, best first, with
// its return, deviation and the allocation the search found best for it;
// Apply puts the chosen one into the main window, through `runCommand` as
// the main window's own commands run. The years searched can be chosen
// and searched again.
class TenFundResultsDialog : public QDialog {
    Q_OBJECT

public:
    TenFundResultsDialog(Analyzer& analyzer, CommandRunner runCommand, QWidget* parent = nullptr);

    // Shows the last search's results, the best row chosen.
    void showResults();
    void applySelectedRow();

    void reject() override;

private:
    void searchChosenYears();

    Analyzer& analyzer_;
    CommandRunner runCommand_;
    QLabel* summary_;
    YearRangeBar* years_;
    QPushButton* searchAgain_;
    std::optional<YearSpan> chosenYears_;  // picked in the bar, to search next
    QTableWidget* results_;
    QPushButton* applyButton_;
};

}  // namespace marivelt
