#include "files/allocation_tables.hpp"
#include "app/analyzer.hpp"
#include "ui/find_bar.hpp"
#include "fund_workspace.hpp"
#include "ui/best_six_dialog.hpp"
#include "ui/main_window.hpp"
#include "ui/report_font.hpp"
#include "ui/report_window.hpp"
#include "app/scripted_user_interface.hpp"
#include "temporary_folder.hpp"

#include "widget_lookup.hpp"

#include <QAction>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStringList>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace marivelt;
using marivelt::testing::childNamed;
using marivelt::testing::contentOf;
using marivelt::testing::FundWorkspace;

namespace {

// Three lines, "beta" on the second and the third.
constexpr const char* kThreeLines = "alpha\r\nbeta\r\nalpha beta\r\n";

// Whether any type the report could take has even advances here: the
// system's fixed font or a monospaced family, at the report's size.
bool machineHasEvenType() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    if (hasEvenAdvances(font)) {
        return true;
    }
    for (const QString& family : QFontDatabase::families()) {
        font.setFamilies({family});
        if (QFontDatabase::isFixedPitch(family) && hasEvenAdvances(font)) {
            return true;
        }
    }
    return false;
}

// The line of the text that holds the selection, and the selection.
QString selectionPlace(const QPlainTextEdit* text) {
    const QTextCursor cursor = text->textCursor();
    return QString("%1:%2").arg(cursor.blockNumber()).arg(cursor.selectedText());
}

