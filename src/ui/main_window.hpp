#pragma once

#include "app/analyzer.hpp"
#include "app/command_gate.hpp"
#include "app/out_of_sample_check.hpp"
#include "app/pick_history.hpp"
#include "ui/page_printer.hpp"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QTextEdit;
class QUndoStack;

namespace marivelt {

class AboutWindow;
class BestSixDialog;
class TenFundResultsDialog;
class ChartsWindow;
class CompareWindow;
class YearRangeBar;
class FundFileWindow;
class HelpWindow;
class MainCanvas;
class OutOfSampleWindow;
class ReportWindow;

// The main window, "  Mutual Fund Portfolio Analyzer". It draws the
// analyzer's state and forwards every pick and menu command to it; it
// computes nothing itself. Widgets carry the names of the controls they
// stand for ("Combo1_0", "Text12", "Label8_4", "RTB", ...).
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // `helpCollection` is the help collection file the Help menu opens.
    MainWindow(Analyzer& analyzer, QString helpCollection, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The size the window opens at the first time: every control where it
    // was laid out, 794 by 565 pixels with the menu bar.
    QSize defaultSize() const;

    // Shows the state as it stands.
    void refresh();

    // Opens the windows of the other menus (each at most once).
    void showAbout();
    void showFundFileEditor();
    void showHelpContents();
    void showHelpIndex();

    // The text box where the ten-fund search shows its progress.
    void showProgress(const QString& text, bool visible);

    // The viewer's text in a window of its own, which then follows the
    // viewer. A double-click on the viewer and its context menu open it.
    void showReportWindow();

    // File menu: the report shown and the window's figures, out as CSV,
    // printed or as PDF, and returns imported into a new fund data file.
    void exportResults();
    void exportFigures();
    void print();
    void exportPdf();
    void importReturns();
    // The window's figures, then the report shown on pages of its own,
    // under the header of the funds, their weights and today's date.
    PrintJob printJob() const;

    // The Charts window, beside this one; it follows every pick.
    void showCharts();
    // Optimize menu: the allocations kept for comparison, side by side.
    void showCompare();
    // Optimize menu: the best six of a list of many funds.
    void showBestSix();
    void searchTenFunds();  // the ten-fund search, then its results table

    ChartsWindow* chartsWindow() const;
    HelpWindow* helpWindow() const;
    ReportWindow* reportWindow() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls(MainCanvas* canvas);
    void buildMenus();
    void buildEditMenu();
    void showUndoState();
    // Goes one step back or forth in the history, as a command of its own.
    void moveInHistory(void (PickHistory::*move)());
    void addOutputCommands(QMenu* file);
    std::vector<std::string> pageHeader(int width) const;
    QAction* addCommand(QMenu* menu, const QString& caption, const QString& name, std::function<void()> command);
    void bringForward(QWidget* window);
    HelpWindow* openHelp();
    void reloadDefaultList();

    // Runs a command of the analyzer through the gate, then shows its
    // effects and does what waited for its end. When it changed the picks
    // it is a step of Undo called `step`. Returns whether it ran; a
    // command that failed has run, and its effects were undone.
    bool runCommand(const std::string& step, const std::function<void()>& command, QWidget* origin = nullptr);
    // runCommand for the dialogs that change the main window's state.
    CommandRunner commandRunner();
    // Edit menu: the picks before the newest step, or after the next step undone.
    void undo();
    void redo();
    // Fund data files were written: the funds loaded from them are read again.
    void reloadChangedFunds();
    // Tells the user, at the control used, that a command is running.
    void showRefusal(QWidget* origin);

    // What the user typed into allocation selector i, when it changed, goes to the analyzer.
    void takeTypedAllocation(int selector);

    void refreshSelectors();
    void refreshColumns();
    void refreshFigures();
    void refreshYearNotice();
    void refreshViewer();
    void showViewerMenu(const QPoint& place);

    Analyzer& analyzer_;
    QString helpCollection_;
    CommandGate gate_;
    PickHistory history_;
    QUndoStack* undoStack_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    // The last out-of-sample check, of this window's slots or of the Best Six window's choices.
    OutOfSampleCheck outOfSample_{analyzer_};

    std::array<QComboBox*, 6> fundSelectors_{};
    std::array<QComboBox*, 6> allocationSelectors_{};
    std::array<QTextEdit*, 6> returnColumns_{};
    QTextEdit* yearColumn_ = nullptr;
    QTextEdit* compositeColumn_ = nullptr;
    QLineEdit* allocationTotalBox_ = nullptr;
    QLineEdit* averageReturnBox_ = nullptr;
    QLineEdit* deviationBox_ = nullptr;
    QLineEdit* allocationSpreadBox_ = nullptr;
    QLineEdit* progressBox_ = nullptr;
    QLabel* yearNotice_ = nullptr;
    YearRangeBar* yearRange_ = nullptr;
    QTextEdit* reportViewer_ = nullptr;
    std::array<QLabel*, kStyleCellCount> styleCells_{};
    std::string shownReport_;
    ViewerFormat shownFormat_{};

    QPointer<AboutWindow> about_;
    QPointer<HelpWindow> help_;
    QPointer<ReportWindow> report_;
    QPointer<ChartsWindow> charts_;
    QPointer<CompareWindow> compare_;
    QPointer<BestSixDialog> bestSix_;
    QPointer<OutOfSampleWindow> outOfSampleWindow_;
    QPointer<TenFundResultsDialog> tenFundResults_;
    QPointer<FundFileWindow> fundFile_;
    QPointer<QWidget> fundSetup_;
    QPointer<QWidget> fundDefault_;
};

}  // namespace marivelt
