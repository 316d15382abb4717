/*
 * Drives the best-six dialog through the real main window and Qt port, as a user would: each test
 * builds a Session, opens the dialog from the window's menu, fills controls found by object name,
 * clicks Search and reads the results table, status line and main window. Searches run on a worker
 * thread while the dialog keeps handling events, so a click on Search returns only once the search
 * has ended, and slots connected to the progress bar act during it. Blocking message boxes are
 * answered by a polling MessageCatcher.
 */
#include "app/analyzer.hpp"
#include "app/remembered_choices.hpp"
#include "fund_workspace.hpp"
#include "sample_funds.hpp"
#include "widget_lookup.hpp"
#include "ui/best_six_dialog.hpp"
#include "ui/main_window.hpp"
#include "ui/qt_user_interface.hpp"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QSpinBox>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace marivelt;
using marivelt::testing::childNamed;
using marivelt::testing::FundWorkspace;

namespace {

// The main window on the real port, whose tasks run on a worker thread
// while the window stays responsive; its default list holds seven funds
// whose returns are 1% to 7% every year.
struct Session {
    // Declared first, the workspace is destroyed last, after everything that uses its folder.
    FundWorkspace workspace;
    QtUserInterface ui;
    // Made in the constructor body after the funds are written; destroyed in reverse order, the
    // window goes first, then the analyzer, then the port.
    std::unique_ptr<Analyzer> analyzer;
    std::unique_ptr<MainWindow> window;
    // File names of the seven steady funds, 1% to 7%, in list order.
    std::vector<std::string> steady;

    Session() {
        // The shipped tables, funds and default list are all written before the analyzer is made
        // and started on the folder.
        workspace.copyShippedTables();
        steady = steadyFunds(workspace, 7);
        workspace.defaultList(steady);
        analyzer = std::make_unique<Analyzer>(ui, workspace.path());
        window = std::make_unique<MainWindow>(*analyzer, QString());
        ui.setWindow(window.get());
        // The redraw hook captures this, so a Session must stay where it was built.
        ui.setRedraw([this] { window->refresh(); });
        analyzer->start();
        window->refresh();
        window->show();
    }

    BestSixDialog* openDialog() const {
        // trigger runs the menu command at once; the dialog is then looked up by object name among
        // the window's children.
        childNamed<QAction>(window.get(), "mnubest")->trigger();
        auto* dialog = childNamed<BestSixDialog>(window.get(), "BestSixDialog");
        if (!dialog || !dialog->isVisible()) {
            // qFatal ends the whole test program, not only this test.
            qFatal("the dialog did not open");
        }
        return dialog;
    }

