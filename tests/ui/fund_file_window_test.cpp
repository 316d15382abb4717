/*
 * Qt Test cases for FundFileWindow, the editor of one fund's yearly returns, built on a scripted
 * user interface, a workspace folder, the year 2026 and English number formats. Each test types
 * into the window's named boxes, triggers File menu actions and checks the results. The checks
 * cover the .mfd text written to the workspace, the questions and messages the script recorded,
 * the Tab order and the window's placement. Answers to the window's questions are queued on the
 * script before the action that asks them.
 */
#include "number_formats.hpp"
#include "ui/fund_file_window.hpp"
#include "fund_workspace.hpp"
#include "app/scripted_user_interface.hpp"
#include "temporary_folder.hpp"

#include "widget_lookup.hpp"

#include <QAction>
#include <QComboBox>
#include <QScreen>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

using namespace marivelt;
using marivelt::testing::childNamed;
using marivelt::testing::contentOf;
using marivelt::testing::FundWorkspace;

namespace {

class FundFileWindowTest : public QObject {
    Q_OBJECT

private slots:
    void createsAFundFromNothingAndOpensItAgain() {
        FundWorkspace workspace;
        ScriptedUserInterface ui;
        // Year boxes Text5_0 to Text5_20 count down from the given year, 2026 to 2006. Return box
        // Text5_(21 + k) holds the return for year box k, so Text5_22 is 2025.
        FundFileWindow window(ui, workspace.path(), 2026, kEnglishNumbers);
        QCOMPARE(window.windowTitle(), QString("Fund File "));
        auto box = [&](const QString& name) { return childNamed<QLineEdit>(&window, name); };
        QCOMPARE(box("Text5_0")->text(), QString("2026"));
        QCOMPARE(box("Text5_20")->text(), QString("2006"));
        // Every year box but the last is read-only. The type box Text3 is read-only too and is
        // filled only from the type selector.
        QVERIFY(box("Text5_19")->isReadOnly());
        QVERIFY(!box("Text5_20")->isReadOnly());
        QVERIFY(box("Text3")->isReadOnly());
        auto* types = childNamed<QComboBox>(&window, "Combo2");
        // The selector lists 29 types from b1 to s9 and shows "Type" until one is picked.
        QCOMPARE(types->count(), 29);
        QCOMPARE(types->itemText(0), QString("b1"));
        QCOMPARE(types->itemText(28), QString("s9"));
        QCOMPARE(types->currentText(), QString("Type"));

        QTest::keyClicks(box("Text1"), "Window Fund");
        // Text2 is typed as 00, but after saving it reads 02, the number in the saved file's name.
        QTest::keyClicks(box("Text2"), "00");
        emit types->activated(types->findText("i4"));
        QCOMPARE(box("Text3")->text(), QString("i4"));
        QTest::keyClicks(box("Text4"), "WINDO");
        QTest::keyClicks(box("Text5_21"), "7.5");
        QTest::keyClicks(box("Text5_22"), "-3");
        childNamed<QAction>(&window, "mnusavenewedit")->trigger();
        // No message means the save went through without refusing or asking.
        QVERIFY(ui.messages().empty());
        QCOMPARE(box("Text2")->text(), QString("02"));
        // The file name joins the name, number, type and code. Each line is a year with its return
        // to two decimals and a percent sign, ended by CRLF, and only years with a return are
        // written.
        QCOMPARE(contentOf(workspace.path() / "Window Fund 02 i4 WINDO.mfd"), std::string("2026 7.50%\r\n2025 -3.00%\r\n"));

        childNamed<QAction>(&window, "mnunewdatafile")->trigger();
        QCOMPARE(box("Text1")->text(), QString());
        QCOMPARE(box("Text5_21")->text(), QString());
        // New clears the typed fields but the year column still starts at 2026.
        QCOMPARE(box("Text5_0")->text(), QString("2026"));

        // The queued path is what the open dialog returns. Reading the file back shows its returns
        // with two decimals, so 7.5 reads 7.50.
        ui.chooseNext(workspace.path() / "Window Fund 02 i4 WINDO.mfd");
        childNamed<QAction>(&window, "mnuopenmfd")->trigger();
        QCOMPARE(box("Text1")->text(), QString("Window Fund"));
        QCOMPARE(box("Text3")->text(), QString("i4"));
        QCOMPARE(box("Text5_21")->text(), QString("7.50"));
        QCOMPARE(box("Text5_22")->text(), QString("-3.00"));
    }

