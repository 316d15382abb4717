#include "app/analyzer.hpp"
#include "app/scripted_user_interface.hpp"
#include "fund_workspace.hpp"
#include "sample_funds.hpp"
#include "widget_lookup.hpp"
#include "ui/best_six_dialog.hpp"
#include "ui/main_window.hpp"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace marivelt;
using marivelt::testing::childNamed;
using marivelt::testing::FundWorkspace;

namespace {

// The main window on the seven funds of fadingLeaderFunds (2000-2005), its
// messages and file dialogs answered by a script.
struct Session {
    FundWorkspace workspace;
    ScriptedUserInterface ui;
    std::unique_ptr<Analyzer> analyzer;
    std::unique_ptr<MainWindow> window;
    std::vector<std::string> funds;

    // The default list holds the seven funds, of which none loads, or with
    // `loadSix` the first six, which it loads.
    explicit Session(bool loadSix) {
        workspace.copyShippedTables();
        funds = marivelt::testing::fadingLeaderFunds(workspace);
        workspace.defaultList({funds.begin(), funds.begin() + (loadSix ? 6 : 7)});
        analyzer = std::make_unique<Analyzer>(ui, workspace.path());
        window = std::make_unique<MainWindow>(*analyzer, QString());
        analyzer->start();
        window->refresh();
        window->show();
    }

    void trigger(const QString& action) const { childNamed<QAction>(window.get(), action)->trigger(); }
};

// Answers the next question of how to walk with these training years,
// rolling or expanding, keeping the training years it offered.
class WalkAnswer {
public:
    WalkAnswer(int trainingYears, bool expanding) {
        timer_.callOnTimeout([this, trainingYears, expanding] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog || dialog->objectName() != "outOfSampleChoices" || offered_ >= 0) {
                return;
            }
            auto* training = childNamed<QSpinBox>(dialog, "outOfSampleTraining");
            offered_ = training->value();
            training->setValue(trainingYears);
            childNamed<QRadioButton>(dialog, expanding ? "outOfSampleExpanding" : "outOfSampleRolling")
                ->setChecked(true);
            QMetaObject::invokeMethod(childNamed<QPushButton>(dialog, "outOfSampleChoicesOk"), &QPushButton::click,
                                      Qt::QueuedConnection);
        });
        timer_.start(5);
    }
    // The training years the question offered; -1 when none was asked.
    int offered() const { return offered_; }

private:
    QTimer timer_;
    int offered_ = -1;
};

QStringList seriesNames(const QChartView* view) {
    QStringList names;
    for (const QAbstractSeries* series : view->chart()->series()) {
        names << series->name();
    }
    return names;
}

QStringList rowTexts(const QTableWidget* table, int row) {
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column) {
        cells << table->item(row, column)->text();
    }
    return cells;
}

// The text of a PDF's first page through poppler's pdftotext, its blanks
// and line ends made single blanks; empty when pdftotext is not installed.
QString firstPdfPage(const std::filesystem::path& pdf) {
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) {
        return {};
    }
    QProcess extract;
    extract.start(pdftotext, {"-l", "1", QString::fromStdString(pdf.string()), "-"});
    extract.waitForFinished();
    return QString::fromUtf8(extract.readAllStandardOutput()).simplified();
}

// The figures of the seven funds on 4 rolling training years, as the app
// tests derive them: 2004 chosen on 2000-2003 (in sample -5.7%, realized
// 16.5%), 2005 on 2001-2004 (16.5%, -21.0%); the equal share 7.1% and 0.9%.
const QString kRollingSentence =
    "Chosen on the 4 years before each year, the best six returned -4.1% a year in the 2 years it had not seen, "
    "against 5.4% in the years it was chosen on; an equal share of all 7 funds returned 4.0%.";

}  // namespace

