/*
 * Tests the fund setup window and the default-list chooser through a Session fixture: a workspace
 * of fund files, an Analyzer whose dialogs are answered by a ScriptedUserInterface, and one window
 * built over them. Tests fill the workspace before calling open(), because open() starts the
 * analyzer and builds the window, which lists the folder then. Each answer a dialog will need is
 * queued with chooseNext or answerNext before the click that asks for it. Results are read from
 * the list boxes and labels, the default list file on disk, the reload and open counters, and the
 * analyzer's state.
 */
#include "app/analyzer.hpp"
#include "widget_lookup.hpp"
#include "ui/folder_browser.hpp"
#include "ui/fund_default_window.hpp"
#include "files/fund_list_file.hpp"
#include "ui/fund_setup_window.hpp"
#include "fund_workspace.hpp"
#include "app/scripted_user_interface.hpp"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <type_traits>

using namespace marivelt;
using marivelt::testing::contentOf;
using marivelt::testing::FundWorkspace;

namespace {

// The only message expected after open() on a workspace with no default list, and again after a
// reload from an emptied default list.
constexpr const char* kNoFunds = "You did not select any funds.  Please run setup and select six or more funds";

// Keeps the order of the names, so the result compares directly with itemsOf.
QStringList qtNames(const std::vector<std::string>& names) {
    QStringList list;
    for (const auto& name : names) {
        list << QString::fromStdString(name);
    }
    return list;
}

// Rows are read top to bottom; the tests check order, both as clicked and as sorted.
QStringList itemsOf(const QListWidget* box) {
    QStringList items;
    for (int row = 0; row < box->count(); ++row) {
        items << box->item(row)->text();
    }
    return items;
}

// A click on the entry with this text, as the user makes it.
void clickItem(QListWidget* box, const QString& text) {
    // MatchExactly, so "Setupx" never matches "Setupxx", since each generated fund name is a
    // prefix of the next.
    const auto found = box->findItems(text, Qt::MatchExactly);
    if (found.isEmpty()) {
        // qFatal ends the whole run, not just the current test: there is no entry to click.
        qFatal("no entry %s in %s", qPrintable(text), qPrintable(box->objectName()));
    }
    // An item out of view has a rect outside the viewport, so without scrolling the click would
    // miss it.
    box->scrollToItem(found.first());
    QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualItemRect(found.first()).center());
}

// Enters a folder of the folder box from the keyboard.
void enterFolder(QListWidget* dir1, const QString& name) {
    const auto found = dir1->findItems(name, Qt::MatchExactly);
    if (found.isEmpty()) {
        qFatal("no folder %s", qPrintable(name));
    }
    // Return acts on the current item, so the folder is made current first.
    dir1->setCurrentItem(found.first());
    QTest::keyClick(dir1, Qt::Key_Return);
}

// An analyzer on a workspace, its dialogs answered by a script, and one
// setup window over it. The reload does what the main window's does.
template <typename Window>
struct Session {
    // Members are built in declaration order: workspace and ui must exist before analyzer, whose
    // initializer uses both.
    FundWorkspace workspace;
    ScriptedUserInterface ui;
    Analyzer analyzer{ui, workspace.path()};
    // Count the calls to the reload and open-list callbacks given to the window; opens can only
    // rise for FundSetupWindow, the one window handed that callback.
    int reloads = 0;
    int opens = 0;
    // A QPointer turns null once the window deletes itself, which is how the tests see it close on
    // finishing.
    QPointer<Window> window;

    // Deleting a null pointer does nothing, so this is harmless when the window has already
    // deleted itself.
    ~Session() { delete window.data(); }

