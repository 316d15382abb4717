/*
 * Shows six tabs of charts and figures drawn from the analyzer's state, with a benchmark and an
 * inflation series chosen above them and remembered in the settings. refresh takes a snapshot of
 * everything the pictures read and redraws only when it differs from the last one drawn, so
 * refresh can be called after any change. Choosing or clearing a comparison, or changing the
 * risk-free rate, saves it to the settings and then refreshes. Save and Copy act on the picture of
 * the current tab: a PNG at a size the user picks, an SVG at the widget's own size. The window
 * deletes itself when closed, after storing its geometry.
 */
#include "charts_window.hpp"

#include "app/chart_series.hpp"
#include "app/file_saving.hpp"
#include "app/fund_display_name.hpp"
#include "app/messages.hpp"
#include "app/remembered_comparisons.hpp"
#include "app/risk_return_map.hpp"
#include "ui/chart_parts.hpp"
#include "ui/correlation_view.hpp"
#include "ui/drawdown_chart.hpp"
#include "ui/figures_view.hpp"
#include "ui/growth_chart.hpp"
#include "ui/menu_command.hpp"
#include "ui/picture_size_dialog.hpp"
#include "ui/qt_text.hpp"
#include "ui/risk_return_chart.hpp"
#include "ui/window_memory.hpp"
#include "ui/window_placement.hpp"
#include "ui/yearly_returns_chart.hpp"

#include <QBuffer>
#include <QChartView>
#include <QClipboard>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSvgGenerator>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace marivelt {
namespace {

// Settings key written in closeEvent and read by the constructor.
constexpr const char* kChartsGeometryKey = "ChartsWindow/geometry";

using Kind = ComparisonChoices::Kind;
// Window size used when no geometry is stored, cut to fit smaller screens.
constexpr QSize kDefaultSize(900, 620);
constexpr int kGapBesideParent = 8;

// The file name a save dialog suggests for each tab's picture, in tab order.
constexpr std::array<const char*, 6> kPictureNames = {"growth",  "yearly-returns", "risk-and-return",
                                                      "figures", "drawdown",       "correlation"};

// Encodes the picture into memory, so saveFile gets bytes rather than a path.
QByteArray pngOf(QWidget& picture, const QSize& pixels) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pictureOf(picture, pixels).save(&buffer, "PNG");
    return bytes;
}

QByteArray svgOf(QWidget& picture, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    // Size and view box are the widget's own, so an SVG ignores the picture-size dialog.
    generator.setSize(picture.size());
    generator.setViewBox(picture.rect());
    generator.setTitle(title);
    QPainter painter(&generator);
    picture.render(&painter);
    // The generator writes out the SVG when painting ends, so this must come before the bytes are
    // returned.
    painter.end();
    return bytes;
}

}  // namespace

ChartsWindow::ChartsWindow(const Analyzer& analyzer, std::function<void(const std::array<float, 6>&)> applyAllocation,
                           QWidget* parent)
    : QMainWindow(parent),
      analyzer_(analyzer),
      applyAllocation_(std::move(applyAllocation)),
      choices_(analyzer.userInterface(), analyzer.workingDirectory()) {
    setObjectName("ChartsWindow");
    setWindowTitle("Charts");
    // Closing destroys the window; closeEvent stores its geometry first.
    setAttribute(Qt::WA_DeleteOnClose);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("ChartTabs");
    const NumberFormat& format = analyzer.numberFormat();
    growth_ = new GrowthChart(format, analyzer.settings(), tabs_);
    yearly_ = new YearlyReturnsChart(format, tabs_);
    // Choosing a row on the risk and return map passes its weights to the main window's
    // allocation.
    map_ = new RiskReturnChart([this](const RankedAllocation& row) { applyAllocation_(row.weights); }, format, tabs_);
    figures_ = new FiguresView(rememberedRiskFree(analyzer.settings()), format, tabs_);
    // The risk-free rate is part of the snapshot, so this refresh redraws.
    connect(figures_, &FiguresView::riskFreeChanged, this, [this](double percent) {
        rememberRiskFree(analyzer_.settings(), percent);
        refresh();
    });
    drawdown_ = new DrawdownChart(format, tabs_);
    correlation_ = new CorrelationView(format, tabs_);
    // Alt letters unique across the window: F and E are the menus', R the map's.
    tabs_->addTab(growth_, "&Growth");
    tabs_->addTab(yearly_, "&Yearly Returns");
    tabs_->addTab(map_, "&Risk and Return");
    tabs_->addTab(figures_, "F&igures");
    tabs_->addTab(drawdown_, "&Drawdown");
    tabs_->addTab(correlation_, "&Correlation");
    // Comparisons are restored before showChoices, so the labels show the remembered names.
    restoreComparisons(choices_, analyzer.settings());
    auto* centre = new QWidget(this);
    auto* column = new QVBoxLayout(centre);
    column->addWidget(buildChoices());
    column->addWidget(tabs_, 1);
    setCentralWidget(centre);
    showChoices();
    buildMenus();

    // Placed beside the main window only when no stored geometry was restored.
    if (!restoreWindowGeometry(*this, analyzer.settings(), kChartsGeometryKey)) {
        placeBesideParent();
    }
    // Drawn last, once the tabs, choices and geometry are in place.
    refresh();
}