class OutOfSampleWindowTest : public QObject {
    Q_OBJECT

private slots:
    // From the Best Six window: the question offers 5 of the 6 years, and
    // the window shows the sentence, the three growth lines and a row a year.
    void theBestSixWindowsCheckShowsItsResult() {
        Session session(false);
        session.trigger("mnubest");
        auto* dialog = childNamed<BestSixDialog>(session.window.get(), "BestSixDialog");
        const auto list = session.workspace.list("seven.lst", session.funds);
        childNamed<QLineEdit>(dialog, "BestSixList")->setText(QString::fromStdString(list.string()));
        auto* check = childNamed<QPushButton>(dialog, "BestSixCheckOutOfSample");
        QCOMPARE(check->text(), QString("C&heck Out of Sample\u2026"));

        const WalkAnswer answer(4, false);
        QTest::mouseClick(check, Qt::LeftButton);
        QTRY_VERIFY(dialog->findChild<QDialog*>("outOfSampleWindow"));
        QCOMPARE(answer.offered(), 5);
        QVERIFY(session.ui.messages().empty());

        auto* shown = childNamed<QDialog>(dialog, "outOfSampleWindow");
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->windowTitle(), QString("Out of Sample"));
        QCOMPARE(childNamed<QLabel>(shown, "outOfSampleSentence")->text(), kRollingSentence);
        QCOMPARE(childNamed<QLabel>(dialog, "BestSixStatus")->text(), kRollingSentence);
        QCOMPARE(
            seriesNames(childNamed<QChartView>(shown, "outOfSampleChart")),
            (QStringList{"Best six in years not seen", "Best six in years chosen on", "Equal share of all 7 funds"}));
        const auto* lines =
            qobject_cast<QLineSeries*>(childNamed<QChartView>(shown, "outOfSampleChart")->chart()->series().front());
        QCOMPARE(lines->count(), 3);  // from 2003, the start, to 2005

        auto* years = childNamed<QTableWidget>(shown, "outOfSampleTable");
        QCOMPARE(years->rowCount(), 2);
        const QString pick = "75% Alpha, 5% Beta, 5% Gamma, 5% Delta, 5% Epsilon, 5% Zeta";
        QCOMPARE(rowTexts(years, 0), (QStringList{"2004", "2000\u20132003", pick, "-5.7%", "16.5%", "7.1%"}));
        QCOMPARE(rowTexts(years, 1), (QStringList{"2005", "2001\u20132004", pick, "16.5%", "-21.0%", "0.9%"}));

        // Escape closes it, and its size is kept for the next time.
        QTest::keyClick(years, Qt::Key_Escape);
        QTRY_VERIFY(!dialog->findChild<QDialog*>("outOfSampleWindow"));
        QVERIFY(session.analyzer->settings().value("OutOfSampleWindow/geometry"));
    }

    void theMenuCommandRefusesWithoutSixFunds() {
        Session session(false);
        const WalkAnswer answer(4, false);
        session.trigger("mnuoutofsample");
        QTest::qWait(50);
        QCOMPARE(answer.offered(), -1);
        QCOMPARE(session.ui.messageTexts(),
                 (std::vector<std::string>{"Load six funds before checking this allocation out of sample."}));
        QVERIFY(!session.window->findChild<QDialog*>("outOfSampleWindow"));
    }

    // The main window's six funds, expanding: 2005 is chosen on 2000-2004.
    // An equal share of the six made 50 / 6 = 8.33% in 2004 and
    // (-30 + 5 x 6) / 6 = 0% in 2005: sqrt(1.0833 x 1) - 1 = 4.1% a year.
    // The PDF's summary carries the check while the six funds are shown,
    // and leaves it out once another fund is picked.
    void theMenuCommandChecksTheSixFundsShownAndThePdfCarriesIt() {
        Session session(true);
        auto* command = childNamed<QAction>(session.window.get(), "mnuoutofsample");
        QCOMPARE(command->text(), QString("Check This Allocation &Out of Sample\u2026"));

        const WalkAnswer answer(4, true);
        command->trigger();
        QTRY_VERIFY(session.window->findChild<QDialog*>("outOfSampleWindow"));
        QCOMPARE(answer.offered(), 5);
        auto* shown = childNamed<QDialog>(session.window.get(), "outOfSampleWindow");
        const QString sentence = childNamed<QLabel>(shown, "outOfSampleSentence")->text();
        QVERIFY2(sentence.startsWith("Chosen on every year before each year, the best six returned "),
                 qPrintable(sentence));
        QVERIFY2(sentence.endsWith("an equal share of all 6 funds returned 4.1%."), qPrintable(sentence));
        auto* years = childNamed<QTableWidget>(shown, "outOfSampleTable");
        QCOMPARE(years->rowCount(), 2);
        QCOMPARE(years->item(1, 1)->text(), QString("2000\u20132004"));

        const auto pdf = session.workspace.path() / "checked.pdf";
        session.ui.chooseNext(pdf);
        session.trigger("mnupdf");
        const QString page = firstPdfPage(pdf);
        if (page.isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        QVERIFY2(page.contains("Out of sample " + sentence), qPrintable(page));
        QVERIFY2(page.contains("Best six in years not seen"), qPrintable(page));

        session.analyzer->selectFund(5, 0);
        session.window->refresh();
        session.ui.chooseNext(pdf);
        session.trigger("mnupdf");
        QVERIFY2(!firstPdfPage(pdf).contains("Out of sample"), qPrintable(firstPdfPage(pdf)));
    }
};

QTEST_MAIN(OutOfSampleWindowTest)
#include "out_of_sample_window_test.moc"
