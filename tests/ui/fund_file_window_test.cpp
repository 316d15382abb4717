#include "ui/fund_file_window.hpp"
#include "fund_workspace.hpp"
#include "app/scripted_user_interface.hpp"
#include "temporary_folder.hpp"

#include <QAction>
#include <QComboBox>
#include <QScreen>
#include <QLineEdit>
#include <QtTest>

using namespace marivelt;
using marivelt::testing::contentOf;
using marivelt::testing::FundWorkspace;

namespace {

class FundFileWindowTest : public QObject {
    Q_OBJECT

private slots:
    void createsAFundFromNothingAndOpensItAgain() {
        FundWorkspace workspace;
        ScriptedUserInterface ui;
        FundFileWindow window(ui, workspace.path(), 2026, '.');
        QCOMPARE(window.windowTitle(), QString("Fund File "));
        auto box = [&](const QString& name) { return window.findChild<QLineEdit*>(name); };
        QCOMPARE(box("Text5_0")->text(), QString("2026"));
        QCOMPARE(box("Text5_20")->text(), QString("2006"));
        QVERIFY(box("Text5_19")->isReadOnly());
        QVERIFY(!box("Text5_20")->isReadOnly());
        QVERIFY(box("Text3")->isReadOnly());
        auto* types = window.findChild<QComboBox*>("Combo2");
        QCOMPARE(types->count(), 29);
        QCOMPARE(types->itemText(0), QString("b1"));
        QCOMPARE(types->itemText(28), QString("s9"));
        QCOMPARE(types->currentText(), QString("Type"));

        QTest::keyClicks(box("Text1"), "Window Fund");
        QTest::keyClicks(box("Text2"), "00");
        emit types->activated(types->findText("i4"));
        QCOMPARE(box("Text3")->text(), QString("i4"));
        QTest::keyClicks(box("Text4"), "WINDO");
        QTest::keyClicks(box("Text5_21"), "7.5");
        QTest::keyClicks(box("Text5_22"), "-3");
        window.findChild<QAction*>("mnusavenewedit")->trigger();
        QVERIFY(ui.messages().empty());
        QCOMPARE(box("Text2")->text(), QString("02"));
        QCOMPARE(contentOf(workspace.path() / "Window Fund 02 i4 WINDO.mfd"), std::string("2026 7.50%\r\n2025 -3.00%\r\n"));

        window.findChild<QAction*>("mnunewdatafile")->trigger();
        QCOMPARE(box("Text1")->text(), QString());
        QCOMPARE(box("Text5_21")->text(), QString());
        QCOMPARE(box("Text5_0")->text(), QString("2026"));

        ui.chooseNext(workspace.path() / "Window Fund 02 i4 WINDO.mfd");
        window.findChild<QAction*>("mnuopenmfd")->trigger();
        QCOMPARE(box("Text1")->text(), QString("Window Fund"));
        QCOMPARE(box("Text3")->text(), QString("i4"));
        QCOMPARE(box("Text5_21")->text(), QString("7.50"));
        QCOMPARE(box("Text5_22")->text(), QString("-3.00"));
    }

    void opensInTheMiddleOfTheScreen() {
        FundWorkspace workspace;
        ScriptedUserInterface ui;
        FundFileWindow window(ui, workspace.path(), 2026, '.');
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Placed before the frame is known: off by no more than the frame's width.
        const QPoint offset =
            window.frameGeometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY2(offset.manhattanLength() <= 8, qPrintable(QString("%1 pixels off").arg(offset.manhattanLength())));
    }

    // Tab goes through the boxes the user types into, left to right and
    // down the rows, past the locked type and year boxes.
    void tabPassesTheLockedBoxesBy() {
        FundWorkspace workspace;
        ScriptedUserInterface ui;
        FundFileWindow window(ui, workspace.path(), 2026, '.');
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.findChild<QLineEdit*>("Text1")->setFocus();
        QStringList stops{"Text1"};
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
        for (const auto& [name, caption, keys] : items) {
            auto* action = window.findChild<QAction*>(name);
            QCOMPARE(action->text(), QString(caption));
            QCOMPARE(action->shortcut(), keys);
        }
        QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(ui.messageTexts(), std::vector<std::string>{"Problems with filename"});
    }

    void savingWithAProblemSaysWhichAndWritesNothing() {
        FundWorkspace workspace;
        ScriptedUserInterface ui;
        FundFileWindow window(ui, workspace.path(), 2026, '.');
        QTest::keyClicks(window.findChild<QLineEdit*>("Text1"), "Nameless");
        QTest::keyClicks(window.findChild<QLineEdit*>("Text2"), "01");
        window.findChild<QAction*>("mnusavenewedit")->trigger();
        QCOMPARE(ui.messageTexts(), std::vector<std::string>{"Need valid fund type"});
        QVERIFY(std::filesystem::is_empty(workspace.path()));
    }
};

}  // namespace

QTEST_MAIN(FundFileWindowTest)
#include "fund_file_window_test.moc"
