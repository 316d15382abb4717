#pragma once

#include "app/analyzer.hpp"
#include "app/pick_history.hpp"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace marivelt {

// The ten-fund search's results: every subset of six, best first, with
// its return, deviation and the allocation the search found best for it;
// Apply puts the chosen one into the main window, through `runCommand` as
// the main window's own commands run.
class TenFundResultsDialog : public QDialog {
    Q_OBJECT

public:
    TenFundResultsDialog(Analyzer& analyzer, CommandRunner runCommand, QWidget* parent = nullptr);

    // Shows the last search's results, the best row chosen.
    void showResults();
    void applySelectedRow();

    void reject() override;

private:
    Analyzer& analyzer_;
    CommandRunner runCommand_;
    QLabel* summary_;
    QTableWidget* results_;
    QPushButton* applyButton_;
};

}  // namespace marivelt
