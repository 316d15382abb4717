/*
 * Drives the Charts window through a real MainWindow and Analyzer built on a scratch fund
 * workspace, with a ScriptedUserInterface standing in for message boxes and file dialogs. Session
 * wires these together: start writes the default fund list, builds the analyzer (on a given
 * settings store if one is set), then builds and refreshes the main window, and charts() opens the
 * Charts window through its menu action. Helpers find series, bar sets and table cells by object
 * name and series name, so each slot picks allocations or works a control, then checks the numbers
 * the charts show. initTestCase and init put QSettings in test mode and empty it before every
 * slot, and several slots check that it stays empty.
 */
#include "app/analyzer.hpp"
#include "app/remembered_comparisons.hpp"
#include "app/scripted_user_interface.hpp"
#include "fund_workspace.hpp"
#include "sample_funds.hpp"
#include "ui/charts_window.hpp"
#include "ui/figures_view.hpp"
#include "ui/main_window.hpp"
#include "ui/picture_size_dialog.hpp"
#include "ui/qt_settings_store.hpp"
#include "ui/risk_return_chart.hpp"

#include "widget_lookup.hpp"

#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QLabel>
#include <QMenuBar>
#include <QSpinBox>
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
#include <QPushButton>
#include <QLegend>
#include <QLegendMarker>
#include <QScatterSeries>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTableWidget>
#include <QToolTip>
#include <QWidget>
#include <QtTest>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

using namespace marivelt;
using marivelt::testing::childNamed;
using marivelt::testing::FundWorkspace;

namespace {

using Points = QList<QPointF>;

// Copies a bar set's values in index order, so a whole set can be compared with one QCOMPARE
// against a plain list.
QList<qreal> barValues(const QBarSet* set) {
    QList<qreal> values;
    for (int i = 0; i < set->count(); ++i) {
        values << set->at(i);
    }
    return values;
}

// The main window on six funds over 2002-2004 (returns newest first) with
// the Charts window open. With 50% in each of the first two, the
// portfolio's year returns are
//   2002: 0.5 x 50 + 0.5 x (-10) = 20
//   2003: 0.5 x (-20) + 0.5 x 10 = -5
//   2004: 0.5 x 10 + 0.5 x 0    =  5
struct Session {
    // Each Session owns its workspace, so the fund files written in one slot are not seen by the
    // next; paths passed to chooseNext are built from its path().
    FundWorkspace workspace;
    // Records every message and file dialog and answers them from the answers queued by answerNext
    // and chooseNext, which must be queued before the action that asks.
    ScriptedUserInterface ui;
    // Built in start, after the fund list is written, because it is given the workspace path.
    std::unique_ptr<Analyzer> analyzer;
    // Declared after analyzer, so it is destroyed before it; the window is built on a reference to
    // the analyzer.
    std::unique_ptr<MainWindow> window;
    // Has to be set before start to take effect; riskFreeRateAndPlaceAreKept points two sessions
    // at one MemorySettings this way.
    SettingsStore* settings = nullptr;  // none: kept in memory by the analyzer

    // The shipped tables are copied in before any fund list is written or any analyzer is built.
    Session() { workspace.copyShippedTables(); }

    // Starts on the six sample funds whose yearly figures are worked in the comment above.
    void startThreeYears() { start(threeYearFunds(workspace)); }

    // The order matters: list, analyzer, settings store, window, then analyzer start and refresh,
    // so the store is in place before the window exists or the analyzer starts.
    void start(const std::vector<std::string>& names) {
        workspace.defaultList(names);
        analyzer = std::make_unique<Analyzer>(ui, workspace.path());
        if (settings) {
            analyzer->useSettings(*settings);
        }
        window = std::make_unique<MainWindow>(*analyzer, QString());
        analyzer->start();
        window->refresh();
    }

    // A pick in an allocation selector, as the user makes it.
    void pick(int selector, int percent) const {
        // The combo's index is the percentage in steps of 5: 50 gives index 10, 75 gives 15, 30
        // gives 6. Emitting activated reaches what is connected to a user's pick, which
        // setCurrentIndex alone would not emit.
        emit childNamed<QComboBox>(window.get(), QString("Combo2_%1").arg(selector))->activated(percent / 5);
    }

    // Triggers the menu item on every call; openedFromTheOptimizeMenuWithCtrlG shows a second call
    // leaves one window, so slots may call this again after a close.
    ChartsWindow* charts() const {
        childNamed<QAction>(window.get(), "mnucharts")->trigger();
        return window->chartsWindow();
    }

    // Returns the first series of that name in the named chart view, cast to the requested type;
    // qobject_cast gives null when the name is missing or the type differs. The yearly bars are
    // the series named "".
    template <typename Series>
    Series* series(const QString& chartName, const QString& name) const {
        for (QAbstractSeries* shown : childNamed<QChartView>(window->chartsWindow(), chartName)->chart()->series()) {
            if (shown->name() == name) {
                return qobject_cast<Series*>(shown);
            }
        }
        return nullptr;
    }

    // Names in the chart's own series order, so equal lists also check the drawing order.
    QStringList seriesNames(const QString& chartName) const {
        QStringList names;
        for (QAbstractSeries* shown : childNamed<QChartView>(window->chartsWindow(), chartName)->chart()->series()) {
            names << shown->name();
        }
        return names;
    }

    // Looks up a bar set by label inside the unnamed bar series of the yearly chart; null when no
    // set has that label, as with no portfolio picked.
    QBarSet* bars(const QString& name) const {
        for (QBarSet* set : series<QBarSeries>("YearlyReturnsChart", "")->barSets()) {
            if (set->label() == name) {
                return set;
            }
        }
        return nullptr;
    }

