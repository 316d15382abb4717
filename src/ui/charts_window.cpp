#include "charts_window.hpp"

#include "app/chart_series.hpp"
#include "app/fund_display_name.hpp"
#include "app/messages.hpp"
#include "app/risk_return_map.hpp"
#include "files/file_error.hpp"
#include "files/text_file.hpp"
#include "ui/chart_parts.hpp"
#include "ui/figures_view.hpp"
#include "ui/growth_chart.hpp"
#include "ui/menu_command.hpp"
#include "ui/picture_size_dialog.hpp"
#include "ui/risk_return_chart.hpp"
#include "ui/window_placement.hpp"
#include "ui/yearly_returns_chart.hpp"

#include <QBuffer>
#include <QChartView>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QSvgGenerator>
#include <QTabWidget>

namespace marivelt {
namespace {

constexpr const char* kGeometryKey = "ChartsWindow/geometry";
constexpr const char* kRiskFreeKey = "ChartsWindow/riskFreePercent";
constexpr QSize kDefaultSize(900, 620);
constexpr int kGapBesideParent = 8;

// The file name a save dialog suggests for each tab's picture, in tab order.
constexpr std::array<const char*, 4> kPictureNames = {"growth", "yearly-returns", "risk-and-return", "figures"};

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
    generator.setSize(picture.size());
    generator.setViewBox(picture.rect());
    generator.setTitle(title);
    QPainter painter(&generator);
    picture.render(&painter);
    painter.end();
    return bytes;
}

}  // namespace

ChartsWindow::ChartsWindow(const Analyzer& analyzer, std::function<void(const std::array<float, 6>&)> applyAllocation,
                           QWidget* parent)
    : QMainWindow(parent), analyzer_(analyzer), applyAllocation_(std::move(applyAllocation)) {
    setObjectName("ChartsWindow");
    setWindowTitle("Charts");
    setAttribute(Qt::WA_DeleteOnClose);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("ChartTabs");
    growth_ = new GrowthChart(tabs_);
    yearly_ = new YearlyReturnsChart(tabs_);
    map_ = new RiskReturnChart([this](const RankedAllocation& row) { applyAllocation_(row.weights); }, tabs_);
    const QSettings settings;
    figures_ = new FiguresView(settings.value(kRiskFreeKey, 0.0).toDouble(), tabs_);
    connect(figures_, &FiguresView::riskFreeChanged, this, [this](double percent) {
        QSettings().setValue(kRiskFreeKey, percent);
        refresh();
    });
    // Alt letters unique across the window: F and E are the menus', R the map's.
    tabs_->addTab(growth_, "&Growth");
    tabs_->addTab(yearly_, "&Yearly Returns");
    tabs_->addTab(map_, "&Risk and Return");
    tabs_->addTab(figures_, "F&igures");
    setCentralWidget(tabs_);
    buildMenus();

    if (!restoreGeometry(settings.value(kGeometryKey).toByteArray())) {
        placeBesideParent();
    }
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

// Beside the main window when the screen has room there, else in the middle.
void ChartsWindow::placeBesideParent() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect free = screen ? screen->availableGeometry() : QRect(QPoint(), kDefaultSize);
    resize(kDefaultSize.boundedTo(free.size() * 9 / 10));
    const QWidget* owner = parentWidget();
    if (owner) {
        const QPoint beside = owner->frameGeometry().topRight() + QPoint(kGapBesideParent, 0);
        if (free.contains(QRect(beside, size()))) {
            move(beside);
            return;
        }
    }
    centreOnScreen(*this);
}

void ChartsWindow::closeEvent(QCloseEvent* event) {
    QSettings().setValue(kGeometryKey, saveGeometry());
    QMainWindow::closeEvent(event);
}

double ChartsWindow::riskFree() const { return figures_->riskFree(); }

ChartsWindow::Drawn ChartsWindow::drawnNow() const {
    const MainState& state = analyzer_.state();
    return {state.compositeReturns,
            state.yearColumn.text(),
            loadedFundDisplayNames(state),
            state.lastSixFundRanking,
            state.allocation,
            state.averageReturnText.text() + '\n' + state.deviationText.text() + '\n' +
                state.allocationSpreadText.text() + '\n' + state.allocationTotalText.text(),
            riskFree()};
}

void ChartsWindow::refresh() {
    Drawn now = drawnNow();
    if (drawn_ == now) {
        return;
    }
    drawn_ = std::move(now);
    redraw();
}

void ChartsWindow::redraw() {
    const MainState& state = analyzer_.state();
    const auto series = chartSeries(state, riskFree());
    growth_->showSeries(series);
    yearly_->showSeries(series);
    map_->showMap(state.lastSixFundRanking, currentMapPoint(state), loadedFundDisplayNames(state));
    figures_->showFigures(state, series);
}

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
    return figures_;
}

QSize ChartsWindow::suggestedPictureSize() const { return shownPicture()->size() * 2; }

bool ChartsWindow::saveShown(PictureFormat format) {
    const bool png = format == PictureFormat::Png;
    std::optional<QSize> pixels;
    if (png && !(pixels = askPictureSize(suggestedPictureSize(), this))) {
        return false;
    }
    UserInterface& ui = analyzer_.userInterface();
    // A save dialog starting at a file selects its name.
    const std::string suggested =
        std::string(kPictureNames[static_cast<std::size_t>(tabs_->currentIndex())]) + (png ? ".png" : ".svg");
    const auto chosen =
        askForFile(ui, {FileDialogMode::Save, analyzer_.workingDirectory() / suggested,
                        png ? "PNG Pictures (*.png)|*.png" : "SVG Pictures (*.svg)|*.svg", kOverwritePrompt});
    if (!chosen) {
        return false;
    }
    QWidget& picture = *shownPicture();
    const QByteArray bytes =
        png ? pngOf(picture, *pixels) : svgOf(picture, tabs_->tabText(tabs_->currentIndex()).remove('&'));
    try {
        replaceFile(*chosen, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const FileError& error) {
        showWarning(ui, failureText("The chart could not be saved.", error));
        return false;
    }
    return true;
}

void ChartsWindow::copyShown() {
    auto* data = new QMimeData;
    data->setImageData(shownPicture()->grab().toImage());
    if (tabs_->currentWidget() == figures_) {
        data->setText(figures_->text());
    }
    QGuiApplication::clipboard()->setMimeData(data);
}

}  // namespace marivelt
