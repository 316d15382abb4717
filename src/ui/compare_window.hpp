#pragma once

#include "app/analyzer.hpp"
#include "app/compare_figures.hpp"
#include "app/pick_history.hpp"

#include <QDialog>

#include <optional>
#include <string>

class QChartView;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace marivelt {

struct GrowthPlot;

// "Compare Kept Allocations": the allocations kept for comparison side by
// side, a column each, with their figures over the years all of them share
// (compareTable) and their growth of 10,000 in one chart. A column's Apply
// puts its allocation into the main window through `runCommand`, as the
// main window's own commands run; Remove forgets it after asking. The
// kept allocations and their files are read again when the window opens,
// each time it becomes active and on refresh.
class CompareWindow : public QDialog {
    Q_OBJECT

public:
    CompareWindow(Analyzer& analyzer, CommandRunner runCommand, QWidget* parent = nullptr);

    // Shows the kept allocations as they and their files stand now.
    void refresh();

    void reject() override;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void showTable(const CompareTable& table);
    QPushButton* addButton(const QString& caption, const QString& name, const std::string& allocation,
                           void (CompareWindow::*act)(const std::string&));
    void drawGrowth(const GrowthPlot& plot);
    void apply(const std::string& name);
    void remove(const std::string& name);

    Analyzer& analyzer_;
    CommandRunner runCommand_;
    QLabel* note_;
    QVBoxLayout* layout_;
    QWidget* table_ = nullptr;  // made anew whenever what it shows changes
    QChartView* growth_;
    QPushButton* close_;
    std::optional<CompareTable> shown_;
    // While a column's button acts, its table stays: a refresh then would
    // delete the button under the click.
    bool acting_ = false;
};

}  // namespace marivelt