    template <typename Widget>
    static Widget* part(const QWidget* dialog, const char* name) {
        // Static, so helpers outside a Session can look up controls by object name.
        return testing::childNamed<Widget>(dialog, name);
    }
};

// Chooses these rows of the Funds table and clicks the button that marks them.
void markFunds(QWidget* dialog, const QList<int>& rows, const char* button) {
    auto* funds = Session::part<QTableWidget>(dialog, "BestSixFunds");
    // The selection is cleared first so only the given rows are marked.
    funds->clearSelection();
    for (const int row : rows) {
        // Selecting column 0 with the Rows flag takes the whole row.
        funds->selectionModel()->select(funds->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QTest::mouseClick(Session::part<QPushButton>(dialog, button), Qt::LeftButton);
}

QStringList markColumn(const QWidget* dialog) {
    auto* funds = Session::part<QTableWidget>(dialog, "BestSixFunds");
    QStringList marks;
    for (int row = 0; row < funds->rowCount(); ++row) {
        // Column 1 holds each fund's mark, such as "May be chosen" or "Always kept".
        marks << funds->item(row, 1)->text();
    }
    return marks;
}

// Answers each message box with OK, keeping its text.
class MessageCatcher {
public:
    MessageCatcher() {
        // A message box runs its own event loop, so the test's code waits inside the click; this
        // timer fires within that loop and answers the box.
        timer_.callOnTimeout([this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The "caught" property keeps a box still open after its queued accept from being
            // counted twice.
            if (box && box->isVisible() && !box->property("caught").toBool()) {
                box->setProperty("caught", true);
                texts_ << box->text();
                // Accept is queued so the box closes from its own loop after this callback
                // returns.
                QMetaObject::invokeMethod(box, &QDialog::accept, Qt::QueuedConnection);
            }
        });
        // Polls every 5 ms; the catcher must exist before the action that opens a box.
        timer_.start(5);
    }
    const QStringList& texts() const { return texts_; }

private:
    QTimer timer_;
    QStringList texts_;
};

class BestSixDialogTest : public QObject {
    Q_OBJECT

private slots:
    // The best row of the 10%-50% table leaves out the 1% fund and puts 50%
    // in the 7% fund: 0.5 x 7 + 0.1 x (2 + 3 + 4 + 5 + 6) = 5.5%; steady
    // returns have no deviation, so no ratio.
    void searchShowsTheRowsAndTheReportAndAppliesTheChosenRow() {
        Session session;
        auto* dialog = session.openDialog();
        const auto list = session.workspace.list("steady.lst", session.steady);
        Session::part<QLineEdit>(dialog, "BestSixList")->setText(QString::fromStdString(list.string()));
        // Index 1 is the 10%-50% table, "Each fund 10% to 50%".
        Session::part<QComboBox>(dialog, "BestSixRange")->setCurrentIndex(1);
        QTest::mouseClick(Session::part<QPushButton>(dialog, "BestSixSearch"), Qt::LeftButton);

        auto* results = Session::part<QTableWidget>(dialog, "BestSixResults");
        QCOMPARE(results->rowCount(), 20);
        QStringList best;
        for (int column = 0; column < results->columnCount(); ++column) {
            best << results->item(0, column)->text();
        }
        // Columns: rank, return, deviation, ratio (a dash without deviation), then six "weight
        // name" cells; Steady B to G hold the 2% to 7% funds.
        QCOMPARE(best, (QStringList{"1", "5.50", "0.00", "\u2014", "10%  Steady B", "10%  Steady C", "10%  Steady D",
                                    "10%  Steady E", "10%  Steady F", "50%  Steady G"}));
        // Each fund cell's tooltip is the fund's file name.
        QCOMPARE(results->item(0, 4)->toolTip(), QString::fromStdString(session.steady[1]));
        // Six of seven funds can be chosen in seven ways.
        QCOMPARE(Session::part<QLabel>(dialog, "BestSixStatus")->text(),
                 QString("7 subsets of six of 7 funds over 3 years (2002\u20132004) searched. "
                         "Only 3 years: too few to judge a fund by."));
        const QString report = childNamed<QTextEdit>(session.window.get(), "RTB")->toPlainText();
        // The main window's report begins with the best row's first fund.
        QVERIFY(report.startsWith(QString::fromStdString(session.steady[1]) + "\n"));

        results->selectRow(0);
        QTest::mouseClick(Session::part<QPushButton>(dialog, "BestSixApply"), Qt::LeftButton);
        // The window's first fund box shows the file name in lower case without ".mfd"; the sixth
        // weight and the return follow the applied row.
        QCOMPARE(childNamed<QComboBox>(session.window.get(), "Combo1_0")->currentText(), QString("steady b 03 s1 stead"));
        QCOMPARE(childNamed<QComboBox>(session.window.get(), "Combo2_5")->currentText(), QString("50%"));
        QCOMPARE(childNamed<QLineEdit>(session.window.get(), "Text12")->text(), QString("5.5%"));
    }

    // A search's list, table, objective and limits, and the dialog's size,
    // are what the next dialog opens with (the next run, through the same settings).
    void theLastSearchsChoicesAndSizeComeBack() {
        Session session;
        auto* dialog = session.openDialog();
        const auto list = session.workspace.list("steady.lst", session.steady);
        Session::part<QLineEdit>(dialog, "BestSixList")->setText(QString::fromStdString(list.string()));
        Session::part<QComboBox>(dialog, "BestSixRange")->setCurrentIndex(1);
        Session::part<QComboBox>(dialog, "BestSixObjective")->setCurrentIndex(1);
        Session::part<QCheckBox>(dialog, "BestSixMaxDeviationOn")->setChecked(true);
        Session::part<QDoubleSpinBox>(dialog, "BestSixMaxDeviation")->setValue(12.5);
        Session::part<QCheckBox>(dialog, "BestSixMaxWeightOn")->setChecked(true);
        Session::part<QSpinBox>(dialog, "BestSixMaxWeight")->setValue(45);
        Session::part<QCheckBox>(dialog, "BestSixMoneyAtMostOn")->setChecked(true);
        Session::part<QDoubleSpinBox>(dialog, "BestSixMoneyAtMost")->setValue(35);
        // Row 1, Steady B, is marked kept.
        markFunds(dialog, {1}, "BestSixKeep");
        QTest::mouseClick(Session::part<QPushButton>(dialog, "BestSixSearch"), Qt::LeftButton);
        // QTRY_COMPARE waits for the window system to apply the new size.
        dialog->resize(760, 660);  // from the 1000 x 640 it opens at the first time
        QTRY_COMPARE(dialog->size(), QSize(760, 660));
        QTest::mouseClick(Session::part<QPushButton>(dialog, "BestSixClose"), Qt::LeftButton);

        // A second dialog made straight on the same analyzer, with a runner that runs each command
        // at once and reports success, opens with the remembered choices.
        BestSixDialog next(*session.analyzer, [](const std::string&, const std::function<void()>& command) {
            command();
            return true;
        });
        QCOMPARE(Session::part<QLineEdit>(&next, "BestSixList")->text(), QString::fromStdString(list.string()));
        QCOMPARE(Session::part<QComboBox>(&next, "BestSixRange")->currentText(), QString("Each fund 10% to 50%"));
        QCOMPARE(Session::part<QComboBox>(&next, "BestSixObjective")->currentText(),
                 QString("Lowest standard deviation"));
        QVERIFY(Session::part<QCheckBox>(&next, "BestSixMaxDeviationOn")->isChecked());
        QCOMPARE(Session::part<QDoubleSpinBox>(&next, "BestSixMaxDeviation")->value(), 12.5);
        // Limits never turned on come back off.
        QVERIFY(!Session::part<QCheckBox>(&next, "BestSixMinReturnOn")->isChecked());
        QVERIFY(Session::part<QCheckBox>(&next, "BestSixMaxWeightOn")->isChecked());
        QCOMPARE(Session::part<QSpinBox>(&next, "BestSixMaxWeight")->value(), 45);
        QVERIFY(Session::part<QCheckBox>(&next, "BestSixMoneyAtMostOn")->isChecked());
        QCOMPARE(Session::part<QDoubleSpinBox>(&next, "BestSixMoneyAtMost")->value(), 35.0);
        QVERIFY(!Session::part<QCheckBox>(&next, "BestSixMoneyAtLeastOn")->isChecked());
        // Only row 1 keeps its kept mark.
        QCOMPARE(markColumn(&next), (QStringList{"May be chosen", "Always kept", "May be chosen", "May be chosen",
                                                 "May be chosen", "May be chosen", "May be chosen"}));
        QCOMPARE(next.size(), QSize(760, 660));
    }

    // At the dialog's size as it opens, six funds of long names fit across
    // the table: the names are cut short rather than scrolled to.
    void theTableFitsTheDialogsWidth() {
        Session session;
        std::vector<std::string> long_;
        for (const char* name : {"International Small Company Value", "Emerging Markets Local Currency Bond",
                                 "Intermediate Term Treasury Index", "Global Real Estate Securities Income",
                                 "Inflation Protected Securities", "Large Capitalization Growth Opportunities"}) {
            // Five years each; the long names crowd the columns.
            long_.push_back(session.workspace.fundOfYears(name, "s1", 5));
        }
        auto* dialog = session.openDialog();
        // Waits until the dialog is on screen, so widths are real before they are measured.
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const auto list = session.workspace.list("long.lst", long_);
        Session::part<QLineEdit>(dialog, "BestSixList")->setText(QString::fromStdString(list.string()));
        // Searches on the default 5%-75% table.
        QTest::mouseClick(Session::part<QPushButton>(dialog, "BestSixSearch"), Qt::LeftButton);
        auto* results = Session::part<QTableWidget>(dialog, "BestSixResults");
        QCOMPARE(results->rowCount(), 20);
        // Column widths may settle only after further events, hence the retry.
        QTRY_VERIFY(results->horizontalHeader()->length() <= results->viewport()->width());
        QCOMPARE(results->horizontalScrollBar()->maximum(), 0);
        // Each name keeps room for more than its weight.
        const QFontMetrics metrics(results->font());
        for (int column = 4; column < results->columnCount(); ++column) {
            // "75%" is the widest weight on the default table; each column must hold it and part
            // of a name.
            QVERIFY(results->columnWidth(column) > metrics.horizontalAdvance("75%  International"));
        }
    }

    // A new list, table, objective or limit makes the shown rows stale: they
    // go, with Apply, until the next search.
    void changedChoicesClearTheRows_data() {
        QTest::addColumn<QString>("changed");
        // One row for each control whose change must clear the rows.
        for (const char* name : {"BestSixList", "BestSixRange", "BestSixObjective", "BestSixMaxDeviationOn",
                                 "BestSixMinReturnOn", "BestSixMaxWeightOn", "BestSixMaxWeight", "BestSixBondAtLeastOn",
                                 "BestSixUnknownAtMostOn", "BestSixKeep", "BestSixLeaveOut"}) {
            QTest::newRow(name) << QString(name);
        }
    }

    void changedChoicesClearTheRows() {
        QFETCH(QString, changed);
        Session session;
        auto* dialog = session.openDialog();
        const auto list = session.workspace.list("steady.lst", session.steady);
        Session::part<QLineEdit>(dialog, "BestSixList")->setText(QString::fromStdString(list.string()));
        // For the MaxWeight row its limit is turned on before the search, so stepping the value
        // later changes a limit in force.
        Session::part<QCheckBox>(dialog, "BestSixMaxWeightOn")->setChecked(changed == "BestSixMaxWeight");
        auto* search = Session::part<QPushButton>(dialog, "BestSixSearch");
        auto* apply = Session::part<QPushButton>(dialog, "BestSixApply");
        auto* results = Session::part<QTableWidget>(dialog, "BestSixResults");
        QTest::mouseClick(search, Qt::LeftButton);
        QVERIFY(results->rowCount() > 0);
        QVERIFY(apply->isEnabled());

        // The control is changed by its type: a space added to the text, a box moved to index 1, a
        // check box toggled, Keep or Leave out applied to row 0, else a spin box stepped up.
        QWidget* input = Session::part<QWidget>(dialog, qPrintable(changed));
        if (auto* text = qobject_cast<QLineEdit*>(input)) {
            text->setText(text->text() + " ");
        } else if (auto* box = qobject_cast<QComboBox*>(input)) {
            box->setCurrentIndex(1);
        } else if (auto* on = qobject_cast<QCheckBox*>(input)) {
            on->toggle();
        } else if (auto* mark = qobject_cast<QPushButton*>(input)) {
            markFunds(dialog, {0}, qPrintable(mark->objectName()));
        } else {
            qobject_cast<QSpinBox*>(input)->stepUp();
        }
        QCOMPARE(results->rowCount(), 0);
        QVERIFY(!apply->isEnabled());
        QCOMPARE(Session::part<QLabel>(dialog, "BestSixStatus")->text(),
                 QString("The choices have changed.  Search again to see their best rows."));
        // Apply is pressed with no rows shown; the window's sixth weight must stay as it was.
        auto* sixthWeight = childNamed<QComboBox>(session.window.get(), "Combo2_5");
        const QString weightBefore = sixthWeight->currentText();
        QTest::mouseClick(apply, Qt::LeftButton);  // does nothing
        QCOMPARE(sixthWeight->currentText(), weightBefore);
    }

    // Keeping the money market fund and holding domestic stock to 30% at
    // most: every row found holds the kept fund and at most 30% in the
    // three domestic funds. Without them the best row (7% fund at 50%, as
    // above) breaks both.
    void classLimitsAndAKeptFundHoldInEveryRow() {
        Session session;
        // The first three, coded s1 and s2, are the domestic funds; Cash, coded mm, is the money
        // market fund.
        const std::pair<const char*, const char*> funds[] = {{"Dom A", "s1"}, {"Dom B", "s1"},  {"Dom C", "s2"},
                                                             {"Intl", "i1"},  {"Bond A", "b1"}, {"Bond B", "b2"},
                                                             {"Cash", "mm"}};
        std::vector<std::string> names;
        for (int k = 0; k < 7; ++k) {
            // Returns fall from 7% for Dom A to 1% for Cash.
            const std::string percent = std::to_string(7 - k) + ".00";
            names.push_back(session.workspace.fund(funds[k].first, funds[k].second, {percent, percent, percent}));
        }
        const QStringList domestic{QString::fromStdString(names[0]), QString::fromStdString(names[1]),
                                   QString::fromStdString(names[2])};
        const QString cash = QString::fromStdString(names[6]);
        auto* dialog = session.openDialog();
        const auto list = session.workspace.list("classes.lst", names);
        Session::part<QLineEdit>(dialog, "BestSixList")->setText(QString::fromStdString(list.string()));
        Session::part<QComboBox>(dialog, "BestSixRange")->setCurrentIndex(1);
        Session::part<QCheckBox>(dialog, "BestSixDomesticAtMostOn")->setChecked(true);
        Session::part<QDoubleSpinBox>(dialog, "BestSixDomesticAtMost")->setValue(30);
        auto* fundsTable = Session::part<QTableWidget>(dialog, "BestSixFunds");
        QCOMPARE(fundsTable->rowCount(), 7);
        // The table shows the short name, with the file name as its tooltip.
        QCOMPARE(fundsTable->item(6, 0)->text(), QString("Cash"));
        QCOMPARE(fundsTable->item(6, 0)->toolTip(), cash);
        markFunds(dialog, {6}, "BestSixKeep");
        QCOMPARE(markColumn(dialog).last(), QString("Always kept"));
        QTest::mouseClick(Session::part<QPushButton>(dialog, "BestSixSearch"), Qt::LeftButton);

        auto* results = Session::part<QTableWidget>(dialog, "BestSixResults");
        QVERIFY(results->rowCount() > 0);
        for (int row = 0; row < results->rowCount(); ++row) {
            bool holdsCash = false;
            int domesticPercent = 0;
            for (int column = 4; column < results->columnCount(); ++column) {
                const QTableWidgetItem* fund = results->item(row, column);
                holdsCash = holdsCash || fund->toolTip() == cash;
                if (domestic.contains(fund->toolTip())) {
                    // section keeps the text before the first "%": "10%  Dom A" gives 10.
                    domesticPercent += fund->text().section('%', 0, 0).toInt();  // "10%  Dom A"
                }
            }
            // The failing row's number is reported.
            QVERIFY2(holdsCash, qPrintable(QString::number(row)));
            QVERIFY2(domesticPercent <= 30, qPrintable(QString::number(row)));
        }
    }

    // Choices that contradict each other are refused before a search, with
    // the message in a box and in the status line; the rows shown stay.
    void contradictionsAreRefusedInTheStatusLine_data() {
        QTest::addColumn<QString>("expected");
        QTest::newRow("seven kept") << "7 funds are kept, but a portfolio holds six.";
        QTest::newRow("least above largest")
            << "The class limits contradict each other: the least share of bond, 30%, is above its largest share, "
               "20%.";
        QTest::newRow("least shares above 100%")
            << "The class limits contradict each other: the least shares of the classes add up to 110%, more than "
               "100%.";
        // The steady funds are domestic; the 5%-75% table gives every fund of a row 5% or more.
        QTest::newRow("kept fund of a class limited to 0")
            << "The kept fund \"Steady A 03 s1 STEAD.mfd\" of the class domestic takes at least 5% of every row, but "
               "the largest share of domestic is 0%.";
        QTest::newRow("least share of a class the list lacks")
            << "The least share of bond is 10%, but the list holds no fund of the class bond.";
    }

    void contradictionsAreRefusedInTheStatusLine() {
        QFETCH(QString, expected);
        Session session;
        auto* dialog = session.openDialog();
        const auto list = session.workspace.list("steady.lst", session.steady);
        Session::part<QLineEdit>(dialog, "BestSixList")->setText(QString::fromStdString(list.string()));
        // Turns on the check box "<name>On" and sets the spin box "<name>" to the percent.
        const auto bound = [dialog](const char* name, double percent) {
            Session::part<QCheckBox>(dialog, qPrintable(QString(name) + "On"))->setChecked(true);
            Session::part<QDoubleSpinBox>(dialog, name)->setValue(percent);
        };
        // Each data tag sets up its own contradiction; the last, "least shares above 100%", asks
        // 60% domestic and 50% international, 110% in all.
        const QString row = QTest::currentDataTag();
        if (row == "seven kept") {
            markFunds(dialog, {0, 1, 2, 3, 4, 5, 6}, "BestSixKeep");
        } else if (row == "least above largest") {
            bound("BestSixBondAtLeast", 30);
            bound("BestSixBondAtMost", 20);
        } else if (row == "kept fund of a class limited to 0") {
            markFunds(dialog, {0}, "BestSixKeep");
            bound("BestSixDomesticAtMost", 0);
        } else if (row == "least share of a class the list lacks") {
            bound("BestSixBondAtLeast", 10);
        } else {
            bound("BestSixDomesticAtLeast", 60);
            bound("BestSixInternationalAtLeast", 50);
        }
        // The catcher is made before the click, since the box opens and blocks inside it.
        MessageCatcher messages;
        QTest::mouseClick(Session::part<QPushButton>(dialog, "BestSixSearch"), Qt::LeftButton);
        // Exactly one box, with the expected text.
        QCOMPARE(messages.texts(), QStringList{expected});
        QCOMPARE(Session::part<QLabel>(dialog, "BestSixStatus")->text(), expected);
        QCOMPARE(Session::part<QTableWidget>(dialog, "BestSixResults")->rowCount(), 0);
        // Search stays usable after a refusal.
        QVERIFY(Session::part<QPushButton>(dialog, "BestSixSearch")->isEnabled());
    }

    // A fund kept for another list is no longer kept once the list shown
    // does not hold it; the status line says so.
    void aKeptFundNotInTheListIsDroppedWithANote() {
        Session session;
        const auto list = session.workspace.list("steady.lst", session.steady);
        // Choices stored in the analyzer's settings before the dialog opens: the list, and two
        // kept funds of which only steady[2] is in it.
        BestSixChoices remembered;
        remembered.listFile = list;
        remembered.keptFunds = {"Gone 10 s1 GONEX.mfd", session.steady[2]};
        rememberBestSixChoices(session.analyzer->settings(), remembered);
        auto* dialog = session.openDialog();
        QCOMPARE(Session::part<QLabel>(dialog, "BestSixStatus")->text(),
                 QString("Not in this list, so no longer kept or left out: \"Gone 10 s1 GONEX.mfd\"."));
        // Row 2 is still kept, and the absent fund has left the choices.
        QCOMPARE(markColumn(dialog)[2], QString("Always kept"));
        QCOMPARE(dialog->choices().keptFunds, std::vector<std::string>{session.steady[2]});
    }

    // As it first opens, the dialog fits a 1024 x 768 screen with room for
    // a title bar and a panel, and it may be made smaller still.
    void theDialogFitsASmallScreen() {
        Session session;
        auto* dialog = session.openDialog();
        QVERIFY(dialog->width() <= 1024);
        // 700 of 768 pixels leaves 68 for a title bar and a panel.
        QVERIFY(dialog->height() <= 700);
        // A minimum size hint below the opened height lets the dialog shrink.
        QVERIFY(dialog->minimumSizeHint().height() < dialog->height());
    }

    // A label's Alt letter moves the focus only through its buddy; without
    // one the label shows the "&" itself.
    void everyAltLetterOfALabelReachesItsBox() {
        Session session;
        for (const QLabel* label : session.openDialog()->findChildren<QLabel*>()) {
            // A "&" marks an Alt letter, which needs a buddy to move the focus to.
            if (label->text().contains('&')) {
                QVERIFY2(label->buddy(), qPrintable(label->text()));
            }
        }
    }

    // Thirty funds of twenty years on the 5%-75% table: 593,775 subsets, far
    // more than pass before the first progress report, 100 ms in, cancels.
    void cancelStopsTheSearchSoonAndChangesNothing_data() {
        // Cancels by the button or by Escape at whichever widget has the focus.
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Escape key") << true;
    }

    void cancelStopsTheSearchSoonAndChangesNothing() {
        QFETCH(bool, byEscape);
        Session session;
        // Thirty funds taken six at a time make 593,775 subsets.
        const auto many = variedFunds(session.workspace, 30, 20);
        auto* dialog = session.openDialog();
        const auto list = session.workspace.list("many.lst", many);
        Session::part<QLineEdit>(dialog, "BestSixList")->setText(QString::fromStdString(list.string()));
        // Index 1 is lowest standard deviation, the slower objective.
        Session::part<QComboBox>(dialog, "BestSixObjective")->setCurrentIndex(1);
        const QString reportBefore = childNamed<QTextEdit>(session.window.get(), "RTB")->toPlainText();

        auto* progress = Session::part<QProgressBar>(dialog, "BestSixProgress");
        auto* cancel = Session::part<QPushButton>(dialog, "BestSixCancel");
        bool sawProgress = false;
        bool searchWasOff = false;
        QElapsedTimer sinceCancel;
        // Acts on the first progress report only; sinceCancel stays valid from then on.
        connect(progress, &QProgressBar::valueChanged, this, [&] {
            if (sinceCancel.isValid()) {
                return;
            }
            // The bar's maximum is the number of subsets.
            sawProgress = progress->maximum() == 593775 && progress->value() > 0;
            // Search must be off while a search runs.
            searchWasOff = !Session::part<QPushButton>(dialog, "BestSixSearch")->isEnabled();
            sinceCancel.start();
            if (byEscape) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            } else {
                QTest::mouseClick(cancel, Qt::LeftButton);
            }
        });
        QTest::mouseClick(Session::part<QPushButton>(dialog, "BestSixSearch"), Qt::LeftButton);
        // The click returns once the search has stopped, so this is the time from cancel to stop.
        const qint64 cancelLatency = sinceCancel.elapsed();

        QVERIFY(sawProgress);
        QVERIFY(searchWasOff);
        QVERIFY2(cancelLatency < 1000, qPrintable(QString::number(cancelLatency)));  // 100 ms in a release build
        QCOMPARE(Session::part<QLabel>(dialog, "BestSixStatus")->text(), QString("Cancelled.  Nothing has changed."));
        // The search's rows are dropped and the report is as before.
        QCOMPARE(Session::part<QTableWidget>(dialog, "BestSixResults")->rowCount(), 0);
        QCOMPARE(childNamed<QTextEdit>(session.window.get(), "RTB")->toPlainText(), reportBefore);
        // Cancel is off again once no search runs.
        QVERIFY(!cancel->isEnabled());
        QVERIFY(dialog->isVisible());
        QVERIFY(Session::part<QPushButton>(dialog, "BestSixSearch")->isEnabled());
    }

    // Closing the main window during a long search cancels it, and the
    // window closes as soon as the search has stopped.
    void closingTheMainWindowCancelsTheSearch() {
        Session session;
        const auto many = variedFunds(session.workspace, 30, 20);
        auto* dialog = session.openDialog();
        const auto list = session.workspace.list("many.lst", many);
        Session::part<QLineEdit>(dialog, "BestSixList")->setText(QString::fromStdString(list.string()));
        // By deviation, a search of these funds takes seconds; by return it
        // may end before it is cancelled.
        Session::part<QComboBox>(dialog, "BestSixObjective")->setCurrentIndex(1);
        auto* progress = Session::part<QProgressBar>(dialog, "BestSixProgress");
        QElapsedTimer sinceClose;
        // Closes the main window at the first progress report.
        connect(progress, &QProgressBar::valueChanged, this, [&] {
            if (!sinceClose.isValid()) {
                sinceClose.start();
                session.window->close();
            }
        });
        QTest::mouseClick(Session::part<QPushButton>(dialog, "BestSixSearch"), Qt::LeftButton);
        // Proves that a report came and the close happened during the search.
        QVERIFY(sinceClose.isValid());
        QVERIFY2(sinceClose.elapsed() < 1000, qPrintable(QString::number(sinceClose.elapsed())));
        // The window is hidden and the dialog's status line names the cancel.
        QVERIFY(!session.window->isVisible());
        QCOMPARE(Session::part<QLabel>(dialog, "BestSixStatus")->text(), QString("Cancelled.  Nothing has changed."));
    }
};

}  // namespace

// QTEST_MAIN makes the application the widget tests need and runs each private slot, with its data
// rows, in turn.
QTEST_MAIN(BestSixDialogTest)
#include "best_six_dialog_test.moc"
