/*
 * Checks keyboard use in each of the application's windows. Every data row names a window, and
 * Session::open brings it up the way a user would. The row then checks either that no two Alt
 * letters clash there, or that Tab and Shift+Tab walk every control in reading order or in a fixed
 * column-wise order. One Session is built in initTestCase and shared by every row, so state such
 * as kept allocations carries from one row to the next.
 */
#include "number_formats.hpp"
#include "keyboard_walk.hpp"
#include "widget_lookup.hpp"
#include "app/analyzer.hpp"
#include "app/kept_allocations.hpp"
#include "app/scripted_user_interface.hpp"
#include "fund_workspace.hpp"
#include "ui/about_window.hpp"
#include "ui/best_six_dialog.hpp"
#include "ui/charts_window.hpp"
#include "ui/fund_default_window.hpp"
#include "ui/fund_file_window.hpp"
#include "ui/fund_setup_window.hpp"
#include "ui/help_window.hpp"
#include "ui/import_dialog.hpp"
#include "ui/main_window.hpp"
#include "ui/out_of_sample_window.hpp"
#include "ui/picture_size_dialog.hpp"
#include "ui/report_window.hpp"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QtTest>

#include <functional>
#include <memory>

using namespace marivelt;
using marivelt::testing::FundWorkspace;

namespace {

// The main window on six funds, with every window it opens. Each window is
// opened as the user opens it, so it holds what the user meets.
struct Session {
    FundWorkspace workspace;
    ScriptedUserInterface ui;
    std::unique_ptr<Analyzer> analyzer;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<ImportDialog> importDialog;
    std::unique_ptr<PictureSizeDialog> pictureSize;
    std::unique_ptr<WalkChoicesDialog> walkChoices;
    QPointer<OutOfSampleWindow> outOfSample;  // deletes itself once closed
    std::vector<std::string> names;

    Session() {
        // The shipped tables are copied into the workspace before any fund is written into it.
        workspace.copyShippedTables();
        const char* types[] = {"s1", "s5", "i2", "b3", "mm", "it"};
        for (int i = 0; i < 6; ++i) {
            // std::string(i + 1, 'k') lengthens each name by one letter and each fund by one year:
            // i = 0 gives "Keysk" of type "s1" with 8 years, and i = 5 gives "Keyskkkkkk" of type
            // "it" with 13, so 8 is the fewest years any fund has.
            names.push_back(workspace.fundOfYears("Keys" + std::string(i + 1, 'k'), types[i], 8 + i));
        }
        // The default list names all six funds and is written before the Analyzer is made on the
        // workspace. The MainWindow is built before start() runs, and refresh() follows it.
        workspace.defaultList(names);
        analyzer = std::make_unique<Analyzer>(ui, workspace.path());
        window = std::make_unique<MainWindow>(*analyzer, MARIVELT_HELP_COLLECTION);
        analyzer->start();
        window->refresh();
    }

    template <typename Window>
    Window* opened() const {
        // findChild searches all descendants and returns the first match. qFatal ends the whole
        // test run, not just this row.
        auto* shown = window->findChild<Window*>();
        if (!shown) {
            qFatal("no %s open", Window::staticMetaObject.className());
        }
        return shown;
    }

    void trigger(const QString& action) const { testing::childNamed<QAction>(window.get(), action)->trigger(); }