    void opensInTheMiddleOfTheScreen() {
        FundWorkspace workspace;
        ScriptedUserInterface ui;
        FundFileWindow window(ui, workspace.path(), 2026, kEnglishNumbers);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Placed before the frame is known: off by no more than the frame's width.
        const QPoint offset =
            window.frameGeometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
        // The window's centre may sit up to 8 pixels, in Manhattan length, from the centre of the
        // primary screen's available area.
        QVERIFY2(offset.manhattanLength() <= 8, qPrintable(QString("%1 pixels off").arg(offset.manhattanLength())));
    }

    // Tab goes through the boxes the user types into, left to right and
    // down the rows, past the locked type and year boxes.
    void tabPassesTheLockedBoxesBy() {
        FundWorkspace workspace;
        ScriptedUserInterface ui;
        FundFileWindow window(ui, workspace.path(), 2026, kEnglishNumbers);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        childNamed<QLineEdit>(&window, "Text1")->setFocus();
        QStringList stops{"Text1"};
        // Twenty-six Tabs from Text1 should pass Text2, Combo2, Text4 and returns Text5_21 to
        // Text5_40, then Text5_20 and Text5_41, and wrap to Text1. The read-only boxes are never
        // stops.
        for (int k = 0; k < 26; ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            stops << QApplication::focusWidget()->objectName();
        }
        // Return boxes are Text5_21 ... Text5_41; the last year box, Text5_20, may be typed into.
        QStringList expected{"Text1", "Text2", "Combo2", "Text4"};
        for (int k = 0; k < 20; ++k) {
            expected << QString("Text5_%1").arg(21 + k);
        }
        expected << "Text5_20"
                 << "Text5_41"
                 << "Text1";
        QCOMPARE(stops, expected);

        // The File menu's Alt letters and shortcuts.
        const std::tuple<const char*, const char*, QKeySequence> items[] = {
            {"mnuopenmfd", "&Open Fund Data File", QKeySequence(Qt::CTRL | Qt::Key_O)},
            {"mnunewdatafile", "&New Data File", QKeySequence(Qt::CTRL | Qt::Key_N)},
            {"mnusavenewedit", "&Save new or edited file", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"mnuimport", "&Import Returns...", QKeySequence()},
            {"mnuexit", "E&xit", QKeySequence(Qt::CTRL | Qt::Key_W)},
        };
        // Import is the only File item without a shortcut.
        for (const auto& [name, caption, keys] : items) {
            auto* action = childNamed<QAction>(&window, name);
            QCOMPARE(action->text(), QString(caption));
            QCOMPARE(action->shortcut(), keys);
        }
        // Ctrl+S on an empty window refuses with a single message about the file name.
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(ui.messageTexts(), std::vector<std::string>{"Problems with filename"});
    }

    // Exit asks about a changed return; Cancel keeps the window and the
    // edit, Save writes the file and closes.
    void exitAsksToSaveAChangedReturn() {
        FundWorkspace workspace;
        ScriptedUserInterface ui;
        // The window is created on the heap under a QPointer because closing it deletes it, and
        // the QPointer turns null once that happens.
        QPointer<FundFileWindow> window = new FundFileWindow(ui, workspace.path(), 2026, kEnglishNumbers);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto box = [&](const QString& name) { return childNamed<QLineEdit>(window, name); };
        auto* exit = childNamed<QAction>(window, "mnuexit");
        QTest::keyClicks(box("Text1"), "Exit Fund");
        QTest::keyClicks(box("Text2"), "01");
        emit childNamed<QComboBox>(window, "Combo2")->activated(0);
        QTest::keyClicks(box("Text4"), "EXITF");
        QTest::keyClicks(box("Text5_21"), "3.25");
        // Cancel is queued before Exit so the save question is answered with it, leaving the
        // window open and the typed 3.25 in place.
        ui.answerNext(MessageAnswer::Cancel);
        exit->trigger();
        QCOMPARE(ui.messageTexts(), std::vector<std::string>{"Save changes to Untitled?"});
        QVERIFY(window->isVisible());
        QCOMPARE(box("Text5_21")->text(), QString("3.25"));

        ui.answerNext(MessageAnswer::Save);
        // Closing the window asks the same question again, so the recorded messages reach two. The
        // Save answer writes the file before the window closes.
        window->close();
        QCOMPARE(ui.messages().size(), std::size_t(2));
        QCOMPARE(contentOf(workspace.path() / "Exit Fund 01 b1 EXITF.mfd"), std::string("2026 3.25%\r\n"));
        QVERIFY(!window->isVisible());
        // Posted deferred deletions are delivered here without running the event loop, so the
        // window's deletion can be checked at once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());  // closed for good

        // Nothing typed: Exit closes without a word.
        QPointer<FundFileWindow> untouched = new FundFileWindow(ui, workspace.path(), 2026, kEnglishNumbers);
        untouched->show();
        childNamed<QAction>(untouched, "mnuexit")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(untouched.isNull());
        // The interface is shared with the first window, so the count staying at two shows the
        // untouched window asked nothing.
        QCOMPARE(ui.messages().size(), std::size_t(2));
    }

