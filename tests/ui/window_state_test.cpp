#include "app/analyzer.hpp"
#include "app/scripted_user_interface.hpp"
#include "fund_workspace.hpp"
#include "sample_funds.hpp"
#include "ui/best_six_dialog.hpp"
#include "ui/charts_window.hpp"
#include "ui/fund_file_window.hpp"
#include "ui/fund_setup_window.hpp"
#include "ui/import_dialog.hpp"
#include "ui/main_window.hpp"
#include "ui/qt_user_interface.hpp"
#include "widget_lookup.hpp"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

#include <functional>
#include <memory>

using namespace marivelt;
using marivelt::testing::childNamed;
using marivelt::testing::FundWorkspace;

namespace {

QString shown(const std::string& text) { return QString::fromStdString(text).replace("\r\n", "\n"); }

// The main window on six funds of the default list, its dialogs answered by a script.
struct Session {
    FundWorkspace workspace;
    ScriptedUserInterface ui;
    std::unique_ptr<Analyzer> analyzer;
    std::unique_ptr<MainWindow> window;
    std::vector<std::string> six;

    Session() {
        workspace.copyShippedTables();
        const char* types[] = {"s1", "s5", "i2", "b3", "mm", "it"};
        for (int i = 0; i < 6; ++i) {
            six.push_back(workspace.fundOfYears("Window" + std::string(i + 1, 'w'), types[i], 8 + i));
        }
        workspace.defaultList(six);
    }

    void start(UserInterface& port) {
        analyzer = std::make_unique<Analyzer>(port, workspace.path());
        window = std::make_unique<MainWindow>(*analyzer, QString());
        analyzer->start();
        window->refresh();
    }
    void start() { start(ui); }

    const MainState& state() const { return analyzer->state(); }
    template <typename Widget>
    Widget* find(const QString& name) const {
        return childNamed<Widget>(window.get(), name);
    }
    QComboBox* fundSelector(int k) const { return find<QComboBox>(QString("Combo1_%1").arg(k)); }
    QComboBox* allocationSelector(int k) const { return find<QComboBox>(QString("Combo2_%1").arg(k)); }
    void trigger(const QString& action) const { find<QAction>(action)->trigger(); }
    QString caption(const QString& action) const { return find<QAction>(action)->text(); }

    // Picks these percentages in the six allocation selectors, as the user does.
    void allocate(const std::array<int, 6>& percents) const {
        for (int k = 0; k < 6; ++k) {
            emit allocationSelector(k)->activated(percents[k] / 5);
        }
    }

    // Everything the window draws of the picks is the analyzer's state:
    // each selector's entries and text, each column and figure, and the
    // Charts window's figures when it is open.
    void verifyWindowShowsTheState() const {
        for (int k = 0; k < 6; ++k) {
            for (const auto& [combo, selector] : {std::pair{fundSelector(k), state().fundSelectors[k]},
                                                  std::pair{allocationSelector(k), state().allocationSelectors[k]}}) {
                QStringList entries;
                for (const auto& entry : selector.entries) {
                    entries << QString::fromStdString(entry);
                }
                QStringList items;
                for (int i = 0; i < combo->count(); ++i) {
                    items << combo->itemText(i);
                }
                QCOMPARE(items, entries);
                QCOMPARE(combo->currentText(), QString::fromStdString(selector.text));
            }
            QCOMPARE(find<QTextEdit>(QString("Text1_%1").arg(k))->toPlainText(),
                     shown(state().returnColumns[k].text()));
        }
        QCOMPARE(find<QTextEdit>("Text9")->toPlainText(), shown(state().yearColumn.text()));
        QCOMPARE(find<QTextEdit>("Text10")->toPlainText(), shown(state().compositeColumn.text()));
        const std::pair<const char*, const TextBox*> boxes[] = {{"Text7", &state().allocationTotalText},
                                                                {"Text12", &state().averageReturnText},
                                                                {"Text14", &state().deviationText},
                                                                {"Text3", &state().allocationSpreadText}};
        for (const auto& [name, box] : boxes) {
            QCOMPARE(find<QLineEdit>(name)->text(), QString::fromStdString(box->text()));
        }
        if (ChartsWindow* charts = window->chartsWindow()) {
            // The Figures view's first column is the main window's figures, the total among them.
            const auto* figures = childNamed<QTableWidget>(charts, "RiskFigures");
            QStringList portfolio;
            for (int row = 0; row < figures->rowCount(); ++row) {
                portfolio << figures->item(row, 0)->text();
            }
            QVERIFY2(portfolio.contains(QString::fromStdString(state().allocationTotalText.text())),
                     qPrintable(portfolio.join(" | ")));
        }
    }