    // Reads the figures table: column 0 is the portfolio and column k the k-th fund, as the
    // one-year slot shows with Gone's end value of 0 in column 1.
    QString figure(int row, int column) const {
        return childNamed<QTableWidget>(window->chartsWindow(), "RiskFigures")->item(row, column)->text();
    }
};

// Answers the next picture size dialog with this size, or cancels it;
// checks that it starts at `suggested`.
void answerPictureSize(const QSize& suggested, std::optional<QSize> chosen) {
    // The check is queued with a zero timer because saveShown blocks in the dialog's modal loop;
    // the timer fires inside that loop, so this must be called before the call that opens the
    // dialog.
    QTimer::singleShot(0, [suggested, chosen] {
        // The dialog is found as the active modal widget at the time the timer fires.
        auto* dialog = qobject_cast<PictureSizeDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->chosenSize(), suggested);
        // No size given means the user cancels the dialog.
        if (!chosen) {
            dialog->reject();
            return;
        }
        // Width and height are set through the spin boxes, as a user types them, before accepting.
        childNamed<QSpinBox>(dialog, "PictureWidth")->setValue(chosen->width());
        childNamed<QSpinBox>(dialog, "PictureHeight")->setValue(chosen->height());
        dialog->accept();
    });
}

// Every point of every series of a chart lies inside its axes, off their ends.
void verifyAxesHoldTheirSeries(const QChart& chart) {
    // Only axes that are QValueAxis are checked; QCategoryAxis derives from it, so the labelled
    // log-scale axis is checked too. The test is strict: a point lying exactly on an axis end
    // fails, so 93,504 needs a maximum above 93,504.
    for (QAbstractSeries* shown : chart.series()) {
        for (QAbstractAxis* attached : shown->attachedAxes()) {
            const auto* axis = qobject_cast<QValueAxis*>(attached);
            if (!axis) {
                continue;  // the years of the bars
            }
            QList<qreal> values;
            // For a line or scatter series the coordinate taken follows the axis direction: x for
            // a horizontal axis, y for a vertical one.
            if (auto* xy = qobject_cast<QXYSeries*>(shown)) {
                for (const QPointF& point : xy->points()) {
                    values << (axis->orientation() == Qt::Horizontal ? point.x() : point.y());
                }
            } else if (auto* bars = qobject_cast<QBarSeries*>(shown)) {
                for (const QBarSet* set : bars->barSets()) {
                    values << barValues(set);
                }
            }
            // A value axis with no values to hold fails, naming the series.
            QVERIFY2(!values.isEmpty(), qPrintable(shown->name()));
            for (const qreal value : values) {
                QVERIFY2(axis->min() < value && value < axis->max(), qPrintable(QString("%1: %2 outside %3 to %4")
                                                                                    .arg(shown->name())
                                                                                    .arg(value)
                                                                                    .arg(axis->min())
                                                                                    .arg(axis->max())));
            }
        }
    }
}

// The letter after the '&' of a caption, or nothing.
QChar altLetter(const QString& caption) {
    // Scans pairs of characters: "&&" is a literal ampersand and is stepped over, so "Save &&
    // &Copy" gives 'c'. A trailing '&' has no letter after it and gives nothing. Letters are
    // lowercased so "&A" and "&a" count as the same key.
    for (qsizetype k = 0; k + 1 < caption.size(); ++k) {
        if (caption[k] == '&') {
            if (caption[k + 1] != '&') {
                return caption[k + 1].toLower();
            }
            ++k;
        }
    }
    // A caption with no marker gives a null QChar, which everyAltLetterIsItsOwn reports by
    // caption.
    return QChar();
}

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty array, which then
// fails the content checks.
QByteArray fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
}

