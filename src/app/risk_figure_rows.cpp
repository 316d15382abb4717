/*
 * Builds the caption-and-cells rows for the Charts window's figure tables and the main window's
 * statistics. The rows put the portfolio's column first and then one column for each fund, in the
 * series' order. Each risk row is filled by one formatter applied to every column's RiskFigures.
 * The comparison rows fill only the portfolio's column once past the per-fund rows. The years note
 * needs a series with at least one year.
 */
#include "risk_figure_rows.hpp"

#include "app/figure_texts.hpp"
#include "app/window_figures.hpp"

#include <functional>

namespace marivelt {
namespace {

// The caption's cells start with the portfolio's text, then add each fund's, so cell k + 1 belongs
// to series.funds[k].
FigureRow row(const ChartSeries& series, const std::string& caption,
              const std::function<std::string(const RiskFigures&)>& text) {
    FigureRow figures{caption, {text(series.portfolio.risk)}};
    for (const auto& fund : series.funds) {
        figures.cells.push_back(text(fund.risk));
    }
    return figures;
}

}  // namespace

std::vector<FigureRow> riskFigureRows(const ChartSeries& series, const NumberFormat& format) {
    const FigureTexts texts(format);
    // The lambdas capture `texts` by reference, which works because row() calls them before this
    // function returns; the growth text reads growth.back(), so every column's growth must be
    // non-empty.
    return {
        row(series, "Growth of 10,000", [&](const RiskFigures& r) { return texts.growth(r.growth.back().value); }),
        row(series, "Maximum drawdown", [&](const RiskFigures& r) { return texts.percent(r.maxDrawdown); }),
        row(series, "Worst year", [&](const RiskFigures& r) { return texts.year(r.worstYear); }),
        row(series, "Best year", [&](const RiskFigures& r) { return texts.year(r.bestYear); }),
        row(series, "Sharpe ratio", [&](const RiskFigures& r) { return texts.ratio(r.sharpe); }),
        row(series, "Sortino ratio", [&](const RiskFigures& r) { return texts.ratio(r.sortino); }),
    };
}

std::vector<FigureRow> comparisonFigureRows(const ChartSeries& series, const NumberFormat& format) {
    const FigureTexts texts(format);
    const PortfolioComparisons& figures = series.comparisons.figures;
    // Each row starts with an empty cell for the portfolio's column so the fund cells that follow
    // line up under the fund columns.
    FigureRow average{"Average alone", {""}};
    FigureRow deviation{"Deviation alone", {""}};
    for (const FundAloneFigures& fund : figures.funds) {
        average.cells.push_back(texts.percent(fund.averageReturn));
        deviation.cells.push_back(texts.deviation(fund.deviation));
    }
    // The buy-and-hold row and every row after it hold one cell, for the portfolio's column only.
    std::vector<FigureRow> rows{
        average, deviation, {"Buy and hold average", {texts.percent(figures.buyAndHold.averageReturn)}}};
    // The benchmark's and inflation's figures compare the portfolio: none without one.
    if (!series.allocated) {
        return rows;
    }
    // Each benchmark row is added only when a benchmark was chosen; otherwise all five are absent,
    // not shown as empty.
    if (const auto& benchmark = figures.benchmark) {
        rows.push_back({"Tracking error", {texts.deviation(benchmark->trackingError)}});
        rows.push_back({"Beta", {texts.ratio(benchmark->beta)}});
        rows.push_back({"Correlation with benchmark", {texts.ratio(benchmark->correlation)}});
        rows.push_back({"Up capture", {texts.percent(benchmark->upCapture)}});
        rows.push_back({"Down capture", {texts.percent(benchmark->downCapture)}});
    }
    if (figures.real) {
        rows.push_back({"Average after inflation", {texts.percent(figures.real->averageReturn)}});
    }
    return rows;
}

// Calling front() and back() on an empty year list is undefined, so callers must pass at least one
// year; a count of 1 picks the singular noun.
std::string figuresYearsNote(const ChartSeries& series) {
    const std::size_t count = series.years.size();
    return "Over the " + std::to_string(count) + (count == 1 ? " year" : " years") + " from " + series.years.front() +
           " to " + series.years.back() + ".";
}

// Each row holds one cell, the window's text as windowFigures gives it, with no trimming here.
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