    // A pick of the last entry each fund selector offers loads the fund that entry names.
    void verifySelectorsLoadWhatTheyName() const {
        for (int k = 0; k < 6; ++k) {
            QComboBox* combo = fundSelector(k);
            if (combo->count() == 0) {
                continue;
            }
            const QString named = combo->itemText(combo->count() - 1);
            emit combo->activated(combo->count() - 1);
            QCOMPARE(QString::fromStdString(state().loadedFundNames[k]), named);
            QCOMPARE(combo->currentText(), named);
        }
    }
};

// Runs `step` on the modal dialog of type Dialog once it shows.
template <typename Dialog>
void onNextDialog(std::function<void(Dialog*)> step) {
    QTimer::singleShot(0, [step = std::move(step)] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        step(dialog);
    });
}

class WindowStateTest : public QObject {
    Q_OBJECT

private slots:
    // Each follow-up of an import changes the main window while the dialog
    // is still open: the selectors offer the new funds at once, and a pick
    // loads the fund its entry names.
    void importFollowUpsRedrawTheWindowAtOnce() {
        Session session;
        session.start();
        session.trigger("mnucharts");
        const auto first = session.workspace.write("first.csv", "Year,Return\n2005,1\n2004,2\n2003,3\n");
        const auto second = session.workspace.write("second.csv", "Year,Return\n2005,4\n2004,5\n");
        QStringList seen;
        onNextDialog<ImportDialog>([&](ImportDialog* dialog) {
            session.ui.chooseNextFiles({first, second});
            childNamed<QPushButton>(dialog, "ImportBrowse")->click();
            childNamed<QPushButton>(dialog, "ImportButton")->click();

            childNamed<QPushButton>(dialog, "ImportAddToList")->click();
            seen << QString("add: %1 entries").arg(session.fundSelector(0)->count());
            session.verifyWindowShowsTheState();

            childNamed<QListWidget>(dialog, "ImportFunds")->setCurrentRow(1);
            childNamed<QComboBox>(dialog, "ImportSlot")->setCurrentIndex(3);
            childNamed<QPushButton>(dialog, "ImportPutIntoSlot")->click();
            seen << "slot 4: " + session.fundSelector(3)->currentText();
            session.verifyWindowShowsTheState();

            session.ui.chooseNext(session.workspace.path() / "imported.lst");
            childNamed<QPushButton>(dialog, "ImportNewList")->click();
            seen << QString("new list: %1 entries, %2")
                        .arg(session.fundSelector(0)->count())
                        .arg(session.fundSelector(0)->currentText());
            session.verifyWindowShowsTheState();
            childNamed<QPushButton>(dialog, "ImportClose")->click();
        });
        session.trigger("mnuimport");
        QCOMPARE(seen,
                 (QStringList{"add: 8 entries", "slot 4: second 02 it secon", "new list: 2 entries, First Fund"}));
        // Each is a step of Undo: the list made, then the slot, then the list added to.
        QCOMPARE(session.caption("mnuundo"), QString("&Undo Make a new fund list"));
        session.trigger("mnuundo");
        QCOMPARE(session.fundSelector(3)->currentText(), QString("second 02 it secon"));
        QCOMPARE(session.fundSelector(0)->count(), 8);
        session.verifyWindowShowsTheState();
        session.verifySelectorsLoadWhatTheyName();
        session.verifyWindowShowsTheState();
    }

