#pragma once

#include "app/analyzer.hpp"
#include "app/comparison_choices.hpp"

#include <QMainWindow>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QTabWidget;

namespace marivelt {

class CorrelationView;
class DrawdownChart;
class FiguresView;
class GrowthChart;
class RiskReturnChart;
class YearlyReturnsChart;

// "Charts": the main window's portfolio drawn six ways (growth, yearly
// returns, the risk and return map of the last six-fund search, the
// figures, the drawdown and the funds' correlations), following every pick,
// load and search, beside a benchmark and an inflation series the user
// chooses from fund data files. Each view can be saved as PNG or SVG and
// copied. Every menu, tab, button and labelled field has an Alt letter of
// its own. Its size and place, the risk-free rate and the benchmark and
// inflation files are kept between runs in the analyzer's settings.
class ChartsWindow : public QMainWindow {
    Q_OBJECT

public:
    // `applyAllocation` picks a map point's weights in the main window.
    ChartsWindow(const Analyzer& analyzer, std::function<void(const std::array<float, 6>&)> applyAllocation,
                 QWidget* parent = nullptr);
    ~ChartsWindow() override;

    // Draws the state as it stands; nothing is drawn again when none of
    // what the charts show has changed.
    void refresh();

    double riskFree() const;

    // The shown view as a picture, in a file the user chooses (the dialog
    // suggests "growth.png" and the like, by the tab), saved by saveFile:
    // a PNG at the size the user chooses (suggestedPictureSize to start
    // with), an SVG at the size on screen. A view with nothing drawn is
    // not saved: a message says why. Returns whether it was written.
    enum class PictureFormat { Png, Svg };
    bool saveShown(PictureFormat format);
    // Twice the shown view's size on screen.
    QSize suggestedPictureSize() const;
    // The shown view as a picture to the clipboard; the Figures view also as text.
    void copyShown();

    QTabWidget* tabs() const { return tabs_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // What the charts are drawn from, to tell whether anything changed.
    struct Drawn {
        std::vector<double> compositeReturns;
        std::string years;
        std::array<std::string, 6> funds;
        std::vector<RankedAllocation> ranking;
        Weights allocation{};
        std::string statistics;
        double riskFree = 0;
        std::filesystem::path benchmark;
        std::filesystem::path inflation;
        bool operator==(const Drawn&) const = default;
    };
    Drawn drawnNow() const;
    void redraw();
    void buildMenus();
    QWidget* buildChoices();
    void choose(ComparisonChoices::Kind kind);
    void clearChoice(ComparisonChoices::Kind kind);
    void showChoices();
    void placeBesideParent();
    QWidget* shownPicture() const;
    // Why the shown view holds nothing to save, in the words it shows
    // there; nothing when it holds something.
    std::optional<QString> shownEmptiness() const;

    const Analyzer& analyzer_;
    std::function<void(const std::array<float, 6>&)> applyAllocation_;
    QTabWidget* tabs_;
    GrowthChart* growth_;
    YearlyReturnsChart* yearly_;
    RiskReturnChart* map_;
    FiguresView* figures_;
    DrawdownChart* drawdown_;
    CorrelationView* correlation_;
    ComparisonChoices choices_;
    QLabel* benchmarkName_ = nullptr;
    QLabel* inflationName_ = nullptr;
    std::optional<Drawn> drawn_;
};

}  // namespace marivelt