    // The window the test names, opened.
    QWidget* open(const QString& name) {
        // The map is rebuilt on every call, but only the lambda for `name` runs. An unknown name
        // makes at() throw std::out_of_range.
        const std::map<QString, std::function<QWidget*()>> windows{
            {"main", [this] { return static_cast<QWidget*>(window.get()); }},
            {"charts",
             [this] {
                 window->showCharts();
                 return window->chartsWindow();
             }},
            {"best six",
             [this] {
                 window->showBestSix();
                 // With rows found: a table of rows could hold Tab. With a
                 // limit and a class bound on: their boxes are stops too.
                 auto* dialog = opened<BestSixDialog>();
                 const auto list = workspace.list("keys.lst", names);
                 // The six funds are written to keys.lst, whose path goes into the list box, so
                 // the search has funds to rank.
                 testing::childNamed<QLineEdit>(dialog, "BestSixList")->setText(QString::fromStdString(list.string()));
                 testing::childNamed<QCheckBox>(dialog, "BestSixMaxWeightOn")->setChecked(true);
                 testing::childNamed<QCheckBox>(dialog, "BestSixBondAtMostOn")->setChecked(true);
                 QTest::mouseClick(testing::childNamed<QPushButton>(dialog, "BestSixSearch"), Qt::LeftButton);
                 auto* results = testing::childNamed<QTableWidget>(dialog, "BestSixResults");
                 // qWaitFor polls, letting events run, until rows appear or its default timeout
                 // passes.
                 if (!QTest::qWaitFor([results] { return results->rowCount() > 0; })) {
                     qFatal("the best-six search found no rows");
                 }
                 results->selectRow(0);
                 return dialog;
             }},
            {"compare",
             [this] {
                 // With two allocations kept: a column each, each with its buttons.
                 if (rememberedKeptAllocations(analyzer->settings()).empty()) {
                     for (const char* name : {"First", "Second"}) {
                         ui.typeNext(name);
                         trigger("mnukeep");
                     }
                 }
                 trigger("mnucompare");
                 return testing::childNamed<QDialog>(window.get(), "compareWindow");
             }},
            {"fund data editor",
             [this] {
                 window->showFundFileEditor();
                 return opened<FundFileWindow>();
             }},
            {"fund setup",
             [this] {
                 trigger("mnusetup");
                 return opened<FundSetupWindow>();
             }},
            {"default list",
             [this] {
                 trigger("mnudeflst");
                 return opened<FundDefaultWindow>();
             }},
            {"report",
             [this] {
                 window->showReportWindow();
                 // With the find bar open: its items belong to the window then.
                 testing::childNamed<QAction>(window->reportWindow(), "reportfind")->trigger();
                 return window->reportWindow();
             }},
            {"help",
             [this] {
                 window->showHelpContents();
                 return window->helpWindow();
             }},
            {"about",
             [this] {
                 window->showAbout();
                 return opened<AboutWindow>();
             }},
            {"import",
             [this] {
                 // Assigning a new unique_ptr deletes any dialog left from an earlier row. Each
                 // dialog is parented to the main window, so findChildren under it finds the
                 // dialog.
                 importDialog = std::make_unique<ImportDialog>(ui, workspace.path(), kEnglishNumbers, window.get());
                 return importDialog.get();
             }},
            {"picture size",
             [this] {
                 pictureSize = std::make_unique<PictureSizeDialog>(QSize(800, 600), window.get());
                 return pictureSize.get();
             }},
            {"out of sample choices",
             [this] {
                 walkChoices = std::make_unique<WalkChoicesDialog>(5, window.get());
                 return walkChoices.get();
             }},
            {"out of sample",
             [this] {
                 // The six funds' check, on 5 of their 8 shared years.
                 OutOfSampleCheck check(*analyzer);
                 if (!check.checkSlots({5, false}, [](const BestSixProgress&) {})) {
                     qFatal("the out-of-sample check found nothing");
                 }
                 // The QPointer turns null once the window has deleted itself, so a new window is
                 // made only then; otherwise the open one is reused and given the new result.
                 if (!outOfSample) {
                     outOfSample = new OutOfSampleWindow(analyzer->settings(), window.get());
                 }
                 outOfSample->showResult(*check.result());
                 return static_cast<QWidget*>(outOfSample);
             }},
        };
        QWidget* shown = windows.at(name)();
        // show() runs for every window, including those the lambda has already shown.
        shown->show();
        return shown;
    }
};

// Fourteen names, each of which becomes one row of every data-driven test.
const QStringList kWindows{
    "main", "charts", "compare", "best six",     "fund data editor",      "fund setup",   "default list", "report",
    "help", "about",  "import",  "picture size", "out of sample choices", "out of sample"};

// Tab orders that follow the window's columns rather than its rows.
QStringList columnWiseOrder(const QString& window) {
    QStringList order;
    if (window == "main") {
        // Each fund in turn: its selector, its allocation below and its
        // column of returns; then the rest as the window reads.
        for (int fund = 0; fund < 6; ++fund) {
            // Fund 0 gives Combo1_0, Combo2_0, Text1_0, and so on through fund 5: 18 names, then 9
            // more, for 27 in all.
            order << QString("Combo1_%1").arg(fund) << QString("Combo2_%1").arg(fund) << QString("Text1_%1").arg(fund);
        }
        order += QStringList{"Text12", "Text14", "Text3", "Text7", "Text9", "Text10", "firstYearChooser", "lastYearChooser", "RTB"};
    } else if (window == "fund data editor") {
        // The type list under the type box it fills; then the returns down
        // the left column and down the right, whose last row takes its year.
        order = QStringList{"Text1", "Text2", "Combo2", "Text4"};
        // Row 0 adds Text5_21 and row 19 adds Text5_40. Row 20 first adds Text5_20 and then
        // Text5_41, giving 26 names in all. Every other window gets an empty list, which tabFaults
        // reads as "use reading order".
        for (int row = 0; row < 21; ++row) {
            if (row == 20) {
                order << "Text5_20";
            }
            order << QString("Text5_%1").arg(21 + row);
        }
    }
    return order;
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Session> session_;

    static void windowNames() {
        QTest::addColumn<QString>("window");
        for (const QString& name : kWindows) {
            // qPrintable names each data row after its window, so a failure message shows which
            // window failed.
            QTest::newRow(qPrintable(name)) << name;
        }
    }

private slots:
    void initTestCase() {
        // The charts window keeps its settings in a test folder, not the user's.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName("MariveltTest");
        QCoreApplication::setApplicationName("KeyboardTest");
        session_ = std::make_unique<Session>();
        // The main window must be shown before any row opens windows over it.
        session_->window->show();
    }

    void cleanupTestCase() { session_.reset(); }

    void altLettersAreUniqueInEachWindow_data() { windowNames(); }
    void altLettersAreUniqueInEachWindow() {
        QFETCH(QString, window);
        const QStringList clashes = testing::altLetterClashes(session_->open(window));
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join('\n')));
    }

    // The viewer's context menu: the text box's own items and the report window's.
    void viewerMenuLettersAreUnique() {
        auto* viewer = testing::childNamed<QTextEdit>(session_->window.get(), "RTB");
        // Emitting the signal opens the menu without a mouse click. The menu is then found under
        // the viewer by its name.
        emit viewer->customContextMenuRequested(QPoint(4, 4));
        auto* menu = testing::childNamed<QMenu>(viewer, "ViewerMenu");
        // altLetterClashes counts a context menu whose parent widget lies in the main window, so
        // the open menu is checked with the window.
        const QStringList clashes = testing::altLetterClashes(session_->window.get());
        // The menu is closed before QVERIFY2, which returns early on failure and would otherwise
        // leave the menu open for later tests.
        menu->close();
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join('\n')));
    }

    // Each tab page is walked while it shows, with Tab and with Shift+Tab.
    void tabVisitsEveryControlInReadingOrder_data() { windowNames(); }
    void tabVisitsEveryControlInReadingOrder() {
        QFETCH(QString, window);
        QWidget* shown = session_->open(window);
        QList<QTabWidget*> tabWidgets;
        for (QTabWidget* tabs : shown->findChildren<QTabWidget*>()) {
            // findChildren also returns tab widgets in other top-level windows parented to this
            // one; only those inside `shown` are kept.
            if (tabs->window() == shown) {
                tabWidgets << tabs;
            }
        }
        QStringList faults;
        const auto walk = [&] {
            const QList<QWidget*> cycle = testing::tabCycle(shown);
            // Passing an empty order to tabFaults makes it compare the cycle with reading order
            // instead.
            faults << testing::tabFaults(shown, cycle, columnWiseOrder(window));
            // The Shift+Tab cycle must be the Tab cycle reversed, up to where each cycle starts.
            if (!testing::goesBackTheSameWay(cycle, testing::tabCycle(shown, Qt::Key_Backtab))) {
                faults << window + ": Shift+Tab does not go back the way Tab goes";
            }
        };
        // The window is walked once as it opened, then once per page of each tab widget. Each tab
        // widget is left on its last page.
        walk();
        for (QTabWidget* tabs : tabWidgets) {
            for (int page = 0; page < tabs->count(); ++page) {
                tabs->setCurrentIndex(page);
                walk();
            }
        }
        // The same fault found on several pages is reported once.
        faults.removeDuplicates();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