    // A list made in Fund Setup and opened at once, and a list opened from
    // the File menu: each is the window's list at once, and a step of Undo.
    void listsMadeOrOpenedRedrawTheWindow() {
        Session session;
        session.start();
        session.trigger("mnucharts");
        const auto seven = session.workspace.fundOfYears("Seventh", "b2", 9);
        session.trigger("mnusetup");
        auto* setup = session.window->findChild<FundSetupWindow*>();
        childNamed<QPushButton>(setup, "Command2")->click();  // every fund of the folder: seven
        session.ui.chooseNext(session.workspace.path() / "made.lst");
        session.ui.answerNext(MessageAnswer::No);   // not the default
        session.ui.answerNext(MessageAnswer::Yes);  // opened now
        childNamed<QPushButton>(setup, "Command1")->click();
        QCOMPARE(session.fundSelector(0)->count(), 7);
        QCOMPARE(session.caption("mnuundo"), QString("&Undo Open Fund List"));
        session.verifyWindowShowsTheState();
        session.verifySelectorsLoadWhatTheyName();

        session.allocate({50, 20, 10, 10, 5, 5});
        QVERIFY(session.find<QLineEdit>("Text3")->text() != "0.0");
        session.ui.chooseNext(session.workspace.list("two.lst", {session.six[0], seven}));
        session.ui.answerNext(MessageAnswer::No);
        session.trigger("mnuopenfile");
        QCOMPARE(session.fundSelector(0)->count(), 2);
        // The slots are emptied with the list: no figure of their funds stays.
        QCOMPARE(session.find<QLineEdit>("Text3")->text(), QString("0.0"));
        session.verifyWindowShowsTheState();
        session.verifySelectorsLoadWhatTheyName();
    }

    // "Open in the fund data editor" closes the import dialog first: the
    // editor shows the fund and takes typing at once.
    void theEditorOpenedFromAnImportTakesInputAtOnce() {
        Session session;
        session.start();
        session.window->show();
        const auto csv = session.workspace.write("third.csv", "Year,Return\n2005,1\n2004,2\n");
        onNextDialog<ImportDialog>([&](ImportDialog* dialog) {
            session.ui.chooseNextFiles({csv});
            childNamed<QPushButton>(dialog, "ImportBrowse")->click();
            childNamed<QPushButton>(dialog, "ImportButton")->click();
            childNamed<QPushButton>(dialog, "ImportOpenEditor")->click();
        });
        session.trigger("mnuimport");
        QVERIFY(!QApplication::activeModalWidget());
        auto* editor = session.window->findChild<FundFileWindow*>();
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(childNamed<QLineEdit>(editor, "Text1")->text(), QString("third"));
        auto* symbol = childNamed<QLineEdit>(editor, "Text4");
        symbol->selectAll();
        QTest::keyClicks(symbol, "THIRD");
        QCOMPARE(symbol->text(), QString("THIRD"));
    }

    // The fund data editor saves over a fund loaded in slot 1: the slot,
    // its column and the figures follow the file.
    void theEditorsSaveRedrawsTheFundInItsSlot() {
        Session session;
        session.start();
        session.allocate({75, 25, 0, 0, 0, 0});
        session.trigger("mnufundfileedit");
        auto* editor = session.window->findChild<FundFileWindow*>();
        editor->openFile(session.workspace.path() / session.six[0]);
        auto* newest = childNamed<QLineEdit>(editor, "Text5_21");
        newest->selectAll();
        QTest::keyClicks(newest, "40");
        childNamed<QAction>(editor, "mnusavenewedit")->trigger();
        QVERIFY(session.ui.messages().empty());
        QCOMPARE(session.find<QTextEdit>("Text1_0")->toPlainText().split('\n').front(), QString("40"));
        session.verifyWindowShowsTheState();
        // Saving again what is already loaded changes nothing, and is no step.
        const QString undo = session.caption("mnuundo");
        childNamed<QAction>(editor, "mnusavenewedit")->trigger();
        QCOMPARE(session.caption("mnuundo"), undo);
    }