ChartsWindow::~ChartsWindow() = default;

void ChartsWindow::buildMenus() {
    auto add = [this](QMenu* menu, const QString& caption, const QString& name, const QKeySequence& keys,
                      auto slot) { return addMenuCommand(menu, this, caption, name, keys, slot); };
    QMenu* file = menuBar()->addMenu("&File");
    add(file, "Save as &PNG...", "chartsavepng", QKeySequence(Qt::CTRL | Qt::Key_S),
        [this] { saveShown(PictureFormat::Png); });
    add(file, "Save as &SVG...", "chartsavesvg", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
        [this] { saveShown(PictureFormat::Svg); });
    file->addSeparator();
    add(file, "&Close", "chartclose", QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });
    QMenu* edit = menuBar()->addMenu("&Edit");
    add(edit, "&Copy", "chartcopy", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { copyShown(); });
}

// "Benchmark: <name>  [Choose Benchmark...] [Clear Benchmark]" and the same
// for inflation, above the tabs.
QWidget* ChartsWindow::buildChoices() {
    auto* bar = new QWidget(this);
    bar->setObjectName("ComparisonChoices");
    auto* grid = new QGridLayout(bar);
    grid->setContentsMargins(0, 0, 0, 0);
    // Object names follow `name`, e.g. "BenchmarkName", "ChooseBenchmark" and "ClearBenchmark";
    // the label is returned so showChoices can set it.
    auto addRow = [&](int row, Kind kind, const QString& caption, const QString& chooseCaption,
                      const QString& clearCaption, const QString& name) {
        auto* shown = new QLabel(bar);
        shown->setObjectName(name + "Name");
        // Plain text, so a series name is never read as rich text.
        shown->setTextFormat(Qt::PlainText);
        auto* chooseButton = new QPushButton(chooseCaption, bar);
        chooseButton->setObjectName("Choose" + name);
        auto* clearButton = new QPushButton(clearCaption, bar);
        clearButton->setObjectName("Clear" + name);
        connect(chooseButton, &QPushButton::clicked, this, [this, kind] { choose(kind); });
        connect(clearButton, &QPushButton::clicked, this, [this, kind] { clearChoice(kind); });
        grid->addWidget(new QLabel(caption, bar), row, 0);
        grid->addWidget(shown, row, 1);
        grid->addWidget(chooseButton, row, 2);
        grid->addWidget(clearButton, row, 3);
        return shown;
    };
    benchmarkName_ = addRow(0, Kind::Benchmark, "Benchmark:", "Choose &Benchmark...", "Clear Bench&mark", "Benchmark");
    inflationName_ = addRow(1, Kind::Inflation, "Inflation:", "Choose Infl&ation...", "Clear Inflati&on", "Inflation");
    // The name column takes the spare width, keeping the buttons at the right.
    grid->setColumnStretch(1, 1);
    return bar;
}

void ChartsWindow::choose(Kind kind) {
    // When choose returns false, nothing is saved or redrawn.
    if (choices_.choose(kind)) {
        rememberComparison(analyzer_.settings(), choices_, kind);
        showChoices();
        refresh();
    }
}

void ChartsWindow::clearChoice(Kind kind) {
    // Clearing always saves and refreshes; if nothing was chosen the snapshot is unchanged and no
    // redraw happens.
    choices_.clear(kind);
    rememberComparison(analyzer_.settings(), choices_, kind);
    showChoices();
    refresh();
}

void ChartsWindow::showChoices() {
    auto nameOf = [this](Kind kind) {
        const auto& chosen = choices_.chosen(kind);
        return chosen ? qt(chosen->name) : QString("None");
    };
    benchmarkName_->setText(nameOf(Kind::Benchmark));
    inflationName_->setText(nameOf(Kind::Inflation));
}

// Beside the main window when the screen has room there, else in the middle.
void ChartsWindow::placeBesideParent() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, the free area is taken as the default size at the origin.
    const QRect free = screen ? screen->availableGeometry() : QRect(QPoint(), kDefaultSize);
    // Bounded to 90% of the free area: with 800x600 free, 900x620 becomes 720x540, while 1280x700
    // leaves it at 900x620.
    resize(kDefaultSize.boundedTo(free.size() * 9 / 10));
    const QWidget* owner = parentWidget();
    if (owner) {
        const QPoint beside = owner->frameGeometry().topRight() + QPoint(kGapBesideParent, 0);
        // The window goes beside the main window only if all of it fits on the screen there, with
        // an 8-pixel gap.
        if (free.contains(QRect(beside, size()))) {
            move(beside);
            return;
        }
    }
    centreOnScreen(*this);
}

