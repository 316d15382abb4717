#include "fund_file_window.hpp"
#include "fund_workspace.hpp"
#include "scripted_user_interface.hpp"
#include "temporary_folder.hpp"

#include <QAction>
#include <QComboBox>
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