    void newAndOpenAskFirstAndCancelKeepsTheEdits() {
        FundWorkspace workspace;
        ScriptedUserInterface ui;
        FundFileWindow window(ui, workspace.path(), 2026, kEnglishNumbers);
        auto* returnBox = childNamed<QLineEdit>(&window, "Text5_23");
        QTest::keyClicks(returnBox, "-4");
        ui.answerNext(MessageAnswer::Cancel);
        childNamed<QAction>(&window, "mnunewdatafile")->trigger();
        QCOMPARE(returnBox->text(), QString("-4"));
        ui.answerNext(MessageAnswer::Cancel);
        // Cancelling the save question for Open stops before any file dialog is shown.
        childNamed<QAction>(&window, "mnuopenmfd")->trigger();
        QVERIFY(ui.dialogs().empty());
        ui.answerNext(MessageAnswer::Discard);
        childNamed<QAction>(&window, "mnunewdatafile")->trigger();
        QCOMPARE(returnBox->text(), QString());
        QCOMPARE(ui.messageTexts(), std::vector<std::string>(3, "Save changes to Untitled?"));
        // Each of the three queued answers was used by one of the three identical questions.
        QVERIFY(ui.scriptUsedUp());
    }

    // Leaving a return box that does not read as a number frames it in red,
    // its tooltip giving Save's reason; a number clears the mark.
    void aReturnThatIsNotANumberIsMarkedOnLeavingItsBox() {
        FundWorkspace workspace;
        ScriptedUserInterface ui;
        FundFileWindow window(ui, workspace.path(), 2026, kEnglishNumbers);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* returnBox = childNamed<QLineEdit>(&window, "Text5_22");  // 2025
        const QString reason =
            "The return for 2025, \"abc\", is not a number.  Type it as a percentage such as 12.34 or -5.2.";
        returnBox->setFocus();
        QTest::keyClicks(returnBox, "abc");
        // The mark is set only when focus leaves the box, not while typing.
        QVERIFY(!returnBox->property("refused").toBool());  // not while typing
        QTest::keyClick(returnBox, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString("Text5_23"));
        QVERIFY(returnBox->property("refused").toBool());
        QCOMPARE(returnBox->toolTip(), reason);
        // Only the box left with a bad value is marked, and its neighbour stays clear.
        QVERIFY(!childNamed<QLineEdit>(&window, "Text5_21")->property("refused").toBool());

        // Save still refuses it, with the same words.
        QTest::keyClicks(childNamed<QLineEdit>(&window, "Text1"), "Marked");
        QTest::keyClicks(childNamed<QLineEdit>(&window, "Text2"), "01");
        emit childNamed<QComboBox>(&window, "Combo2")->activated(0);
        QTest::keyClicks(childNamed<QLineEdit>(&window, "Text4"), "MARKD");
        childNamed<QAction>(&window, "mnusavenewedit")->trigger();
        // Save gives the same reason as the tooltip and leaves the mark in place.
        QCOMPARE(ui.messages().back().text, reason.toStdString());
        QVERIFY(returnBox->property("refused").toBool());

        returnBox->setFocus();
        returnBox->selectAll();
        QTest::keyClicks(returnBox, "4.5");
        QTest::keyClick(returnBox, Qt::Key_Tab);
        // Leaving the box with a valid number clears both the mark and the tooltip.
        QVERIFY(!returnBox->property("refused").toBool());
        QCOMPARE(returnBox->toolTip(), QString());
    }

    void savingWithAProblemSaysWhichAndWritesNothing() {
        FundWorkspace workspace;
        ScriptedUserInterface ui;
        FundFileWindow window(ui, workspace.path(), 2026, kEnglishNumbers);
        QTest::keyClicks(childNamed<QLineEdit>(&window, "Text1"), "Nameless");
        QTest::keyClicks(childNamed<QLineEdit>(&window, "Text2"), "01");
        childNamed<QAction>(&window, "mnusavenewedit")->trigger();
        QCOMPARE(ui.messageTexts(), std::vector<std::string>{"Need valid fund type"});
        // With no type picked, Save names that problem and the workspace folder stays empty.
        QVERIFY(std::filesystem::is_empty(workspace.path()));
    }
};

}  // namespace

QTEST_MAIN(FundFileWindowTest)
#include "fund_file_window_test.moc"