// QtTest runs the private slots in declaration order, calling init before each one.
class ChartsWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Test mode sends QStandardPaths' writable locations to test folders, and the organization and
    // application names fix the scope that a default-built QSettings uses.
    void initTestCase() {
        // The settings the window keeps go to a test folder, not the user's.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName("MariveltTest");
        QCoreApplication::setApplicationName("ChartsWindowTest");
    }

    // Emptying the store before each slot means an allKeys().isEmpty() check measures only that
    // slot's own writes.
    void init() { QSettings().clear(); }

    void growthAndYearlySeriesHoldTheFigures() {
        Session session;
        session.startThreeYears();
        // 50% in each of the first two selectors, the allocation worked in the comment above
        // Session.
        session.pick(0, 50);
        session.pick(1, 50);
        ChartsWindow* charts = session.charts();
        QVERIFY(charts);
        QCOMPARE(charts->windowTitle(), QString("Charts"));

        // 10,000 at the start of 2002, then x 1.2 = 12,000; x 0.95 = 11,400; x 1.05 = 11,970.
        const auto* portfolio = session.series<QLineSeries>("GrowthChart", "Portfolio");
        QVERIFY(portfolio);
        const Points growth = portfolio->points();
        // One point for the starting 10,000 plus one per year of returns, so three years give four
        // points.
        QCOMPARE(growth.size(), 4);
        QCOMPARE(growth[0], QPointF(2001, 10000));
        QCOMPARE(growth[1].x(), 2002.0);
        QCOMPARE(growth[1].y(), 12000.0);
        QCOMPARE(growth[2].y(), 11400.0);
        QCOMPARE(growth[3], QPointF(2004, 11970));
        // Alpha: x 1.5 = 15,000; x 0.8 = 12,000; x 1.1 = 13,200.
        const QString alpha = "Alpha";
        const Points alphaGrowth = session.series<QLineSeries>("GrowthChart", alpha)->points();
        QCOMPARE(alphaGrowth, (Points{{2001, 10000}, {2002, 15000}, {2003, 12000}, {2004, 13200}}));
        // The six funds, the portfolio and the portfolio never rebalanced.
        QCOMPARE(session.seriesNames("GrowthChart").size(), 8);

        // Bars run oldest year first, the reverse of the order the returns are stored in.
        QCOMPARE(barValues(session.bars("Portfolio")), (QList<qreal>{20, -5, 5}));
        const Points alphaYears = session.series<QLineSeries>("YearlyReturnsChart", alpha)->points();
        // Fund lines on the yearly chart are placed by bar position 0, 1, 2, not by year.
        QCOMPARE(alphaYears, (Points{{0, 50}, {1, -20}, {2, 10}}));

        // Grouped bars: the portfolio's set and one for each fund, no lines.
        childNamed<QComboBox>(charts, "YearlyFundsAs")->setCurrentIndex(1);
        // Index 1 of YearlyFundsAs turns every fund into its own bar set: the portfolio plus six
        // funds is 7 sets.
        QCOMPARE(session.series<QBarSeries>("YearlyReturnsChart", "")->count(), 7);
        QCOMPARE(barValues(session.bars(alpha)), (QList<qreal>{50, -20, 10}));
        // The fund lines are gone, leaving only the bar series.
        QCOMPARE(session.seriesNames("YearlyReturnsChart").size(), 1);

        // The logarithmic scale draws each value at its logarithm, on ticks labelled with values.
        childNamed<QCheckBox>(charts, "GrowthLogScale")->setChecked(true);
        // One vertical axis remains after the switch; it is a category axis, because positions are
        // logarithms while the labels show plain values.
        const QChart* chart = childNamed<QChartView>(charts, "GrowthChart")->chart();
        QCOMPARE(chart->axes(Qt::Vertical).size(), 1);
        auto* up = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Vertical).front());
        QVERIFY(up);
        QVERIFY(up->categoriesLabels().contains("10,000"));
        const Points logGrowth = session.series<QLineSeries>("GrowthChart", "Portfolio")->points();
        QCOMPARE(logGrowth.size(), growth.size());
        for (qsizetype k = 0; k < growth.size(); ++k) {
            QCOMPARE(logGrowth[k].x(), growth[k].x());
            // Positions are exact base-10 logarithms: 10,000 is drawn at 4.
            QCOMPARE(logGrowth[k].y(), std::log10(growth[k].y()));
        }
    }

    void chartsFollowEveryPick() {
        Session session;
        session.startThreeYears();
        ChartsWindow* charts = session.charts();
        // Nothing allocated: no portfolio, and the charts say why.
        QVERIFY(!session.bars("Portfolio"));
        QVERIFY(!session.seriesNames("GrowthChart").contains("Portfolio"));
        // Only the six fund lines are drawn.
        QCOMPARE(session.seriesNames("GrowthChart").size(), 6);
        for (const char* chart : {"GrowthChart", "YearlyReturnsChart"}) {
            QVERIFY(childNamed<QChartView>(charts, chart)->chart()->title().contains(
                "Pick an allocation to see the portfolio"));
        }
        // 75% of Alpha: 37.5, -15, 7.5.
        session.pick(0, 75);
        // 0.75 x 50 = 37.5, 0.75 x (-20) = -15, 0.75 x 10 = 7.5.
        QCOMPARE(barValues(session.bars("Portfolio")), (QList<qreal>{37.5, -15, 7.5}));
        // 10,000 x 1.375 = 13,750 after the first year.
        QCOMPARE(session.series<QLineSeries>("GrowthChart", "Portfolio")->points()[1], QPointF(2002, 13750));
        QCOMPARE(childNamed<QChartView>(charts, "GrowthChart")->chart()->title(), QString("Growth of 10,000"));
        // The figures view shows the main window's statistics: the total first among them.
        QCOMPARE(session.figure(3, 0), QString(" 75%"));
        // From the peak 13,750 down to 13,750 x 0.85 = 11,687.5: 15%.
        QCOMPARE(session.figure(5, 0), QString("15.0%"));
        // One column for the portfolio and one for each of the six funds.
        QCOMPARE(childNamed<QTableWidget>(charts, "RiskFigures")->columnCount(), 7);
    }

    void clickingAMapPointAppliesItsAllocation() {
        Session session;
        session.startThreeYears();
        ChartsWindow* charts = session.charts();
        QVERIFY(charts);
        // The map is empty until an optimization has run.
        QCOMPARE(session.seriesNames("RiskReturnChart"), QStringList());

        // The Yes and the file are queued for the prompts that the mnuregopt action raises, before
        // it is triggered.
        session.ui.answerNext(MessageAnswer::Yes);
        session.ui.chooseNext(session.workspace.path() / "all.off");
        childNamed<QAction>(session.window.get(), "mnuregopt")->trigger();
        // The three series are drawn in this order, with the current allocation last.
        QCOMPARE(session.seriesNames("RiskReturnChart"),
                 (QStringList{"Allocations", "Frontier", "Current allocation"}));
        // A reference into the analyzer's state, read after the search has filled it.
        const auto& ranking = session.analyzer->state().lastSixFundRanking;
        // The best row is applied after the search and marked.
        const Points best{{ranking[0].roundedDeviation, ranking[0].roundedReturn}};
        // The marker sits at the best row's rounded deviation and return.
        QCOMPARE(session.series<QScatterSeries>("RiskReturnChart", "Current allocation")->points(), best);

        // The last point drawn is the best row of the worst place.
        auto* allocations = session.series<QScatterSeries>("RiskReturnChart", "Allocations");
        // The last point of the cloud is the one clicked below.
        const QPointF last = allocations->points().back();
        std::size_t row = 0;
        // Finds the ranking row whose rounded figures match that point; the row's weights are what
        // the click must apply.
        while (ranking[row].roundedDeviation != last.x() || ranking[row].roundedReturn != last.y()) {
            ++row;
        }
        // Its tip: each fund's name and weight, the return and the deviation.
        const QString tip = childNamed<RiskReturnChart>(charts, "RiskReturnView")->tipAt(last);
        // Every one of the six funds is named in the tip, each followed by its weight.
        for (const char* name : {"Alpha: ", "Beta: ", "Gamma: ", "Delta: ", "Epsilon: ", "Zeta: "}) {
            QVERIFY2(tip.contains(name), qPrintable(tip));
        }
        // Both figures in the tip carry one decimal, as formatted here.
        QVERIFY(tip.contains(QString("Return %1% a year").arg(last.y(), 0, 'f', 1)));
        QVERIFY(tip.contains(QString("Deviation %1%").arg(last.x(), 0, 'f', 1)));
        // The frontier runs by deviation, both figures rising.
        const Points frontier = session.series<QLineSeries>("RiskReturnChart", "Frontier")->points();
        // Each frontier point must be strictly right of and strictly above the one before.
        for (qsizetype k = 1; k < frontier.size(); ++k) {
            QVERIFY(frontier[k].x() > frontier[k - 1].x() && frontier[k].y() > frontier[k - 1].y());
        }
        // The map's axes must hold the cloud, the frontier and the marker.
        verifyAxesHoldTheirSeries(*childNamed<QChartView>(charts, "RiskReturnChart")->chart());

        // Emitting clicked directly skips the mouse hit-test and goes straight to the chart's
        // handler.
        emit allocations->clicked(last);
        // QTRY_COMPARE keeps processing events until the marker moves or the timeout passes, so
        // the allocation may be applied later than the click.
        QTRY_COMPARE(session.series<QScatterSeries>("RiskReturnChart", "Current allocation")->points(),
                     Points{last});
        // Weights are fractions: 0.35 shows as "35%" after rounding to a whole percent.
        for (int k = 0; k < 6; ++k) {
            // std::lround keeps a weight such as 0.3499999 from truncating to 34.
            const int percent = static_cast<int>(std::lround(ranking[row].weights[k] * 100));
            QCOMPARE(childNamed<QComboBox>(session.window.get(), QString("Combo2_%1").arg(k))->currentText(),
                     QString("%1%").arg(percent));
        }
    }

    // A view with nothing drawn is not saved, and the message says why in
    // the view's own words; no file is asked for.
    void anEmptyViewIsNotSaved() {
        // Five funds are one short of the six the charts need.
        Session session;
        std::vector<std::string> names;
        for (const char* name : {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"}) {
            // Each fund has two years of returns and a name the list takes.
            names.push_back(session.workspace.fund(name, "s1", {"1.00", "2.00"}));
        }
        session.start(names);
        ChartsWindow* charts = session.charts();
        // Tab 0 is growth, 2 the risk and return map and 5 the correlations; each empty view gives
        // its own reason.
        const std::pair<int, const char*> empty[] = {
            {0, "Load six funds to see their growth."},
            {2, "Run Optimize Six Funds to see its allocations here."},
            {5, "Load six funds to see how they move together."},
        };
        for (const auto& [tab, why] : empty) {
            charts->tabs()->setCurrentIndex(tab);
            // saveShown refuses before any file dialog, returning false.
            QVERIFY(!charts->saveShown(ChartsWindow::PictureFormat::Svg));
            QCOMPARE(session.ui.messages().back().text,
                     std::string("The chart is empty, so there is nothing to save.  ") + why);
        }
        // PNG is refused the same way on the last tab shown, adding the fourth message.
        QVERIFY(!charts->saveShown(ChartsWindow::PictureFormat::Png));
        QCOMPARE(session.ui.messages().size(), std::size_t(4));
        // No file dialog was shown for any of the four refusals.
        QVERIFY(session.ui.dialogs().empty());
    }

    // The growth chart opens on the scale last chosen, kept in the program's settings.
    void theGrowthScaleIsRemembered() {
        Session session;
        session.startThreeYears();
        ChartsWindow* charts = session.charts();
        QVERIFY(!childNamed<QCheckBox>(charts, "GrowthLogScale")->isChecked());
        childNamed<QCheckBox>(charts, "GrowthLogScale")->setChecked(true);
        // The choice is written to the analyzer's settings as the text "true" as soon as the box
        // is ticked.
        QCOMPARE(session.analyzer->settings().value(kGrowthLogScaleKey), std::optional<std::string>("true"));
        charts->close();
        // Waits, processing events, until the main window no longer reports a Charts window after
        // the close.
        QTRY_VERIFY(!session.window->chartsWindow());
        // A new Charts window, which has to read the scale back from settings.
        charts = session.charts();
        QVERIFY(childNamed<QCheckBox>(charts, "GrowthLogScale")->isChecked());
        // The log scale is shown at once, not just ticked: the vertical axis is the labelled
        // category axis.
        auto* up = qobject_cast<QCategoryAxis*>(
            childNamed<QChartView>(charts, "GrowthChart")->chart()->axes(Qt::Vertical).front());
        QVERIFY(up);
    }

    // The frontier's points, drawn over the cloud, tell their allocation and
    // apply it on a click as the cloud's points do: one step of Undo.
    void frontierPointsTellAndApplyTheirAllocations() {
        Session session;
        session.startThreeYears();
        ChartsWindow* charts = session.charts();
        session.ui.answerNext(MessageAnswer::Yes);
        session.ui.chooseNext(session.workspace.path() / "all.off");
        childNamed<QAction>(session.window.get(), "mnuregopt")->trigger();
        auto* frontier = session.series<QLineSeries>("RiskReturnChart", "Frontier");
        const Points points = frontier->points();
        // The frontier needs at least two points so its first differs from the best row.
        QVERIFY(points.size() > 1);
        // The frontier's lowest deviation: the best row is its highest return, so not this one.
        const QPointF lowest = points.front();
        QVERIFY(session.series<QScatterSeries>("RiskReturnChart", "Current allocation")->points().front() != lowest);
        const QString tip = childNamed<RiskReturnChart>(charts, "RiskReturnView")->tipAt(lowest);
        QVERIFY(tip.contains(QString("Deviation %1%").arg(lowest.x(), 0, 'f', 1)));

        // A hover with state true shows the tooltip; its text must equal the tip built for that
        // point.
        emit frontier->hovered(lowest, true);
        QCOMPARE(QToolTip::text(), tip);
        // A frontier click applies its allocation the same way as a cloud click.
        emit frontier->clicked(lowest);
        QTRY_COMPARE(session.series<QScatterSeries>("RiskReturnChart", "Current allocation")->points(), Points{lowest});
        // The apply is recorded as one Undo step, named in the menu item's text.
        QCOMPARE(childNamed<QAction>(session.window.get(), "mnuundo")->text(),
                 QString("&Undo Apply risk and return map point"));
    }

    void survivesFewerThanSixFunds() {
        Session session;
        std::vector<std::string> names;
        for (const char* name : {"Alpha", "Beta", "Gamma", "Delta", "Epsilon"}) {
            names.push_back(session.workspace.fund(name, "s1", {"1.00", "2.00"}));
        }
        session.start(names);
        ChartsWindow* charts = session.charts();
        // With five funds nothing is drawn on growth or yearly returns.
        QCOMPARE(session.seriesNames("GrowthChart"), QStringList());
        QCOMPARE(session.seriesNames("YearlyReturnsChart"), QStringList());
        QCOMPARE(childNamed<QChartView>(charts, "GrowthChart")->chart()->title(),
                 QString("Load six funds to see their growth."));
        // Only the heading column remains, with no portfolio or fund columns.
        QCOMPARE(childNamed<QTableWidget>(charts, "RiskFigures")->columnCount(), 1);
        // Working both controls with nothing drawn must not fail; reaching the end of the slot is
        // the check.
        childNamed<QCheckBox>(charts, "GrowthLogScale")->setChecked(true);
        childNamed<QComboBox>(charts, "YearlyFundsAs")->setCurrentIndex(1);
    }

    // One year in common, and 75% in a fund that loses everything:
    // 0.75 x (-100) = -75, 10,000 x 0.25 = 2,500; the fund itself ends at 0.
    void survivesOneYearAndALossOfEverything() {
        Session session;
        // Gone has one return and the others two, so only one year is common to all six.
        std::vector<std::string> names{session.workspace.fund("Gone", "s1", {"-100.00"})};
        for (const char* name : {"Beta", "Gamma", "Delta", "Epsilon", "Zeta"}) {
            names.push_back(session.workspace.fund(name, "s1", {"4.00", "8.00"}));
        }
        session.start(names);
        session.pick(0, 75);
        ChartsWindow* charts = session.charts();
        // The shared year starts at 10,000 and 0.25 of it is left: 2,500.
        QCOMPARE(session.series<QLineSeries>("GrowthChart", "Portfolio")->points(),
                 (Points{{2003, 10000}, {2004, 2500}}));
        const QString gone = "Gone";
        QCOMPARE(session.series<QLineSeries>("GrowthChart", gone)->points(), (Points{{2003, 10000}, {2004, 0}}));
        // Nothing left has no place on a logarithmic scale: it stands at the
        // axis' floor, a decade below the decade of the lowest value above 0
        // (2,500): 100, at log10 100 = 2.
        childNamed<QCheckBox>(charts, "GrowthLogScale")->setChecked(true);
        // 10,000 is drawn at log10 = 4 and the nothing left at the floor of 2.
        QCOMPARE(session.series<QLineSeries>("GrowthChart", gone)->points(), (Points{{2003, 4}, {2004, 2}}));
        const QChart* growth = childNamed<QChartView>(charts, "GrowthChart")->chart();
        auto* up = qobject_cast<QCategoryAxis*>(growth->axes(Qt::Vertical).front());
        // The axis starts at the floor, and its lowest label says the point may stand for any
        // value up to 100.
        QCOMPARE(up->min(), 2.0);
        QCOMPARE(up->categoriesLabels().front(), QString("\u2264 100"));
        QCOMPARE(barValues(session.bars("Portfolio")), (QList<qreal>{-75}));
        // The portfolio ends at 2,500, Gone at 0, and Gone's drawdown is the whole 100%.
        QCOMPARE(session.figure(4, 0), QString("2,500"));
        QCOMPARE(session.figure(4, 1), QString("0"));
        QCOMPARE(session.figure(5, 1), QString("100.0%"));
        // Sharpe needs two years.
        QCOMPARE(session.figure(8, 0), QString("none"));
        // Painting the whole window with a zero value on the log scale must not fail; the picture
        // itself is not checked.
        charts->grab();
    }

    void riskFreeRateAndPlaceAreKept() {
        // Declared outside the block so it outlives the first session and carries its settings to
        // the second.
        MemorySettings kept;
        {
            Session session;
            session.settings = &kept;
            session.startThreeYears();
            session.pick(0, 50);
            session.pick(1, 50);
            ChartsWindow* charts = session.charts();
            // Sharpe at rf 0: excess 20, -5, 5; mean 6.667; sample deviation
            // sqrt((13.333^2 + 11.667^2 + 1.667^2) / 2) = sqrt(158.33) = 12.583; 0.53.
            QCOMPARE(session.figure(8, 0), QString("0.53"));
            // Setting the spin box recomputes the figures at once.
            childNamed<QDoubleSpinBox>(charts, "RiskFreeRate")->setValue(5);
            // At rf 5: the mean excess falls to 1.667, the deviation stays: 0.13.
            QCOMPARE(session.figure(8, 0), QString("0.13"));
            QCOMPARE(charts->riskFree(), 5.0);
            // Size and place are given before the close so the close has them to keep.
            charts->resize(700, 500);
            charts->move(30, 40);
            charts->close();
        }
        // A new session on the same store must bring back the rate and the size.
        Session session;
        session.settings = &kept;
        session.startThreeYears();
        ChartsWindow* charts = session.charts();
        QCOMPARE(childNamed<QDoubleSpinBox>(charts, "RiskFreeRate")->value(), 5.0);
        // Only the size is compared here; the place given above is not.
        QCOMPARE(charts->size(), QSize(700, 500));
        // The printed summary reads the rate through the analyzer's settings.
        QCOMPARE(rememberedRiskFree(kept), 5.0);
        // The user's own settings are never touched.
        QVERIFY(QSettings().allKeys().isEmpty());
    }

    // A place kept by QSettings as bytes, not text, still puts the window there.
    void aPlaceKeptAsBytesComesBack() {
        // The folder and its ini file are removed when it goes out of scope at the end of the
        // slot.
        QTemporaryDir folder;
        const QString ini = folder.filePath("marivelt.ini");
        {
            QWidget placed;
            placed.resize(640, 480);
            placed.move(25, 35);
            // saveGeometry returns a QByteArray, so the ini holds the place as bytes rather than
            // text.
            QSettings(ini, QSettings::IniFormat).setValue("ChartsWindow/geometry", placed.saveGeometry());
        }
        // The store reads the same ini file the block above wrote.
        QtSettingsStore settings(ini);
        Session session;
        session.settings = &settings;
        session.startThreeYears();
        // The Charts window takes the size from the saved geometry.
        QCOMPARE(session.charts()->size(), QSize(640, 480));
    }

    void savesAndCopiesTheShownView() {
        Session session;
        session.startThreeYears();
        ChartsWindow* charts = session.charts();
        const QSize onScreen = childNamed<QChartView>(charts, "GrowthChart")->size();
        // The suggested picture is twice the chart view's size on screen, in each direction.
        QCOMPARE(charts->suggestedPictureSize(), onScreen * 2);
        const auto png = session.workspace.path() / "picture.png";
        session.ui.chooseNext(png);
        // Queued before the save: the dialog must open at the suggested size and is answered with
        // 1234 x 567.
        answerPictureSize(onScreen * 2, QSize(1234, 567));
        QVERIFY(charts->saveShown(ChartsWindow::PictureFormat::Png));
        // The filter is given as a description and a pattern separated by '|'.
        QCOMPARE(session.ui.dialogs().back().filter, std::string("PNG Pictures (*.png)|*.png"));
        // The dialog starts at a name for the tab shown.
        QCOMPARE(session.ui.dialogs().back().initialDirectory, session.workspace.path() / "growth.png");
        // The file begins with the PNG signature and decodes at the chosen size, not the suggested
        // one.
        QVERIFY(fileBytes(png).startsWith("\x89PNG"));
        QCOMPARE(QImage::fromData(fileBytes(png)).size(), QSize(1234, 567));

        // Tab 1 is the yearly returns chart.
        charts->tabs()->setCurrentIndex(1);
        const auto svg = session.workspace.path() / "yearly.svg";
        session.ui.chooseNext(svg);
        // No size answer is queued here, so the SVG save runs without the picture size dialog.
        QVERIFY(charts->saveShown(ChartsWindow::PictureFormat::Svg));
        QCOMPARE(session.ui.dialogs().back().initialDirectory, session.workspace.path() / "yearly-returns.svg");
        // An SVG file is text and holds an svg element.
        QVERIFY(fileBytes(svg).contains("<svg"));

        // Cancelling the size asks for no file; cancelling the file writes nothing.
        const std::size_t asked = session.ui.dialogs().size();
        // Cancelling the size returns false before any file dialog.
        answerPictureSize(charts->suggestedPictureSize(), std::nullopt);
        QVERIFY(!charts->saveShown(ChartsWindow::PictureFormat::Png));
        QCOMPARE(session.ui.dialogs().size(), asked);
        // A cancelled file dialog also returns false; no message is added for either cancel.
        session.ui.chooseNext(std::nullopt);
        answerPictureSize(charts->suggestedPictureSize(), charts->suggestedPictureSize());
        QVERIFY(!charts->saveShown(ChartsWindow::PictureFormat::Png));

        // A path in a folder that does not exist cannot be written.
        session.ui.chooseNext(session.workspace.path() / "no such folder" / "x.png");
        answerPictureSize(charts->suggestedPictureSize(), charts->suggestedPictureSize());
        QVERIFY(!charts->saveShown(ChartsWindow::PictureFormat::Png));
        // The failed write is the only message of this slot; both cancels were silent.
        QCOMPARE(session.ui.messages().size(), std::size_t(1));
        QVERIFY(session.ui.messages()[0].text.starts_with("The chart could not be saved."));

        // Tab 3 holds the figures table.
        charts->tabs()->setCurrentIndex(3);
        // The copy carries a picture and the figures as tab-separated text.
        charts->copyShown();
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied->hasImage());
        QVERIFY(copied->text().contains("Sharpe ratio\t"));
    }

    // A fund that grows past 90,000 and a map reaching beyond round
    // figures: every axis holds every point, on either scale.
    void axesHoldTheSeriesExtremes() {
        Session session;
        // Oldest first 200%, 100%, 55.84%: 30,000, 60,000, 93,504.
        std::vector<std::string> names{session.workspace.fund("Rocket", "s1", {"55.84", "100.00", "200.00"})};
        for (const char* name : {"Beta", "Gamma", "Delta", "Epsilon", "Zeta"}) {
            names.push_back(session.workspace.fund(name, "s1", {"4.00", "-8.00", "12.00"}));
        }
        session.start(names);
        // A 30% and 70% split of the first two funds.
        session.pick(0, 30);
        session.pick(1, 70);
        ChartsWindow* charts = session.charts();
        const QChart* growth = childNamed<QChartView>(charts, "GrowthChart")->chart();
        QCOMPARE(session.series<QLineSeries>("GrowthChart", "Rocket")->points().back(), QPointF(2004, 93504));
        // Checked on both the linear and the logarithmic growth scale.
        verifyAxesHoldTheirSeries(*growth);
        childNamed<QCheckBox>(charts, "GrowthLogScale")->setChecked(true);
        verifyAxesHoldTheirSeries(*growth);
        verifyAxesHoldTheirSeries(*childNamed<QChartView>(charts, "YearlyReturnsChart")->chart());
        childNamed<QComboBox>(charts, "YearlyFundsAs")->setCurrentIndex(1);
        // And for the yearly chart with fund lines and with grouped bars.
        verifyAxesHoldTheirSeries(*childNamed<QChartView>(charts, "YearlyReturnsChart")->chart());

        session.ui.answerNext(MessageAnswer::Yes);
        session.ui.chooseNext(session.workspace.path() / "all.off");
        childNamed<QAction>(session.window.get(), "mnuregopt")->trigger();
        // The map after an optimization over these funds.
        verifyAxesHoldTheirSeries(*childNamed<QChartView>(charts, "RiskReturnChart")->chart());
    }

    // Every menu, tab and labelled field has an Alt letter of its own, and
    // the letters reach them: I the Figures tab, T the risk-free rate on it.
    void everyAltLetterIsItsOwn() {
        Session session;
        session.startThreeYears();
        ChartsWindow* charts = session.charts();
        QStringList captions;
        // Captions come from the menus, tabs, buddied labels and buttons with text.
        for (const QAction* menu : charts->menuBar()->actions()) {
            captions << menu->text();
        }
        for (int k = 0; k < charts->tabs()->count(); ++k) {
            captions << charts->tabs()->tabText(k);
        }
        for (const QLabel* label : charts->findChildren<QLabel*>()) {
            // Only labels with a buddy are counted, since their Alt letter moves focus to a field.
            if (label->buddy()) {
                captions << label->text();
            }
        }
        for (const QAbstractButton* button : charts->findChildren<QAbstractButton*>()) {
            if (!button->text().isEmpty()) {
                captions << button->text();
            }
        }
        QSet<QChar> letters;
        for (const QString& caption : captions) {
            const QChar letter = altLetter(caption);
            // A caption with no letter, or with one already used, fails with its own text.
            QVERIFY2(!letter.isNull(), qPrintable(caption));
            QVERIFY2(!letters.contains(letter), qPrintable(caption));
            letters.insert(letter);
        }
        // The count guards against a caption slipping out of the search.
        QCOMPARE(captions.size(), 15);  // 2 menus, 6 tabs, 2 labels, 1 check box, 4 buttons

        // Alt letters reach only the active window, so the test waits until it is.
        charts->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(charts));
        QTest::keyClick(charts, Qt::Key_I, Qt::AltModifier);
        QCOMPARE(charts->tabs()->currentIndex(), 3);
        // Alt+T then moves focus to the rate on that tab.
        QTest::keyClick(charts, Qt::Key_T, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), childNamed<QDoubleSpinBox>(charts, "RiskFreeRate"));
        // Alt+R opens tab 2, the map.
        QTest::keyClick(charts, Qt::Key_R, Qt::AltModifier);
        QCOMPARE(charts->tabs()->currentIndex(), 2);
    }

    // A benchmark and an inflation series chosen in the window join the
    // Growth and Drawdown charts, are remembered, and go with one click.
    void comparisonsFollowTheChosenBenchmarkAndInflation() {
        Session session;
        session.startThreeYears();
        session.pick(0, 50);
        session.pick(1, 50);
        // Index: 10% in 2003, -10% in 2004. Prices equal the composite's
        // 20, -5 and 5: a real 0% each year.
        const auto index = session.workspace.fund("Index", "s1", {"-10.00", "10.00"});
        // Prices rise 20%, fall 5% and rise 5%, oldest first, matching the portfolio's years.
        const auto prices = session.workspace.fund("Prices", "it", {"5.00", "-5.00", "20.00"});
        ChartsWindow* charts = session.charts();
        QCOMPARE(childNamed<QLabel>(charts, "BenchmarkName")->text(), QString("None"));
        // Each Choose button asks for a file, answered from the workspace.
        session.ui.chooseNext(session.workspace.path() / index);
        childNamed<QPushButton>(charts, "ChooseBenchmark")->click();
        session.ui.chooseNext(session.workspace.path() / prices);
        childNamed<QPushButton>(charts, "ChooseInflation")->click();
        // The labels show the chosen names at once.
        QCOMPARE(childNamed<QLabel>(charts, "BenchmarkName")->text(), QString("Index"));
        QCOMPARE(childNamed<QLabel>(charts, "InflationName")->text(), QString("Prices"));

        // Never rebalanced: Alpha 5,000 -> 7,500 -> 6,000 -> 6,600 and Beta
        // 5,000 -> 4,500 -> 4,950 -> 4,950.
        QCOMPARE(session.series<QLineSeries>("GrowthChart", "Buy and hold")->points(),
                 (Points{{2001, 10000}, {2002, 12000}, {2003, 10950}, {2004, 11550}}));
        // The benchmark starts at 10,000 in its first year and has three points.
        const Points benchmark = session.series<QLineSeries>("GrowthChart", "Index")->points();
        QCOMPARE(benchmark.size(), 3);
        QCOMPARE(benchmark[0], QPointF(2002, 10000));
        QCOMPARE(benchmark[2].x(), 2004.0);
        // A tolerance is used because 10,000 x 1.1 x 0.9 is not exactly 9,900 in floating point.
        QVERIFY(std::abs(benchmark[2].y() - 9900) < 1e-9);
        // Dividing by the same inflation each year leaves the real value flat at 10,000.
        for (const QPointF& point : session.series<QLineSeries>("GrowthChart", "Portfolio after inflation")->points()) {
            QVERIFY(std::abs(point.y() - 10000) < 1e-9);
        }
        // 11,400 is 5% below the peak of 12,000; the benchmark's 9,900 10% below 11,000.
        QCOMPARE(session.series<QLineSeries>("DrawdownChart", "Portfolio")->points()[2], QPointF(2003, -5));
        // 9,900 is 10% below the benchmark's peak of 11,000.
        QVERIFY(std::abs(session.series<QLineSeries>("DrawdownChart", "Index")->points()[2].y() + 10) < 1e-9);
        // The comparison lines must also fit inside the axes.
        verifyAxesHoldTheirSeries(*childNamed<QChartView>(charts, "GrowthChart")->chart());
        verifyAxesHoldTheirSeries(*childNamed<QChartView>(charts, "DrawdownChart")->chart());
        // Alpha against Zeta, 0.5695 (see ComparisonPlotsTest).
        const auto* heat = childNamed<QTableWidget>(charts, "CorrelationTable");
        // Row 0 is Alpha and column 5 Zeta, with the coefficient at two decimals.
        QCOMPARE(heat->item(0, 5)->text(), QString("0.57"));
        QCOMPARE(heat->horizontalHeaderItem(0)->text(), QString("Alpha"));
        QCOMPARE(heat->verticalHeaderItem(5)->text(), QString("Zeta"));

        // A click on a legend entry hides its line and the next shows it.
        QChart* growth = childNamed<QChartView>(charts, "GrowthChart")->chart();
        // Clicking the legend marker toggles visibility, so two clicks return the line to view.
        auto* held = session.series<QLineSeries>("GrowthChart", "Buy and hold");
        emit growth->legend()->markers(held).front()->clicked();
        QVERIFY(!held->isVisible());
        emit growth->legend()->markers(held).front()->clicked();
        QVERIFY(held->isVisible());

        // Pictures of three tabs are written to this folder; create_directories leaves an existing
        // folder as it is.
        std::filesystem::create_directories("/tmp/shots-i22");
        charts->resize(1000, 720);
        for (const auto& [tab, file] :
             {std::pair{0, "growth-comparisons.png"}, std::pair{4, "drawdown.png"}, std::pair{5, "correlation.png"}}) {
            charts->tabs()->setCurrentIndex(tab);
            // The wait lets the chart lay itself out at its new size before the grab.
            QTest::qWait(100);  // the chart lays itself out at its new size first
            QVERIFY(charts->grab().save(QString("/tmp/shots-i22/") + file));
        }

        // Remembered for the next window; cleared with one click.
        ChartsWindow again(*session.analyzer, [](const std::array<float, 6>&) {});
        QCOMPARE(childNamed<QLabel>(&again, "BenchmarkName")->text(), QString("Index"));
        // So is it for the printed summary, through the analyzer's settings.
        ComparisonChoices printed(session.ui, session.workspace.path());
        restoreComparisons(printed, session.analyzer->settings());
        QVERIFY(printed.chosen(ComparisonChoices::Kind::Benchmark));
        QCOMPARE(printed.chosen(ComparisonChoices::Kind::Benchmark)->name, std::string("Index"));
        // Clear removes the benchmark from the label, both charts and the settings in one click.
        childNamed<QPushButton>(charts, "ClearBenchmark")->click();
        QCOMPARE(childNamed<QLabel>(charts, "BenchmarkName")->text(), QString("None"));
        QVERIFY(!session.seriesNames("GrowthChart").contains("Index"));
        QVERIFY(!session.seriesNames("DrawdownChart").contains("Index"));
        QVERIFY(!session.analyzer->settings().value("ChartsWindow/benchmarkFile"));
        // All of this went to the analyzer's settings, none to QSettings.
        QVERIFY(QSettings().allKeys().isEmpty());
    }

    // Tab goes through each page top to bottom.
    void tabOrderIsReadingOrder() {
        Session session;
        session.startThreeYears();
        ChartsWindow* charts = session.charts();
        // Each page is checked with itself shown, so isVisibleTo reflects that page.
        for (int page = 0; page < charts->tabs()->count(); ++page) {
            charts->tabs()->setCurrentIndex(page);
            QWidget* shown = charts->tabs()->currentWidget();
            int lastTop = -1;
            int stops = 0;
            // Walks the focus chain from the page, stopping when it returns to the page or leaves
            // it.
            for (QWidget* next = shown->nextInFocusChain(); next != shown && shown->isAncestorOf(next);
                 next = next->nextInFocusChain()) {
                // Skipped: widgets Tab cannot reach, widgets hidden on the page and widgets
                // handing focus to a proxy.
                if (!(next->focusPolicy() & Qt::TabFocus) || !next->isVisibleTo(shown) || next->focusProxy()) {
                    continue;
                }
                // A stop's top must not rise above the one before; stops side by side share a top
                // and pass.
                const int top = next->mapTo(shown, QPoint()).y();
                QVERIFY2(top >= lastTop, qPrintable(next->objectName()));
                lastTop = top;
                ++stops;
            }
            // Every page must have at least one stop.
            QVERIFY2(stops >= 1, qPrintable(charts->tabs()->tabText(page)));
        }
    }

    void openedFromTheOptimizeMenuWithCtrlG() {
        Session session;
        session.startThreeYears();
        auto* item = childNamed<QAction>(session.window.get(), "mnucharts");
        // The menu item carries Ctrl+G.
        QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
        // Opening twice raises the same window rather than adding a second.
        session.charts();
        session.charts();
        QCOMPARE(session.window->findChildren<ChartsWindow*>().size(), qsizetype(1));
    }
};

}  // namespace

// QTEST_MAIN builds the QApplication and runs the slots; the moc include is needed because the
// Q_OBJECT class is defined in this file.
QTEST_MAIN(ChartsWindowTest)
#include "charts_window_test.moc"