class ReportWindowTest : public QObject {
    Q_OBJECT

private slots:
    // A double-click on the viewer or its context menu opens one window,
    // which shows what the viewer shows, in columns that fit, and follows it.
    void opensFromTheViewerAndFollowsIt() {
        FundWorkspace workspace;
        workspace.copyShippedTables();
        std::vector<std::string> funds;
        for (int i = 0; i < 6; ++i) {
            funds.push_back(workspace.fundOfYears("Report" + std::string(i + 1, 'r'), "s1", 8 + i));
        }
        workspace.defaultList(funds);
        ScriptedUserInterface ui;
        Analyzer analyzer(ui, workspace.path());
        MainWindow window(analyzer, QString());
        analyzer.start();
        window.refresh();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        auto* viewer = childNamed<QTextEdit>(&window, "RTB");
        QTest::mouseDClick(viewer->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        ReportWindow* report = window.reportWindow();
        QVERIFY(report);
        QVERIFY(report->isVisible());
        QCOMPARE(report->windowTitle(), QString("Optimized Results"));
        auto* text = childNamed<QPlainTextEdit>(report, "ReportText");
        QCOMPARE(text->toPlainText(), viewer->toPlainText());  // the welcome text
        QCOMPARE(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(text->font().pointSize(), 10);

        // The search's report replaces the welcome text in both; its widest
        // line fits the window as it opens, where the viewer needs a scroll bar.
        ui.answerNext(MessageAnswer::Yes);
        ui.chooseNext(workspace.path() / "six.off");
        childNamed<QAction>(&window, "mnuregopt")->trigger();
        QCOMPARE(report->report(), contentOf(workspace.path() / "six.off"));
        QCOMPARE(text->toPlainText(), viewer->toPlainText());
        QCOMPARE(text->lineWrapMode(), QPlainTextEdit::NoWrap);
        QTRY_VERIFY(viewer->horizontalScrollBar()->maximum() > 0);
        QTRY_COMPARE(text->horizontalScrollBar()->maximum(), 0);

        // Closed, it opens again from the viewer's context menu; open, it is
        // brought forward rather than opened twice.
        const std::string shown = report->report();
        report->close();
        QTRY_VERIFY(window.reportWindow() == nullptr);
        emit viewer->customContextMenuRequested(QPoint(10, 10));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        auto* open = childNamed<QAction>(menu, "mnureportwindow");
        QVERIFY(open);
        QCOMPARE(open->text(), QString("Open in &Report Window"));
        open->trigger();
        menu->close();
        QVERIFY(window.reportWindow());
        QTest::mouseDClick(viewer->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(window.findChildren<ReportWindow*>().size(), qsizetype(1));
        QCOMPARE(window.reportWindow()->report(), shown);
    }

    // Every kind of report the viewer shows, the window shows too: open
    // while the report comes, and opened after it.
    void showsEveryKindOfReportTheViewerShows() {
        FundWorkspace workspace;
        workspace.copyShippedTables();
        std::vector<std::string> funds;
        for (int i = 0; i < 10; ++i) {
            funds.push_back(workspace.fundOfYears("Kind" + std::string(i + 1, 'k'), "s1", 8 + i));
        }
        workspace.defaultList({funds.begin(), funds.begin() + 6});
        const auto ten = workspace.list("ten.lst", funds);
        ScriptedUserInterface ui;
        Analyzer analyzer(ui, workspace.path());
        MainWindow window(analyzer, QString());
        analyzer.start();
        window.refresh();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* viewer = childNamed<QTextEdit>(&window, "RTB");

        const std::pair<const char*, std::function<void()>> kinds[] = {
            {"six-fund",
             [&] {
                 ui.answerNext(MessageAnswer::Yes);
                 ui.chooseNext(workspace.path() / "six.off");
                 childNamed<QAction>(&window, "mnuregopt")->trigger();
             }},
            {"ten-fund",
             [&] {
                 ui.chooseNext(ten);
                 ui.chooseNext(workspace.path() / "ten.off");
                 childNamed<QAction>(&window, "mnuten")->trigger();
             }},
            {"best-six",
             [&] {
                 childNamed<QAction>(&window, "mnubest")->trigger();
                 auto* dialog = childNamed<BestSixDialog>(&window, "BestSixDialog");
                 childNamed<QLineEdit>(dialog, "BestSixList")->setText(QString::fromStdString(ten.string()));
                 dialog->search();
                 dialog->close();
             }},
            {"opened",
             [&] {
                 ui.chooseNext(workspace.path() / "six.off");
                 childNamed<QAction>(&window, "mnuopen_off")->trigger();
             }},
        };
        QStringList shown;
        for (const auto& [kind, run] : kinds) {
            QTest::mouseDClick(viewer->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
            run();
            auto* text = childNamed<QPlainTextEdit>(window.reportWindow(), "ReportText");
            QVERIFY2(viewer->toPlainText().size() > 100, kind);
            QVERIFY2(text->toPlainText() == viewer->toPlainText(), kind);
            window.reportWindow()->close();
            QTRY_VERIFY(window.reportWindow() == nullptr);
            QTest::mouseDClick(viewer->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
            text = childNamed<QPlainTextEdit>(window.reportWindow(), "ReportText");
            QVERIFY2(text->toPlainText() == viewer->toPlainText(), kind);
            QCOMPARE(text->lineWrapMode(), QPlainTextEdit::NoWrap);
            shown << viewer->toPlainText();
        }
        QVERIFY(shown[1] != shown[0] && shown[2] != shown[1]);
        QCOMPARE(shown[3], shown[0]);  // the opened report is the six-fund one
    }

    // A report's columns line up where every character it uses, printable
    // ASCII, takes the same width. The window shows the system's fixed font
    // where it is so spaced, whether or not Qt calls it fixed-pitch (it does
    // not for Noto Sans Mono), and another monospaced type where it is not.
    void typeKeepsTheColumns() {
        if (!machineHasEvenType()) {
            QSKIP("no monospaced type on this machine has even advances");
        }
        FundWorkspace workspace;
        ScriptedUserInterface ui;
        ReportWindow window(ui, workspace.path());
        const QFont shown = childNamed<QPlainTextEdit>(&window, "ReportText")->font();
        QVERIFY(hasEvenAdvances(shown));
        QCOMPARE(shown.pointSize(), 10);
        QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        system.setPointSize(10);
        if (hasEvenAdvances(system)) {
            QCOMPARE(QFontInfo(shown).family(), QFontInfo(system).family());
        }
        QCOMPARE(withEvenAdvances(shown), shown);

        // A proportional type in the fixed font's place: "i" narrower than
        // "W", measured here, is refused, and an even type of its size taken.
        QFont proportional = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        proportional.setPointSize(12);
        const QFontMetricsF metrics(proportional);
        if (metrics.horizontalAdvance('i') == metrics.horizontalAdvance('W')) {
            QSKIP("the general font of this machine is monospaced");
        }
        QVERIFY(!hasEvenAdvances(proportional));
        const QFont chosen = withEvenAdvances(proportional);
        QVERIFY(hasEvenAdvances(chosen));
        QCOMPARE(chosen.pointSize(), 12);
    }

    // The window's size and Save As's folder are kept for the next window.
    void sizeAndSaveFolderAreRemembered() {
        FundWorkspace workspace;
        testing::TemporaryFolder elsewhere;
        ScriptedUserInterface ui;
        MemorySettings settings;
        auto* first = new ReportWindow(ui, workspace.path());
        first->useSettings(settings);
        first->showReport(kThreeLines, false);
        first->show();
        QVERIFY(QTest::qWaitForWindowExposed(first));
        first->resize(640, 420);
        ui.chooseNext(elsewhere / "kept.off");
        QVERIFY(first->saveAs());
        first->close();  // and deletes itself

        ReportWindow next(ui, workspace.path());
        next.useSettings(settings);
        QCOMPARE(next.size(), QSize(640, 420));
        ui.chooseNext(std::nullopt);
        QVERIFY(!next.saveAs());
        QCOMPARE(ui.dialogs().back().initialDirectory, elsewhere.path());
    }

    void findGoesBothWaysAndOnRoundTheEnd() {
        FundWorkspace workspace;
        ScriptedUserInterface ui;
        ReportWindow window(ui, workspace.path());
        window.showReport(kThreeLines, false);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* text = childNamed<QPlainTextEdit>(&window, "ReportText");
        FindBar* bar = window.findBar();
        QVERIFY(!bar->isVisible());

        QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(bar->isVisible());
        auto* words = childNamed<QLineEdit>(bar, "FindText");
        QCOMPARE(QApplication::focusWidget(), words);
        QTest::keyClicks(words, "BETA");  // in any letters
        const std::pair<Qt::KeyboardModifiers, const char*> steps[] = {
            {Qt::NoModifier, "1:beta"},
            {Qt::NoModifier, "2:beta"},
            {Qt::NoModifier, "1:beta"},     // on from the top
            {Qt::ShiftModifier, "2:beta"},  // back round the start, from the end
        };
        QStringList places;
        for (const auto& [modifiers, place] : steps) {
            QTest::keyClick(words, Qt::Key_Return, modifiers);
            places << selectionPlace(text);
        }
        QCOMPARE(places, (QStringList{"1:beta", "2:beta", "1:beta", "2:beta"}));
        QCOMPARE(bar->note(), QString("Went on from the end"));

        // F3 and Shift+F3 from anywhere in the window.
        text->setFocus();
        QTest::keyClick(&window, Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(selectionPlace(text), QString("1:beta"));
        QTest::keyClick(&window, Qt::Key_F3);
        QCOMPARE(selectionPlace(text), QString("2:beta"));

        words->setText("gamma");
        QVERIFY(!bar->findNext());
        QCOMPARE(bar->note(), QString("Not found"));
        QCOMPARE(selectionPlace(text), QString("2:beta"));  // the selection stays

        QTest::keyClick(words, Qt::Key_Escape);
        QVERIFY(!bar->isVisible());
        QCOMPARE(QApplication::focusWidget(), text);
    }

    void copyTakesTheSelectionOrTheWholeText() {
        FundWorkspace workspace;
        ScriptedUserInterface ui;
        ReportWindow window(ui, workspace.path());
        window.showReport(kThreeLines, false);
        window.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("alpha\nbeta\nalpha beta\n"));
        auto* text = childNamed<QPlainTextEdit>(&window, "ReportText");
        QVERIFY(text->find("beta"));
        childNamed<QAction>(&window, "reportcopy")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("beta"));
    }

    // The file holds the text as shown, CR LF lines and all; a file that
    // cannot be written is reported, and a cancelled dialog writes nothing.
    void saveAsWritesTheTextExactly() {
        FundWorkspace workspace;
        ScriptedUserInterface ui;
        ReportWindow window(ui, workspace.path());
        window.showReport(kThreeLines, false);
        const auto file = workspace.path() / "copy.off";
        ui.chooseNext(file);
        childNamed<QAction>(&window, "reportsaveas")->trigger();
        QCOMPARE(contentOf(file), std::string(kThreeLines));
        QCOMPARE(ui.dialogs().back().mode, FileDialogMode::Save);
        QCOMPARE(ui.dialogs().back().filter, std::string("Optimized Fund File(*.off)|*.off"));
        QCOMPARE(ui.dialogs().back().initialDirectory, workspace.path());

        ui.chooseNext(workspace.path() / "missing" / "copy.off");
        QVERIFY(!window.saveAs());
        QCOMPARE(ui.messages().size(), std::size_t(1));
        QVERIFY(ui.messages()[0].text.starts_with("The report could not be saved.\n\n"));
        QCOMPARE(ui.messages()[0].icon, MessageIcon::Exclamation);

        ui.chooseNext(std::nullopt);
        QVERIFY(!window.saveAs());
        QCOMPARE(ui.messages().size(), std::size_t(1));
    }

    void printShowsThePagesAndPrintsThem() {
        FundWorkspace workspace;
        ScriptedUserInterface ui;
        ReportWindow window(ui, workspace.path());
        window.showReport(kThreeLines, false);
        const auto pdf = workspace.path() / "report.pdf";
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf.string()));
        window.printTo(printer);
        QVERIFY(contentOf(pdf).starts_with("%PDF"));

        // The menu item shows the pages first; closed, nothing prints.
        QString asked;
        QTimer::singleShot(50, [&] {
            if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
                asked = dialog->windowTitle();
                dialog->reject();
            }
        });
        childNamed<QAction>(&window, "reportprint")->trigger();
        QCOMPARE(asked, QString("Print Report"));
    }
};

}  // namespace

QTEST_MAIN(ReportWindowTest)
#include "report_window_test.moc"