    // The Edit menu: each pick and each Apply a step named after it; Undo
    // brings back the allocation typed before a ten-fund row was applied.
    void undoAndRedoGoOverPicksAndApplies() {
        Session session;
        session.start();
        QCOMPARE(session.caption("mnuundo"), QString("&Undo"));
        QVERIFY(!session.find<QAction>("mnuundo")->isEnabled());
        QCOMPARE(session.find<QAction>("mnuundo")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
        QCOMPARE(session.find<QAction>("mnuredo")->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));

        session.allocate({25, 25, 20, 10, 10, 10});
        QCOMPARE(session.caption("mnuundo"), QString("&Undo Allocate 10% to Sixth Fund"));
        const QString average = session.find<QLineEdit>("Text12")->text();
        emit session.fundSelector(2)->activated(5);
        QCOMPARE(session.caption("mnuundo"), "&Undo Pick " + session.fundSelector(5)->currentText() + " as Third Fund");

        std::vector<std::string> ten;
        for (int k = 0; k < 10; ++k) {
            ten.push_back(session.workspace.fundOfYears("Tenth" + std::string(k + 1, 't'), "s2", 6 + k));
        }
        session.ui.chooseNext(session.workspace.list("ten.lst", ten));
        session.ui.chooseNext(session.workspace.path() / "ten.off");
        session.trigger("mnuten");
        auto* results = session.find<QTableWidget>("TenFundResults");
        results->selectRow(2);
        session.find<QPushButton>("TenFundApply")->click();
        QCOMPARE(session.caption("mnuundo"), QString("&Undo Apply Ten Funds row 3"));
        const QString applied = session.find<QLineEdit>("Text12")->text();
        const QString report = session.find<QTextEdit>("RTB")->toPlainText();
        session.verifyWindowShowsTheState();

        session.trigger("mnuundo");  // the row
        QCOMPARE(session.caption("mnuundo"), QString("&Undo Optimize Ten Funds"));
        QCOMPARE(session.caption("mnuredo"), QString("&Redo Apply Ten Funds row 3"));
        QCOMPARE(session.fundSelector(0)->currentText(), QString("First Fund"));
        session.trigger("mnuundo");  // the search's list
        session.trigger("mnuundo");  // the pick
        QCOMPARE(session.find<QLineEdit>("Text12")->text(), average);
        QCOMPARE(session.allocationSelector(0)->currentText(), QString("25%"));
        QCOMPARE(session.fundSelector(2)->currentText(),
                 QString::fromStdString(session.state().fundSelectors[2].entries[2]));
        session.verifyWindowShowsTheState();
        // The ten-fund report stays in the viewer.
        QCOMPARE(session.find<QTextEdit>("RTB")->toPlainText(), report);

        session.trigger("mnuredo");
        session.trigger("mnuredo");
        session.trigger("mnuredo");
        QCOMPARE(session.find<QLineEdit>("Text12")->text(), applied);
        QVERIFY(!session.find<QAction>("mnuredo")->isEnabled());
        session.verifySelectorsLoadWhatTheyName();
    }

    // The six funds hold 8 to 13 years ending in 2004: they share 1997-2004.
    // Choosing 2001 as the first year limits the columns to four years,
    // says that four are too few, and is one step of Undo.
    void yearChoosersLimitTheFiguresAndAreOneStepOfUndo() {
        Session session;
        session.start();
        session.allocate({25, 25, 20, 10, 10, 10});
        auto* first = session.find<QComboBox>("firstYearChooser");
        auto* last = session.find<QComboBox>("lastYearChooser");
        QCOMPARE(first->count(), 8);
        QCOMPARE(first->currentText(), QString("1997"));
        QCOMPARE(last->currentText(), QString("2004"));
        const QString average = session.find<QLineEdit>("Text12")->text();

        first->setCurrentIndex(4);
        emit first->activated(4);
        QCOMPARE(session.find<QTextEdit>("Text9")->toPlainText(), QString("2004\n2003\n2002\n2001"));
        QCOMPARE(first->currentText(), QString("2001"));
        QCOMPARE(session.find<QLabel>("yearCount")->text(), QString("4 years"));
        QCOMPARE(session.find<QLabel>("yearNotice")->text(),
                 QString("These figures rest on only 4 years: too few to judge a fund by."));
        QVERIFY(session.find<QLineEdit>("Text12")->text() != average);
        QCOMPARE(session.caption("mnuundo"), QString("&Undo Show years 2001\u20132004"));
        session.verifyWindowShowsTheState();

        session.trigger("mnuundo");
        QCOMPARE(session.find<QTextEdit>("Text9")->toPlainText().count('\n'), 7);
        QCOMPARE(first->currentText(), QString("1997"));
        QCOMPARE(session.find<QLineEdit>("Text12")->text(), average);
    }

