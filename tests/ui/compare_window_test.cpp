/*
 * Qt Test cases for the comparison dialog of kept allocations, driving the main window through a
 * scripted user interface. Session builds a workspace of six funds and lists them as the default
 * list. It then makes an Analyzer on that folder and a MainWindow over the analyzer. Tests pick
 * shares in the window's combo boxes, keep them under a name the script types, open the compare
 * dialog and read its widgets by object name. The compare dialog is only opened after every
 * allocation it should show has been kept.
 */
#include "app/analyzer.hpp"
#include "app/kept_allocations.hpp"
#include "app/scripted_user_interface.hpp"
#include "fund_workspace.hpp"
#include "ui/main_window.hpp"

#include "widget_lookup.hpp"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace marivelt;
using marivelt::testing::childNamed;
using marivelt::testing::FundWorkspace;

namespace {

// The main window on six funds of 8 to 13 years, "Alpha 08 s1 ALPHA.mfd"
// and so on, its questions answered by a script.
struct Session {
    FundWorkspace workspace;
    ScriptedUserInterface ui;
    std::unique_ptr<Analyzer> analyzer;
    std::unique_ptr<MainWindow> window;
    std::vector<std::string> names;

    // The funds and default list are written before the Analyzer is built on the workspace path.
    // start runs only once the window exists, and refresh follows it.
    Session() {
        const char* funds[] = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta"};
        for (int i = 0; i < 6; ++i) {
            // Fund i gets 8 + i years, so Alpha has 8 and Zeta 13. The returned file names are
            // kept in list order.
            names.push_back(workspace.fundOfYears(funds[i], "s1", 8 + i));
        }
        workspace.defaultList(names);
        analyzer = std::make_unique<Analyzer>(ui, workspace.path());
        window = std::make_unique<MainWindow>(*analyzer, QString());
        analyzer->start();
        window->refresh();
    }

    // The six shares, picked as the user picks them.
    void allocate(const std::array<int, 6>& percents) const {
        for (int k = 0; k < 6; ++k) {
            // Item k of a share selector reads 5k percent, so a percent maps to index percent / 5;
            // 50 picks index 10. Emitting activated takes the path of a user's pick, not a
            // programmatic index change.
            emit childNamed<QComboBox>(window.get(), QString("Combo2_%1").arg(k))->activated(percents[k] / 5);
        }
    }

    void keep(const std::string& name) {
        // The name is queued before the command runs, so the scripted interface answers the keep
        // command's name question with it.
        ui.typeNext(name);
        childNamed<QAction>(window.get(), "mnukeep")->trigger();
    }

    // The dialog is looked up by object name under the main window after the menu action opens it.
    QDialog* compare() const {
        childNamed<QAction>(window.get(), "mnucompare")->trigger();
        return childNamed<QDialog>(window.get(), "compareWindow");
    }

    QString text(const QString& name) const { return childNamed<QLineEdit>(window.get(), name)->text(); }
};

// Cells are named by row and kept-allocation column. Rows below kAverageRow hold one fund's share
// each; row 0 is Alpha and row 2 is Gamma.
QString cell(const QDialog* compare, int row, int column) {
    return childNamed<QLabel>(compare, QString("compareCell_%1_%2").arg(row).arg(column))->text();
}

// The first row with a figure: the average return.
constexpr int kAverageRow = 7;

}  // namespace

class CompareWindowTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheKeptAllocationsSideBySideAndAppliesOneAsAStepOfUndo() {
        Session session;
        session.allocate({50, 50, 0, 0, 0, 0});
        session.keep("Half and half");
        const QString halfAverage = session.text("Text12");
        session.allocate({25, 25, 50, 0, 0, 0});
        session.keep("Quarters");
        const QString quartersAverage = session.text("Text12");
        // The two averages must differ, or the per-column and undo checks below could pass with
        // the wrong allocation shown.
        QVERIFY(halfAverage != quartersAverage);

        QDialog* compare = session.compare();
        QVERIFY(compare->isVisible());
        QCOMPARE(childNamed<QLabel>(compare, "compareName_0")->text(), QString("Half and half"));
        QCOMPARE(childNamed<QLabel>(compare, "compareName_1")->text(), QString("Quarters"));
        QCOMPARE(cell(compare, 0, 0), QString("50% Alpha"));
        QCOMPARE(cell(compare, 2, 1), QString("50% Gamma"));
        // Both were kept over the same eight years: the main window's own figures.
        QCOMPARE(cell(compare, kAverageRow, 0), halfAverage);
        QCOMPARE(cell(compare, kAverageRow, 1), quartersAverage);
        // The growth chart holds one series per kept allocation.
        QCOMPARE(childNamed<QChartView>(compare, "compareGrowth")->chart()->series().size(), 2);

        // Applying column 0 restores the half-and-half shares, so Gamma's selector drops back from
        // 50% to 0%. Undo names that step and returns the window to Quarters.
        QTest::mouseClick(childNamed<QPushButton>(compare, "compareApply_0"), Qt::LeftButton);
        QCOMPARE(session.text("Text12"), halfAverage);
        QCOMPARE(childNamed<QComboBox>(session.window.get(), "Combo2_2")->currentText(), QString("0%"));
        auto* undo = childNamed<QAction>(session.window.get(), "mnuundo");
        QCOMPARE(undo->text(), QString("&Undo Apply kept allocation Half and half"));
        undo->trigger();
        QCOMPARE(session.text("Text12"), quartersAverage);
        QCOMPARE(childNamed<QComboBox>(session.window.get(), "Combo2_2")->currentText(), QString("50%"));
    }

    void aChangedFileShowsInWordsWithoutApplyAndRemoveForgets() {
        Session session;
        session.allocate({50, 50, 0, 0, 0, 0});
        session.keep("Candidate 1");
        // Beta is rewritten with nine returns of 1.00 after keeping, so the kept allocation's fund
        // file no longer matches. The dialog then shows a problem line in place of its figures and
        // its Apply button.
        session.workspace.fund("Beta", "s1", std::vector<std::string>(9, "1.00"));

        QDialog* compare = session.compare();
        QCOMPARE(childNamed<QLabel>(compare, "compareProblem_0")->text(),
                 QString("Beta 09 s1 BETAX.mfd changed since this was kept."));
        QVERIFY(!compare->findChild<QPushButton*>("compareApply_0"));
        QVERIFY(!compare->findChild<QLabel*>(QString("compareCell_%1_0").arg(kAverageRow)));

        // The Yes answer is queued before the click, so the removal's confirmation is accepted.
        session.ui.answerNext(MessageAnswer::Yes);
        QTest::mouseClick(childNamed<QPushButton>(compare, "compareRemove_0"), Qt::LeftButton);
        QCOMPARE(session.ui.messageTexts().back(), std::string("Remove the kept allocation \"Candidate 1\"?"));
        // QTRY_VERIFY waits through the event loop until the removed column's widgets are gone.
        QTRY_VERIFY(!compare->findChild<QLabel*>("compareName_0"));
        // Removal also empties the kept allocations remembered in the analyzer's settings.
        QVERIFY(rememberedKeptAllocations(session.analyzer->settings()).empty());
        QCOMPARE(childNamed<QLabel>(compare, "compareNote")->text(),
                 QString("No allocation is kept.  Keep the main window's allocation with Optimize > Keep for "
                         "Comparison."));
    }
};

QTEST_MAIN(CompareWindowTest)
#include "compare_window_test.moc"