    void open() {
        analyzer.start();
        const auto reload = [this] {
            ++reloads;
            // Reopening the default list makes analyzer.state() reflect whatever default the
            // window just wrote.
            analyzer.openDefaultList();
        };
        // FundSetupWindow takes a third callback to open a newly made list; if constexpr keeps the
        // other branch from being compiled for FundDefaultWindow.
        if constexpr (std::is_same_v<Window, FundSetupWindow>) {
            window = new Window(analyzer, reload, [this](const std::filesystem::path& list) {
                ++opens;
                analyzer.openListFile(list);
            });
        } else {
            window = new Window(analyzer, reload);
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    }

    template <typename Widget>
    Widget* find(const QString& name) const {
        return testing::childNamed<Widget>(window.get(), name);
    }
    QListWidget* box(const QString& name) const { return find<QListWidget>(name); }
    QString label(const QString& name) const { return find<QLabel>(name)->text(); }
    // Near the left edge: an option button takes clicks on its circle and caption only.
    void click(const QString& name) const {
        // QAbstractButton covers both the push buttons and the option buttons.
        auto* button = find<QAbstractButton>(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
    }
    // The file's bytes as written, e.g. "name\r\n" for a one-fund list.
    std::string defaultList() const { return contentOf(workspace.path() / kDefaultListFileName); }

    // Creates the fund files as a side effect: k = 0 gives "Setupx" with 6 years, k = 2 gives
    // "Setupxxx" with 8. Because each name extends the previous one, index order is name order.
    std::vector<std::string> funds(int count) const {
        std::vector<std::string> names;
        for (int k = 0; k < count; ++k) {
            names.push_back(workspace.fundOfYears("Setup" + std::string(k + 1, 'x'), "s2", 6 + k));
        }
        return names;
    }
};

class SetupWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void builderCarriesItsControls() {
        Session<FundSetupWindow> session;
        session.open();
        FundSetupWindow& window = *session.window;
        QCOMPARE(window.objectName(), QString("Fundsetup"));
        QCOMPARE(window.windowTitle(), QString("Fund Setup"));
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        // The window's background is expected to be the grey 192,192,192.
        QCOMPARE(window.palette().color(QPalette::Window), QColor(192, 192, 192));
        const QList<QAction*> menu = window.menuBar()->actions();
        QCOMPARE(menu.size(), qsizetype(1));
        QCOMPARE(menu[0]->objectName(), QString("mnuexit"));
        QCOMPARE(menu[0]->text().remove('&'), QString("Exit"));
        // The mnemonic comes from the ampersand marker in the action's text, expected as Alt+X.
        QCOMPARE(QKeySequence::mnemonic(menu[0]->text()), QKeySequence(Qt::ALT | Qt::Key_X));
        const std::pair<const char*, const char*> captions[] = {
            {"Label1", "Click a fund to add it"}, {"Label2", "Click a fund to remove it"}, {"Label3", "0 Funds"}};
        for (const auto& [name, text] : captions) {
            QCOMPARE(session.label(name), QString(text));
        }
        QCOMPARE(session.find<QPushButton>("Command2")->text(), QString("Add All Funds"));
        QCOMPARE(session.find<QPushButton>("Command1")->text(), QString("Create Fund List"));
        QCOMPARE(session.find<QPushButton>("Command3")->text(), QString("Sort by Name"));
        // The browsing controls and the list sit inside the frame.
        QCOMPARE(session.box("File1")->parentWidget()->objectName(), QString("Frame1"));
        QCOMPARE(session.box("List1")->parentWidget()->objectName(), QString("Frame1"));
    }

    void clicksAddAndRemoveBareNamesFromAnyFolder() {
        Session<FundSetupWindow> session;
        // Besides three funds, the folder holds a text file, a list file and a subfolder fund;
        // only the three funds should appear in File1.
        const auto alpha = session.workspace.fundOfYears("Alpha", "s1", 5);
        const auto beta = session.workspace.fundOfYears("beta", "b2", 4);
        const auto hidden = session.workspace.fundOfYears(".Hidden", "mm", 3);
        session.workspace.write("notes.txt", "not a fund\r\n");
        session.workspace.list("old.lst", {alpha});
        std::filesystem::create_directory(session.workspace.path() / "more");
        session.workspace.write("more/Gamma 02 i1 GAMMA.mfd", "2004 1.00%\r\n2003 2.00%\r\n");
        session.open();

        QListWidget* file1 = session.box("File1");
        QListWidget* list1 = session.box("List1");
        // Expected order: ".Hidden", then "Alpha", then "beta".
        QCOMPARE(itemsOf(file1), qtNames({hidden, alpha, beta}));
        // Alpha is clicked twice: duplicates are kept, so the count reads 3.
        for (const auto& name : {alpha, beta, alpha}) {
            clickItem(file1, QString::fromStdString(name));
        }
        QCOMPARE(itemsOf(list1), qtNames({alpha, beta, alpha}));
        QCOMPARE(session.label("Label3"), QString("3 Funds"));
        clickItem(list1, QString::fromStdString(beta));
        QCOMPARE(itemsOf(list1), qtNames({alpha, alpha}));
        QCOMPARE(session.label("Label3"), QString("2 Funds"));
        list1->scrollToItem(list1->item(0));
        // Clicks row 0, the first of the two equal Alpha entries; the label then turns singular.
        QTest::mouseClick(list1->viewport(), Qt::LeftButton, {}, list1->visualItemRect(list1->item(0)).center());
        QCOMPARE(session.label("Label3"), QString("1 Fund"));

        QListWidget* dir1 = session.box("Dir1");
        // Dir1 lists folders, ".." included, and no files.
        QCOMPARE(itemsOf(dir1), (QStringList{"..", "more"}));
        enterFolder(dir1, "more");
        QCOMPARE(itemsOf(file1), QStringList{"Gamma 02 i1 GAMMA.mfd"});
        QCOMPARE(itemsOf(dir1), QStringList{".."});
        clickItem(file1, "Gamma 02 i1 GAMMA.mfd");
        // A fund from the subfolder goes in under its bare file name, with no folder.
        QCOMPARE(itemsOf(list1), qtNames({alpha, "Gamma 02 i1 GAMMA.mfd"}));
        enterFolder(dir1, "..");
        QCOMPARE(itemsOf(file1), qtNames({hidden, alpha, beta}));
    }

    void enterAddsAFundAndDeleteRemovesAnEntry() {
        Session<FundSetupWindow> session;
        const auto names = session.funds(3);
        session.open();
        // Key clicks go to the focused widget, so the window must be active first.
        QVERIFY(QTest::qWaitForWindowActive(session.window.data()));
        QListWidget* file1 = session.box("File1");
        QListWidget* list1 = session.box("List1");
        file1->setFocus();
        file1->setCurrentRow(0);
        QTest::keyClick(file1, Qt::Key_Return);
        // Two Downs move the current row from 0 to 2, so names[0] and names[2] are added.
        QTest::keyClick(file1, Qt::Key_Down);
        QTest::keyClick(file1, Qt::Key_Down);
        QTest::keyClick(file1, Qt::Key_Enter);  // the keypad's
        QCOMPARE(itemsOf(list1), qtNames({names[0], names[2]}));
        QCOMPARE(session.label("Label3"), QString("2 Funds"));

        list1->setFocus();
        list1->setCurrentRow(0);
        QTest::keyClick(list1, Qt::Key_Delete);
        QCOMPARE(itemsOf(list1), qtNames({names[2]}));
        QCOMPARE(session.label("Label3"), QString("1 Fund"));
        QTest::keyClick(list1, Qt::Key_Delete);  // the entry that moved up is the current one
        QCOMPARE(list1->count(), 0);
        QTest::keyClick(list1, Qt::Key_Delete);  // nothing left: nothing happens
        QCOMPARE(session.label("Label3"), QString("0 Funds"));
    }

    void driveBoxMovesTheFolderBox() {
        Session<FundSetupWindow> session;
        session.open();
        auto* drive1 = session.find<QComboBox>("Drive1");
        auto* browser = session.window->findChild<FolderBrowser*>();
        QVERIFY(browser);
        const QString start = QString::fromStdString(session.workspace.path().string());
        QCOMPARE(browser->folder(), QDir::cleanPath(start));
        // Each Drive1 entry carries a root path as data; the current one is a prefix of the
        // starting folder.
        QVERIFY(start.startsWith(drive1->currentData().toString()));
        const int root = drive1->findData(QDir::rootPath());
        const int home = drive1->findData(QDir::homePath());
        QVERIFY(root >= 0);
        QVERIFY(home >= 0);
        // Emitting activated stands in for the user picking the entry.
        emit drive1->activated(home);
        QCOMPARE(browser->folder(), QDir::homePath());
        emit drive1->activated(root);
        QCOMPARE(browser->folder(), QDir::rootPath());
        QVERIFY(!itemsOf(session.box("Dir1")).contains(".."));
        // At the root there is no "..", and a common top-level folder is expected.
        QVERIFY(itemsOf(session.box("Dir1")).contains("tmp") || itemsOf(session.box("Dir1")).contains("usr"));
    }

    void addAllThenCreateMakesTheNewListTheDefault() {
        Session<FundSetupWindow> session;
        const auto names = session.funds(6);
        session.open();
        // No default list exists yet, so open() raises the no-funds message.
        QCOMPARE(session.ui.messageTexts(), std::vector<std::string>{kNoFunds});
        QCOMPARE(itemsOf(session.box("File1")), qtNames(names));

        session.click("Command2");
        QCOMPARE(itemsOf(session.box("List1")), itemsOf(session.box("File1")));
        QCOMPARE(session.label("Label3"), QString("6 Funds"));
        const auto file = session.workspace.path() / "new.lst";
        session.ui.chooseNext(file);
        // Yes to the first question makes the new list the default.
        session.ui.answerNext(MessageAnswer::Yes);
        session.click("Command1");

        // Add All keeps File1's order; selectors sit at positions 0..5 with year counts 6..11,
        // matching funds(6).
        QCOMPARE(readFundList(file), names);
        QCOMPARE(session.defaultList(), contentOf(file));
        QCOMPARE(session.reloads, 1);
        const MainState& state = session.analyzer.state();
        QCOMPARE(state.fundList.size(), 6u);
        for (int k = 0; k < 6; ++k) {
            QCOMPARE(state.fundSelectors[k].position, k);
            QCOMPARE(state.yearCounts[k], 6 + k);
        }
        // After creating the list, the window deletes itself.
        QTRY_VERIFY(session.window.isNull());
    }

    void tooFewFundsKeepTheWindowAndNoKeepsTheDefault() {
        Session<FundSetupWindow> session;
        const auto names = session.funds(6);
        // The default holds one fund, so any change to it shows in the file and in the state.
        session.workspace.defaultList({names[0]});
        session.open();
        for (int k = 0; k < 5; ++k) {
            clickItem(session.box("File1"), QString::fromStdString(names[k]));
        }
        session.click("Command1");
        // Five funds are refused: the window stays open and List1 keeps its five entries.
        QCOMPARE(session.ui.messageTexts().back(), std::string("You did not select enough funds.  Select six or more"));
        QVERIFY(session.window->isVisible());
        QCOMPARE(session.box("List1")->count(), 5);

        clickItem(session.box("File1"), QString::fromStdString(names[5]));
        const auto file = session.workspace.path() / "six.lst";
        session.ui.chooseNext(file);
        // The first No declines making the list the default; the second declines opening it now.
        // Neither callback then runs.
        session.ui.answerNext(MessageAnswer::No);
        session.ui.answerNext(MessageAnswer::No);
        session.click("Command1");
        QCOMPARE(readFundList(file), names);
        QCOMPARE(session.defaultList(), names[0] + "\r\n");
        QCOMPARE(session.reloads, 0);
        QCOMPARE(session.opens, 0);
        QCOMPARE(session.analyzer.state().fundList.size(), 1u);
        QTRY_VERIFY(session.window.isNull());
    }

    // Funds go in as clicked; Sort by Name sorts them, and the list made
    // and opened in the main window holds them so.
    void theOrderClickedStandsUntilSortedAndTheNewListOpens() {
        Session<FundSetupWindow> session;
        // Six of the seven are clicked, out of order; names[4] is left out.
        const auto names = session.funds(7);  // Setupx, Setupxx, ...: in name order
        session.open();
        const int clicks[] = {6, 2, 0, 5, 1, 3};
        std::vector<std::string> clicked;
        for (const int k : clicks) {
            clickItem(session.box("File1"), QString::fromStdString(names[k]));
            clicked.push_back(names[k]);
        }
        QCOMPARE(itemsOf(session.box("List1")), qtNames(clicked));

        session.click("Command3");
        // Sorting gives indexes 0,1,2,3,5,6.
        const std::vector<std::string> sorted{names[0], names[1], names[2], names[3], names[5], names[6]};
        QCOMPARE(itemsOf(session.box("List1")), qtNames(sorted));
        QCOMPARE(session.label("Label3"), QString("6 Funds"));
        // A click removes the entry it lands on in the sorted list.
        clickItem(session.box("List1"), QString::fromStdString(names[0]));
        // A fund added after sorting is appended at the end: the sort is applied once, not kept.
        clickItem(session.box("File1"), QString::fromStdString(names[4]));
        const std::vector<std::string> made{names[1], names[2], names[3], names[5], names[6], names[4]};
        QCOMPARE(itemsOf(session.box("List1")), qtNames(made));

        const auto file = session.workspace.path() / "mine.lst";
        session.ui.chooseNext(file);
        // No to the default question and Yes to opening now: the open callback runs, the reload
        // callback does not.
        session.ui.answerNext(MessageAnswer::No);
        session.ui.answerNext(MessageAnswer::Yes);
        session.click("Command1");
        QCOMPARE(readFundList(file), made);
        QCOMPARE(session.opens, 1);
        QCOMPARE(session.reloads, 0);
        QCOMPARE(session.analyzer.state().fundList, made);
        QCOMPARE(session.ui.messageTexts().back(), std::string("Open the new fund list now?"));
        QTRY_VERIFY(session.window.isNull());
    }

    void cancelledSaveAndExitDiscardNothingButTheWindow() {
        Session<FundSetupWindow> session;
        session.funds(6);
        session.open();
        session.click("Command2");
        // A cancelled file dialog writes nothing and leaves the window open with its six entries.
        session.ui.chooseNext(std::nullopt);
        session.click("Command1");
        QVERIFY(session.window->isVisible());
        QCOMPARE(session.label("Label3"), QString("6 Funds"));
        session.find<QAction>("mnuexit")->trigger();
        QTRY_VERIFY(session.window.isNull());
        // No further question was asked after the cancel, so no queued answer is left over.
        QVERIFY(session.ui.scriptUsedUp());
        QCOMPARE(session.reloads, 0);
    }

    void chooserUsesTheWorkingDirectorysListOfThePickedName() {
        Session<FundDefaultWindow> session;
        const auto names = session.funds(6);
        // The working directory's six.lst holds six funds; other/six.lst holds one. The count
        // after the reload shows which was used.
        session.workspace.list("six.lst", names);
        std::filesystem::create_directory(session.workspace.path() / "other");
        session.workspace.list("other/six.lst", {names[0]});
        session.workspace.list("other/else.lst", {names[1]});
        session.open();
        FundDefaultWindow& window = *session.window;
        QCOMPARE(window.objectName(), QString("Funddef"));
        QCOMPARE(window.windowTitle(), QString("Marivelt"));
        QVERIFY(session.find<QRadioButton>("Option1_0")->isChecked());
        QCOMPARE(session.find<QLineEdit>("Text1")->text(), QString());
        // File1 here lists .lst files only; the fund files in the same folder are not shown.
        QCOMPARE(itemsOf(session.box("File1")), QStringList{"six.lst"});

        enterFolder(session.box("Dir1"), "other");
        QCOMPARE(itemsOf(session.box("File1")), (QStringList{"else.lst", "six.lst"}));
        clickItem(session.box("File1"), "six.lst");
        // Picking a file fills Text1 with its bare name, without its folder.
        QCOMPARE(session.find<QLineEdit>("Text1")->text(), QString("six.lst"));
        session.click("Command1");

        QCOMPARE(session.defaultList(), contentOf(session.workspace.path() / "six.lst"));
        QCOMPARE(session.reloads, 1);
        QCOMPARE(session.analyzer.state().fundList.size(), 6u);
        QCOMPARE(session.analyzer.state().fundSelectors[5].position, 5);
        QTRY_VERIFY(session.window.isNull());
    }

    void noDefaultEmptiesTheDefaultAndTheMainWindowWarns() {
        Session<FundDefaultWindow> session;
        session.workspace.defaultList(session.funds(6));
        session.open();
        QVERIFY(session.ui.messages().empty());
        // Choosing no default writes an empty default file rather than removing it; the reload
        // then raises the no-funds message.
        session.click("Option1_1");
        session.click("Command1");
        QVERIFY(std::filesystem::exists(session.workspace.path() / kDefaultListFileName));
        QCOMPARE(session.defaultList(), std::string());
        QCOMPARE(session.reloads, 1);
        QCOMPARE(session.ui.messageTexts(), std::vector<std::string>{kNoFunds});
        QTRY_VERIFY(session.window.isNull());
    }

    void unknownNameKeepsTheWindowOpenAndCancelChangesNothing() {
        Session<FundDefaultWindow> session;
        session.workspace.defaultList(session.funds(6));
        const std::string before = session.defaultList();
        session.open();
        QTest::keyClicks(session.find<QLineEdit>("Text1"), "missing.lst");
        // An unknown list name gets an exclamation message and keeps the window open.
        session.click("Command1");
        QCOMPARE(session.ui.messages().size(), std::size_t(1));
        QCOMPARE(session.ui.messages()[0].icon, MessageIcon::Exclamation);
        QVERIFY(session.window->isVisible());

        // Another choice can follow: Return in the name box accepts it.
        session.click("Option1_1");
        session.click("Option1_0");
        session.find<QLineEdit>("Text1")->clear();
        QTest::keyClicks(session.find<QLineEdit>("Text1"), "still missing.lst");
        // Return in Text1 accepts just as Command1 does, hence a second message.
        QTest::keyClick(session.find<QLineEdit>("Text1"), Qt::Key_Return);
        QCOMPARE(session.ui.messages().size(), std::size_t(2));
        QVERIFY(session.window->isVisible());

        // Command2 closes the window with no reload and leaves the default file as it was.
        session.click("Command2");
        QTRY_VERIFY(session.window.isNull());
        QCOMPARE(session.defaultList(), before);
        QCOMPARE(session.reloads, 0);
    }
};

}  // namespace

QTEST_MAIN(SetupWindowsTest)
#include "setup_windows_test.moc"