void ChartsWindow::closeEvent(QCloseEvent* event) {
    // Stored before the base close, which with delete-on-close leads to the window's deletion.
    saveWindowGeometry(*this, analyzer_.settings(), kChartsGeometryKey);
    QMainWindow::closeEvent(event);
}

double ChartsWindow::riskFree() const { return figures_->riskFree(); }

ChartsWindow::Drawn ChartsWindow::drawnNow() const {
    const MainState& state = analyzer_.state();
    // The four figure texts are joined with newlines, so a change to any of them makes the
    // snapshot differ.
    return {state.compositeReturns,
            state.yearColumn.text(),
            loadedFundDisplayNames(state),
            state.lastSixFundRanking,
            state.allocation,
            state.averageReturnText.text() + '\n' + state.deviationText.text() + '\n' +
                state.allocationSpreadText.text() + '\n' + state.allocationTotalText.text(),
            riskFree(),
            choices_.file(Kind::Benchmark),
            choices_.file(Kind::Inflation)};
}

void ChartsWindow::refresh() {
    Drawn now = drawnNow();
    // An unchanged snapshot means the pictures already show this state.
    if (drawn_ == now) {
        return;
    }
    drawn_ = std::move(now);
    redraw();
}

void ChartsWindow::redraw() {
    const MainState& state = analyzer_.state();
    // One set of series feeds four charts and the figures.
    const auto series =
        chartSeries(state, riskFree(), choices_.chosen(Kind::Benchmark), choices_.chosen(Kind::Inflation));
    growth_->showSeries(series);
    drawdown_->showSeries(series);
    correlation_->showSeries(series);
    yearly_->showSeries(series);
    map_->showMap(state.lastSixFundRanking, currentMapPoint(state), loadedFundDisplayNames(state));
    figures_->showFigures(state, series);
}

// Chart tabs give their inner view, so pictures hold the chart without the tab's other widgets;
// any tab not matched falls to the figures.
QWidget* ChartsWindow::shownPicture() const {
    QWidget* shown = tabs_->currentWidget();
    if (shown == growth_) {
        return growth_->view();
    }
    if (shown == yearly_) {
        return yearly_->view();
    }
    if (shown == map_) {
        return map_->view();
    }
    if (shown == drawdown_) {
        return drawdown_->view();
    }
    if (shown == correlation_) {
        return correlation_;
    }
    return figures_;
}

std::optional<QString> ChartsWindow::shownEmptiness() const {
    const QWidget* shown = shownPicture();
    // An empty picture gives its title for the warning: a chart with no series, or a correlation
    // table with no rows.
    if (const auto* view = qobject_cast<const QChartView*>(shown); view && view->chart()->series().isEmpty()) {
        return view->chart()->title();
    }
    if (shown == correlation_ && correlation_->table()->rowCount() == 0) {
        return correlation_->title();
    }
    return std::nullopt;
}

// Twice the size on screen, e.g. a 450x310 view suggests 900x620.
QSize ChartsWindow::suggestedPictureSize() const { return shownPicture()->size() * 2; }

bool ChartsWindow::saveShown(PictureFormat format) {
    if (const auto emptiness = shownEmptiness()) {
        showWarning(analyzer_.userInterface(),
                    "The chart is empty, so there is nothing to save.  " + fileText(*emptiness));
        return false;
    }
    const bool png = format == PictureFormat::Png;
    std::optional<QSize> pixels;
    // Only PNG asks for a size, and cancelling that dialog ends the save.
    if (png && !(pixels = askPictureSize(suggestedPictureSize(), this))) {
        return false;
    }
    const SaveRequest request{
        .filter = png ? "PNG Pictures (*.png)|*.png" : "SVG Pictures (*.svg)|*.svg",
        .folder = analyzer_.workingDirectory(),
        .suggestedName =
            std::string(kPictureNames[static_cast<std::size_t>(tabs_->currentIndex())]) + (png ? ".png" : ".svg"),
        .whatFailed = "The chart could not be saved."};
    // The lambda runs inside saveFile; `pixels` is read only for PNG, where it has been set.
    return saveFile(analyzer_.userInterface(), analyzer_.settings(), request, [&] {
        QWidget& picture = *shownPicture();
        const QByteArray bytes =
            png ? pngOf(picture, *pixels) : svgOf(picture, tabs_->tabText(tabs_->currentIndex()).remove('&'));
        return bytes.toStdString();
    });
}

void ChartsWindow::copyShown() {
    // The clipboard takes this data; the copy is at screen size with no size dialog, and the
    // figures tab adds its text as well.
    auto* data = new QMimeData;
    data->setImageData(shownPicture()->grab().toImage());
    if (tabs_->currentWidget() == figures_) {
        data->setText(figures_->text());
    }
    QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace marivelt
