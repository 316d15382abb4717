#include "app/analyzer.hpp"
#include "fund_workspace.hpp"
#include "sample_funds.hpp"
#include "widget_lookup.hpp"
#include "ui/best_six_dialog.hpp"
#include "ui/main_window.hpp"
#include "ui/qt_user_interface.hpp"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

#include <memory>

using namespace marivelt;
using marivelt::testing::FundWorkspace;

namespace {

// The main window on the real port, whose tasks run on a worker thread
// while the window stays responsive; its default list holds seven funds
// whose returns are 1% to 7% every year.
struct Session {
    FundWorkspace workspace;
    QtUserInterface ui;
    std::unique_ptr<Analyzer> analyzer;
    std::unique_ptr<MainWindow> window;
    std::vector<std::string> steady;

    Session() {
        workspace.copyShippedTables();
        steady = steadyFunds(workspace, 7);
        workspace.defaultList(steady);
        analyzer = std::make_unique<Analyzer>(ui, workspace.path());
        window = std::make_unique<MainWindow>(*analyzer, QString());
        ui.setWindow(window.get());
        ui.setRedraw([this] { window->refresh(); });
        analyzer->start();
        window->refresh();
        window->show();
    }

    BestSixDialog* openDialog() const {
        window->findChild<QAction*>("mnubest")->trigger();
        auto* dialog = window->findChild<BestSixDialog*>("BestSixDialog");
        if (!dialog || !dialog->isVisible()) {
            qFatal("the dialog did not open");
        }
        return dialog;
    }

    template <typename Widget>
    static Widget* part(const QWidget* dialog, const char* name) {
        return testing::childNamed<Widget>(dialog, name);
    }
};

class BestSixDialogTest : public QObject {
    Q_OBJECT

private slots:
    // The best row of the 10%-50% table leaves out the 1% fund and puts 50%
    // in the 7% fund: 0.5 x 7 + 0.1 x (2 + 3 + 4 + 5 + 6) = 5.5%.
    void searchShowsTheRowsAndTheReportAndAppliesTheChosenRow() {
        Session session;
        auto* dialog = session.openDialog();
        const auto list = session.workspace.list("steady.lst", session.steady);
        Session::part<QLineEdit>(dialog, "BestSixList")->setText(QString::fromStdString(list.string()));
        Session::part<QComboBox>(dialog, "BestSixRange")->setCurrentIndex(1);
        QTest::mouseClick(Session::part<QPushButton>(dialog, "BestSixSearch"), Qt::LeftButton);

        auto* results = Session::part<QTableWidget>(dialog, "BestSixResults");
        QCOMPARE(results->rowCount(), 20);
        QCOMPARE(results->item(0, 1)->text(), QString("5.5"));
        QCOMPARE(results->item(0, 3)->text(), QString("10%  Steady B 03 s1 STEAD"));
        QCOMPARE(results->item(0, 8)->text(), QString("50%  Steady G 03 s1 STEAD"));
        QCOMPARE(Session::part<QLabel>(dialog, "BestSixStatus")->text(),
                 QString("7 subsets of six of 7 funds over 3 years searched."));
        const QString report = session.window->findChild<QTextEdit*>("RTB")->toPlainText();
        QVERIFY(report.startsWith(QString::fromStdString(session.steady[1]) + "\n"));

        results->selectRow(0);
        QTest::mouseClick(Session::part<QPushButton>(dialog, "BestSixApply"), Qt::LeftButton);
        QCOMPARE(session.window->findChild<QComboBox*>("Combo1_0")->currentText(), QString("steady b 03 s1 stead"));
        QCOMPARE(session.window->findChild<QComboBox*>("Combo2_5")->currentText(), QString("50%"));
        QCOMPARE(session.window->findChild<QLineEdit*>("Text12")->text(), QString("5.5%"));
    }

    // A label's Alt letter moves the focus only through its buddy; without
    // one the label shows the "&" itself.
    void everyAltLetterOfALabelReachesItsBox() {
        Session session;
        for (const QLabel* label : session.openDialog()->findChildren<QLabel*>()) {
            if (label->text().contains('&')) {
                QVERIFY2(label->buddy(), qPrintable(label->text()));
            }
        }
    }

    // Thirty funds of twenty years on the 5%-75% table: 593,775 subsets, far
    // more than pass before the first progress report, 100 ms in, cancels.
    void cancelStopsTheSearchSoonAndChangesNothing_data() {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Escape key") << true;
    }

    void cancelStopsTheSearchSoonAndChangesNothing() {
        QFETCH(bool, byEscape);
        Session session;
        const auto many = variedFunds(session.workspace, 30, 20);
        auto* dialog = session.openDialog();
        const auto list = session.workspace.list("many.lst", many);
        Session::part<QLineEdit>(dialog, "BestSixList")->setText(QString::fromStdString(list.string()));
        Session::part<QComboBox>(dialog, "BestSixObjective")->setCurrentIndex(1);
        const QString reportBefore = session.window->findChild<QTextEdit*>("RTB")->toPlainText();

        auto* progress = Session::part<QProgressBar>(dialog, "BestSixProgress");
        auto* cancel = Session::part<QPushButton>(dialog, "BestSixCancel");
        bool sawProgress = false;
        bool searchWasOff = false;
        QElapsedTimer sinceCancel;
        connect(progress, &QProgressBar::valueChanged, this, [&] {
            if (sinceCancel.isValid()) {
                return;
            }
            sawProgress = progress->maximum() == 593775 && progress->value() > 0;
            searchWasOff = !Session::part<QPushButton>(dialog, "BestSixSearch")->isEnabled();
            sinceCancel.start();
            if (byEscape) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            } else {
                QTest::mouseClick(cancel, Qt::LeftButton);
            }
        });
        QTest::mouseClick(Session::part<QPushButton>(dialog, "BestSixSearch"), Qt::LeftButton);
        const qint64 cancelLatency = sinceCancel.elapsed();

        QVERIFY(sawProgress);
        QVERIFY(searchWasOff);
        QVERIFY2(cancelLatency < 1000, qPrintable(QString::number(cancelLatency)));  // 100 ms in a release build
        QCOMPARE(Session::part<QLabel>(dialog, "BestSixStatus")->text(), QString("Cancelled.  Nothing has changed."));
        QCOMPARE(Session::part<QTableWidget>(dialog, "BestSixResults")->rowCount(), 0);
        QCOMPARE(session.window->findChild<QTextEdit*>("RTB")->toPlainText(), reportBefore);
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
        auto* progress = Session::part<QProgressBar>(dialog, "BestSixProgress");
        QElapsedTimer sinceClose;
        connect(progress, &QProgressBar::valueChanged, this, [&] {
            if (!sinceClose.isValid()) {
                sinceClose.start();
                session.window->close();
            }
        });
        QTest::mouseClick(Session::part<QPushButton>(dialog, "BestSixSearch"), Qt::LeftButton);
        QVERIFY(sinceClose.isValid());
        QVERIFY2(sinceClose.elapsed() < 1000, qPrintable(QString::number(sinceClose.elapsed())));
        QVERIFY(!session.window->isVisible());
        QCOMPARE(Session::part<QLabel>(dialog, "BestSixStatus")->text(), QString("Cancelled.  Nothing has changed."));
    }
};

}  // namespace

QTEST_MAIN(BestSixDialogTest)
#include "best_six_dialog_test.moc"
