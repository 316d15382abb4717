#include "app/analyzer.hpp"
#include "app/scripted_user_interface.hpp"
#include "fund_workspace.hpp"
#include "sample_funds.hpp"
#include "ui/charts_window.hpp"
#include "ui/figures_view.hpp"
#include "ui/main_window.hpp"

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QMimeData>
#include <QScatterSeries>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

#include <fstream>
#include <iterator>
#include <memory>

using namespace marivelt;
using marivelt::testing::FundWorkspace;

namespace {

using Points = QList<QPointF>;

// The main window on six funds over 2002-2004 (returns newest first) with
// the Charts window open. With 50% in each of the first two, the
// portfolio's year returns are
//   2002: 0.5 x 50 + 0.5 x (-10) = 20
//   2003: 0.5 x (-20) + 0.5 x 10 = -5
//   2004: 0.5 x 10 + 0.5 x 0    =  5
struct Session {
    FundWorkspace workspace;
    ScriptedUserInterface ui;
    std::unique_ptr<Analyzer> analyzer;
    std::unique_ptr<MainWindow> window;

    Session() { workspace.copyShippedTables(); }

    void startThreeYears() { start(threeYearFunds(workspace)); }

    void start(const std::vector<std::string>& names) {
        workspace.defaultList(names);
        analyzer = std::make_unique<Analyzer>(ui, workspace.path());
        window = std::make_unique<MainWindow>(*analyzer, QString());
        analyzer->start();
        window->refresh();
    }

    // A pick in an allocation selector, as the user makes it.
    void pick(int selector, int percent) const {
        emit window->findChild<QComboBox*>(QString("Combo2_%1").arg(selector))->activated(percent / 5);
    }

    ChartsWindow* charts() const {
        window->findChild<QAction*>("mnucharts")->trigger();
        return window->chartsWindow();
    }

    template <typename Series>
    Series* series(const QString& chartName, const QString& name) const {
        for (QAbstractSeries* shown : window->chartsWindow()->findChild<QChartView*>(chartName)->chart()->series()) {
            if (shown->name() == name) {
                return qobject_cast<Series*>(shown);
            }
        }
        return nullptr;
    }

    QStringList seriesNames(const QString& chartName) const {
        QStringList names;
        for (QAbstractSeries* shown : window->chartsWindow()->findChild<QChartView*>(chartName)->chart()->series()) {
            names << shown->name();
        }
        return names;
    }

    QBarSet* bars(const QString& name) const {
        for (QBarSet* set : series<QBarSeries>("YearlyReturnsChart", "")->barSets()) {
            if (set->label() == name) {
                return set;
            }
        }
        return nullptr;
    }

    QString figure(int row, int column) const {
        return window->chartsWindow()->findChild<QTableWidget*>("RiskFigures")->item(row, column)->text();
    }
};

QList<qreal> barValues(const QBarSet* set) {
    QList<qreal> values;
    for (int i = 0; i < set->count(); ++i) {
        values << set->at(i);
    }
    return values;
}

QByteArray fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
}

class ChartsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // The settings the window keeps go to a test folder, not the user's.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName("MariveltTest");
        QCoreApplication::setApplicationName("ChartsWindowTest");
    }

    void init() { QSettings().clear(); }

    void growthAndYearlySeriesHoldTheFigures() {
        Session session;
        session.startThreeYears();
        session.pick(0, 50);
        session.pick(1, 50);
        ChartsWindow* charts = session.charts();
        QVERIFY(charts);
        QCOMPARE(charts->windowTitle(), QString("Charts"));

        // 10,000 at the start of 2002, then x 1.2 = 12,000; x 0.95 = 11,400; x 1.05 = 11,970.
        const auto* portfolio = session.series<QLineSeries>("GrowthChart", "Portfolio");
        QVERIFY(portfolio);
        const Points growth = portfolio->points();
        QCOMPARE(growth.size(), 4);
        QCOMPARE(growth[0], QPointF(2001, 10000));
        QCOMPARE(growth[1].x(), 2002.0);
        QCOMPARE(growth[1].y(), 12000.0);
        QCOMPARE(growth[2].y(), 11400.0);
        QCOMPARE(growth[3], QPointF(2004, 11970));
        // Alpha: x 1.5 = 15,000; x 0.8 = 12,000; x 1.1 = 13,200.
        const QString alpha = QString::fromStdString(session.analyzer->state().loadedFundNames[0]);
        const Points alphaGrowth = session.series<QLineSeries>("GrowthChart", alpha)->points();
        QCOMPARE(alphaGrowth, (Points{{2001, 10000}, {2002, 15000}, {2003, 12000}, {2004, 13200}}));
        QCOMPARE(session.seriesNames("GrowthChart").size(), 7);

        QCOMPARE(barValues(session.bars("Portfolio")), (QList<qreal>{20, -5, 5}));
        const Points alphaYears = session.series<QLineSeries>("YearlyReturnsChart", alpha)->points();
        QCOMPARE(alphaYears, (Points{{0, 50}, {1, -20}, {2, 10}}));

        // Grouped bars: the portfolio's set and one for each fund, no lines.
        charts->findChild<QComboBox*>("YearlyFundsAs")->setCurrentIndex(1);
        QCOMPARE(session.series<QBarSeries>("YearlyReturnsChart", "")->count(), 7);
        QCOMPARE(barValues(session.bars(alpha)), (QList<qreal>{50, -20, 10}));
        QCOMPARE(session.seriesNames("YearlyReturnsChart").size(), 1);

        // The logarithmic scale draws the same values on a log axis.
        charts->findChild<QCheckBox*>("GrowthLogScale")->setChecked(true);
        const QChart* chart = charts->findChild<QChartView*>("GrowthChart")->chart();
        QCOMPARE(chart->axes(Qt::Vertical).size(), 1);
        QVERIFY(qobject_cast<QLogValueAxis*>(chart->axes(Qt::Vertical).front()));
        QCOMPARE(session.series<QLineSeries>("GrowthChart", "Portfolio")->points(), growth);
    }

    void chartsFollowEveryPick() {
        Session session;
        session.startThreeYears();
        ChartsWindow* charts = session.charts();
        QCOMPARE(barValues(session.bars("Portfolio")), (QList<qreal>{0, 0, 0}));
        // 75% of Alpha: 37.5, -15, 7.5.
        session.pick(0, 75);
        QCOMPARE(barValues(session.bars("Portfolio")), (QList<qreal>{37.5, -15, 7.5}));
        QCOMPARE(session.series<QLineSeries>("GrowthChart", "Portfolio")->points()[1], QPointF(2002, 13750));
        // The figures view shows the main window's statistics: the total first among them.
        QCOMPARE(session.figure(3, 0), QString(" 75%"));
        // From the peak 13,750 down to 13,750 x 0.85 = 11,687.5: 15%.
        QCOMPARE(session.figure(5, 0), QString("15.0%"));
        QCOMPARE(charts->findChild<QTableWidget*>("RiskFigures")->columnCount(), 7);
    }

    void clickingAMapPointAppliesItsAllocation() {
        Session session;
        session.startThreeYears();
        QVERIFY(session.charts());
        QCOMPARE(session.seriesNames("RiskReturnChart"), QStringList());

        session.ui.answerNext(MessageAnswer::Yes);
        session.ui.chooseNext(session.workspace.path() / "all.off");
        session.window->findChild<QAction*>("mnuregopt")->trigger();
        QCOMPARE(session.seriesNames("RiskReturnChart"),
                 (QStringList{"Frontier", "Allocations", "Current allocation"}));
        const auto& ranking = session.analyzer->state().lastSixFundRanking;
        // The best row is applied after the search and marked.
        const Points best{{ranking[0].roundedDeviation, ranking[0].roundedReturn}};
        QCOMPARE(session.series<QScatterSeries>("RiskReturnChart", "Current allocation")->points(), best);

        // The last point drawn is the best row of the worst place.
        auto* allocations = session.series<QScatterSeries>("RiskReturnChart", "Allocations");
        const QPointF last = allocations->points().back();
        std::size_t row = 0;
        while (ranking[row].roundedDeviation != last.x() || ranking[row].roundedReturn != last.y()) {
            ++row;
        }
        emit allocations->clicked(last);
        QTRY_COMPARE(session.series<QScatterSeries>("RiskReturnChart", "Current allocation")->points(),
                     Points{last});
        for (int k = 0; k < 6; ++k) {
            const int percent = static_cast<int>(std::lround(ranking[row].weights[k] * 100));
            QCOMPARE(session.window->findChild<QComboBox*>(QString("Combo2_%1").arg(k))->currentText(),
                     QString("%1%").arg(percent));
        }
    }

    void survivesFewerThanSixFunds() {
        Session session;
        std::vector<std::string> names;
        for (const char* name : {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"}) {
            names.push_back(session.workspace.fund(name, "s1", {"1.00", "2.00"}));
        }
        session.start(names);
        ChartsWindow* charts = session.charts();
        QCOMPARE(session.seriesNames("GrowthChart"), QStringList());
        QCOMPARE(session.seriesNames("YearlyReturnsChart"), QStringList());
        QCOMPARE(charts->findChild<QChartView*>("GrowthChart")->chart()->title(),
                 QString("Load six funds to see their growth."));
        QCOMPARE(charts->findChild<QTableWidget*>("RiskFigures")->columnCount(), 1);
        charts->findChild<QCheckBox*>("GrowthLogScale")->setChecked(true);
        charts->findChild<QComboBox*>("YearlyFundsAs")->setCurrentIndex(1);
    }

    // One year in common, and 75% in a fund that loses everything:
    // 0.75 x (-100) = -75, 10,000 x 0.25 = 2,500; the fund itself ends at 0.
    void survivesOneYearAndALossOfEverything() {
        Session session;
        std::vector<std::string> names{session.workspace.fund("Gone", "s1", {"-100.00"})};
        for (const char* name : {"Beta", "Gamma", "Delta", "Epsilon", "Zeta"}) {
            names.push_back(session.workspace.fund(name, "s1", {"4.00", "8.00"}));
        }
        session.start(names);
        session.pick(0, 75);
        ChartsWindow* charts = session.charts();
        QCOMPARE(session.series<QLineSeries>("GrowthChart", "Portfolio")->points(),
                 (Points{{2003, 10000}, {2004, 2500}}));
        const QString gone = QString::fromStdString(session.analyzer->state().loadedFundNames[0]);
        QCOMPARE(session.series<QLineSeries>("GrowthChart", gone)->points(), (Points{{2003, 10000}, {2004, 0}}));
        // Nothing left has no place on a logarithmic scale: the curve ends at the start.
        charts->findChild<QCheckBox*>("GrowthLogScale")->setChecked(true);
        QCOMPARE(session.series<QLineSeries>("GrowthChart", gone)->points(), (Points{{2003, 10000}}));
        QCOMPARE(barValues(session.bars("Portfolio")), (QList<qreal>{-75}));
        QCOMPARE(session.figure(4, 0), QString("2,500"));
        QCOMPARE(session.figure(4, 1), QString("0"));
        QCOMPARE(session.figure(5, 1), QString("100.0%"));
        // Sharpe needs two years.
        QCOMPARE(session.figure(8, 0), QString("none"));
        charts->grab();
    }

    void riskFreeRateAndPlaceAreKept() {
        {
            Session session;
            session.startThreeYears();
            session.pick(0, 50);
            session.pick(1, 50);
            ChartsWindow* charts = session.charts();
            // Sharpe at rf 0: excess 20, -5, 5; mean 6.667; sample deviation
            // sqrt((13.333^2 + 11.667^2 + 1.667^2) / 2) = sqrt(158.33) = 12.583; 0.53.
            QCOMPARE(session.figure(8, 0), QString("0.53"));
            charts->findChild<QDoubleSpinBox*>("RiskFreeRate")->setValue(5);
            // At rf 5: the mean excess falls to 1.667, the deviation stays: 0.13.
            QCOMPARE(session.figure(8, 0), QString("0.13"));
            QCOMPARE(charts->riskFree(), 5.0);
            charts->resize(700, 500);
            charts->move(30, 40);
            charts->close();
        }
        Session session;
        session.startThreeYears();
        ChartsWindow* charts = session.charts();
        QCOMPARE(charts->findChild<QDoubleSpinBox*>("RiskFreeRate")->value(), 5.0);
        QCOMPARE(charts->size(), QSize(700, 500));
    }

    void savesAndCopiesTheShownView() {
        Session session;
        session.startThreeYears();
        ChartsWindow* charts = session.charts();
        const auto png = session.workspace.path() / "growth.png";
        session.ui.chooseNext(png);
        QVERIFY(charts->saveShown(ChartsWindow::PictureFormat::Png));
        QCOMPARE(session.ui.dialogs().back().filter, std::string("PNG Pictures (*.png)|*.png"));
        QVERIFY(fileBytes(png).startsWith("\x89PNG"));

        charts->tabs()->setCurrentIndex(2);
        const auto svg = session.workspace.path() / "map.svg";
        session.ui.chooseNext(svg);
        QVERIFY(charts->saveShown(ChartsWindow::PictureFormat::Svg));
        QVERIFY(fileBytes(svg).contains("<svg"));

        session.ui.chooseNext(std::nullopt);
        QVERIFY(!charts->saveShown(ChartsWindow::PictureFormat::Png));

        session.ui.chooseNext(session.workspace.path() / "no such folder" / "x.png");
        QVERIFY(!charts->saveShown(ChartsWindow::PictureFormat::Png));
        QCOMPARE(session.ui.messages().size(), std::size_t(1));
        QVERIFY(session.ui.messages()[0].text.starts_with("The chart could not be saved."));

        charts->tabs()->setCurrentIndex(3);
        charts->copyShown();
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied->hasImage());
        QVERIFY(copied->text().contains("Sharpe ratio\t"));
    }

    void openedFromTheOptimizeMenuWithCtrlG() {
        Session session;
        session.startThreeYears();
        auto* item = session.window->findChild<QAction*>("mnucharts");
        QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
        session.charts();
        session.charts();
        QCOMPARE(session.window->findChildren<ChartsWindow*>().size(), qsizetype(1));
    }
};

}  // namespace

QTEST_MAIN(ChartsWindowTest)
#include "charts_window_test.moc"
