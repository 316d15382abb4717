#pragma once

#include "app/out_of_sample_check.hpp"
#include "app/pick_history.hpp"
#include "app/settings_store.hpp"

#include <QDialog>
#include <QPointer>

#include <optional>

class QChartView;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace marivelt {

// How a check walks: the training years, `offered` to start with, and
// whether they roll (the years just before each test year) or expand
// (every year before it).
class WalkChoicesDialog : public QDialog {
    Q_OBJECT

public:
    WalkChoicesDialog(int offered, QWidget* parent = nullptr);

    WalkChoices choices() const;

private:
    QSpinBox* training_;
    QRadioButton* rolling_;
};

// Asks through a WalkChoicesDialog; nothing when the user cancelled.
std::optional<WalkChoices> askWalkChoices(QWidget* parent, int offered);

// "Out of Sample": a check's sentence, the growth of 10,000 following its
// picks, an equal share of every fund and the picks' in-sample promise,
// and a row for each test year. It keeps its size and place.
class OutOfSampleWindow : public QDialog {
    Q_OBJECT

public:
    OutOfSampleWindow(SettingsStore& settings, QWidget* parent = nullptr);

    void showResult(const OutOfSampleResult& result);

    void reject() override;

private:
    void drawGrowth(const GrowthPlot& plot);

    SettingsStore& settings_;
    QLabel* sentence_;
    QChartView* growth_;
    QTableWidget* years_;
    QPushButton* close_;
};

// Shows the result in `window`, made first when there is none, and brings it forward.
void showOutOfSample(QPointer<OutOfSampleWindow>& window, const OutOfSampleResult& result, SettingsStore& settings,
                     QWidget* parent);

// Optimize -> "Check This Allocation Out of Sample...": refuses, saying
// why, unless six different funds are loaded; asks how to walk; runs the
// check of the six funds through `runCommand` with a progress dialog that
// cancels it; shows the result in `window`.
void checkSlotsOutOfSample(OutOfSampleCheck& check, const CommandRunner& runCommand,
                           QPointer<OutOfSampleWindow>& window, SettingsStore& settings, QWidget* parent);

}  // namespace marivelt
