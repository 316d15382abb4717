#include "risk_figure_rows.hpp"

#include "app/window_figures.hpp"

#include <cmath>
#include <cstdio>
#include <functional>

namespace marivelt {
namespace {

std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Whole units with a comma between thousands: 1234567.6 gives "1,234,568".
std::string wholeWithThousands(double value) {
    const std::string digits = formatted("%.0f", std::fabs(value));
    std::string text = value <= -0.5 ? "-" : "";
    for (std::size_t k = 0; k < digits.size(); ++k) {
        if (k > 0 && (digits.size() - k) % 3 == 0) {
            text += ',';
        }
        text += digits[k];
    }
    return text;
}

std::string yearText(const YearReturn& year) { return formatted("%.1f%%", year.returnPercent) + " (" + year.year + ")"; }

std::string ratioText(const std::optional<double>& ratio) { return ratio ? formatted("%.2f", *ratio) : "none"; }

FigureRow row(const ChartSeries& series, const std::string& caption,
              const std::function<std::string(const RiskFigures&)>& text) {
    FigureRow figures{caption, {text(series.portfolio.risk)}};
    for (const auto& fund : series.funds) {
        figures.cells.push_back(text(fund.risk));
    }
    return figures;
}

}  // namespace

std::vector<FigureRow> riskFigureRows(const ChartSeries& series) {
    return {
        row(series, "Growth of 10,000", [](const RiskFigures& r) { return wholeWithThousands(r.growth.back().value); }),
        row(series, "Maximum drawdown", [](const RiskFigures& r) { return formatted("%.1f%%", r.maxDrawdown); }),
        row(series, "Worst year", [](const RiskFigures& r) { return yearText(r.worstYear); }),
        row(series, "Best year", [](const RiskFigures& r) { return yearText(r.bestYear); }),
        row(series, "Sharpe ratio", [](const RiskFigures& r) { return ratioText(r.sharpe); }),
        row(series, "Sortino ratio", [](const RiskFigures& r) { return ratioText(r.sortino); }),
    };
}

std::vector<FigureRow> comparisonFigureRows(const ChartSeries& series) {
    const PortfolioComparisons& figures = series.comparisons.figures;
    FigureRow average{"Average alone", {""}};
    FigureRow deviation{"Deviation alone", {""}};
    for (const FundAloneFigures& fund : figures.funds) {
        average.cells.push_back(formatted("%.1f%%", fund.averageReturn));
        deviation.cells.push_back(formatted("%.1f", fund.deviation));
    }
    auto percentText = [](const std::optional<double>& value) {
        return value ? formatted("%.1f%%", *value) : std::string("none");
    };
    std::vector<FigureRow> rows{
        average, deviation, {"Buy and hold average", {percentText(figures.buyAndHold.averageReturn)}}};
    // The benchmark's and inflation's figures compare the portfolio: none without one.
    if (!series.allocated) {
        return rows;
    }
    if (const auto& benchmark = figures.benchmark) {
        auto tracking = benchmark->trackingError ? formatted("%.1f", *benchmark->trackingError) : std::string("none");
        rows.push_back({"Tracking error", {tracking}});
        rows.push_back({"Beta", {ratioText(benchmark->beta)}});
        rows.push_back({"Correlation with benchmark", {ratioText(benchmark->correlation)}});
        rows.push_back({"Up capture", {percentText(benchmark->upCapture)}});
        rows.push_back({"Down capture", {percentText(benchmark->downCapture)}});
    }
    if (figures.real) {
        rows.push_back({"Average after inflation", {percentText(figures.real->averageReturn)}});
    }
    return rows;
}

std::vector<FigureRow> windowStatisticRows(const MainState& state) {
    const WindowFigures figures = windowFigures(state);
    return {
        {"Average return", {figures.average}},
        {"Standard deviation", {figures.deviation}},
        {"Allocation deviation", {figures.spread}},
        {"Total allocation", {figures.total}},
    };
}

}  // namespace marivelt