    // Ctrl+Z in a fund selector the user has not typed into undoes the last
    // step, as the Edit menu's Undo does.
    void undoFromTheKeyboardInASelector() {
        Session session;
        session.start();
        session.window->show();
        QVERIFY(QTest::qWaitForWindowActive(session.window.get()));
        emit session.allocationSelector(0)->activated(10);
        QCOMPARE(session.allocationSelector(0)->currentText(), QString("50%"));
        session.fundSelector(1)->setFocus();
        QTest::keyClick(session.fundSelector(1), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(session.allocationSelector(0)->currentText(), QString("Fund1"));
        QTest::keyClick(session.fundSelector(1), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(session.allocationSelector(0)->currentText(), QString("50%"));
    }

    // Best Six's Apply is a step named by its row; Undo puts back the list and the six funds before it.
    void applyingABestSixRowIsOneStep() {
        Session session;
        const auto steady = steadyFunds(session.workspace, 7);
        session.start();
        const QString before = session.fundSelector(0)->currentText();
        session.trigger("mnubest");
        auto* dialog = session.window->findChild<BestSixDialog*>();
        childNamed<QLineEdit>(dialog, "BestSixList")
            ->setText(QString::fromStdString(session.workspace.list("steady.lst", steady).string()));
        childNamed<QPushButton>(dialog, "BestSixSearch")->click();
        auto* results = childNamed<QTableWidget>(dialog, "BestSixResults");
        QVERIFY(results->rowCount() > 2);
        results->selectRow(2);
        childNamed<QPushButton>(dialog, "BestSixApply")->click();
        QCOMPARE(session.caption("mnuundo"), QString("&Undo Apply Best Six row 3"));
        QCOMPARE(session.fundSelector(0)->count(), 7);
        session.trigger("mnuundo");
        QCOMPARE(session.fundSelector(0)->count(), 6);
        QCOMPARE(session.fundSelector(0)->currentText(), before);
        session.verifyWindowShowsTheState();
    }

    // With real message boxes, one typed entry that takes the total over
    // 100% says so once, whether Enter or Tab ends it.
    void overOneHundredPercentIsToldOncePerTypedEntry() {
        for (const Qt::Key end : {Qt::Key_Return, Qt::Key_Tab}) {
            Session session;
            QtUserInterface port;
            session.start(port);
            port.setWindow(session.window.get());
            port.setRedraw([&session] { session.window->refresh(); });
            session.window->show();
            QVERIFY(QTest::qWaitForWindowActive(session.window.get()));
            emit session.allocationSelector(0)->activated(15);  // 75%
            int boxes = 0;
            QTimer closer;
            connect(&closer, &QTimer::timeout, [&boxes] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    QCOMPARE(box->text(), QString("Mix Parameters Over 100%"));
                    ++boxes;
                    box->accept();
                }
            });
            closer.start(20);
            QComboBox* second = session.allocationSelector(1);
            second->setFocus();
            second->lineEdit()->selectAll();
            QTest::keyClicks(second, "50");
            QTest::keyClick(second, end);
            QTest::qWait(200);
            // Moving on after Enter takes nothing more.
            QTest::keyClick(second, Qt::Key_Tab);
            QTest::qWait(200);
            QCOMPARE(boxes, 1);
            QCOMPARE(session.find<QLineEdit>("Text7")->text(), QString(" 125%"));
        }
    }
};

}  // namespace

QTEST_MAIN(WindowStateTest)
#include "window_state_test.moc"
