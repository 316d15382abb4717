/*
 * Assembles the printable portfolio summary page from the main window's state and an optional
 * chart series. The fund table, main window figures and style grids come from MainState, using its
 * texts with blanks trimmed. The risk, benchmark, per-fund and correlation parts come from the
 * series. Those parts are skipped when there is no series or, for risk and benchmark, when the
 * series is not allocated. printedSummary restores the remembered comparison choices from settings
 * before building the series for summaryPage.
 */
#include "summary_page.hpp"

#include "app/chart_axes.hpp"
#include "app/figure_texts.hpp"
#include "app/fund_display_name.hpp"
#include "app/program_title.hpp"
#include "app/remembered_comparisons.hpp"
#include "app/window_figures.hpp"
#include "app/year_range.hpp"
#include "engine/style_grid.hpp"
#include "engine/text_utils.hpp"
#include "files/fund_file_name.hpp"

namespace marivelt {
namespace {

// Becomes the page's only note when there is no series at all.
constexpr const char* kNoFundsNote = "Load six funds that share a year to see their figures.";
constexpr const char* kNone = "none";

// The grids' headings as the main window shows them.
constexpr std::array<const char*, 3> kGridTitles = {"Domestic stock %", "International stock %", "Bonds %"};
// Stock grids use styles across and sizes down; the bond grid's maturities and credit arrays take
// those places for grid 2.
constexpr std::array<const char*, 3> kStockStyles = {"Value", "Blend", "Growth"};
constexpr std::array<const char*, 3> kStockSizes = {"Large", "Medium", "Small"};
constexpr std::array<const char*, 3> kBondMaturities = {"Short", "Medium", "Long"};
constexpr std::array<const char*, 3> kBondCredit = {"Treasury/Agency", "Inv. Grade-Corp", "Below Inv. Grade"};

// "8 years, 2010 to 2017"; "1 year, 2010".
std::string yearSpan(const std::string& first, const std::string& last, std::size_t count) {
    std::string text = std::to_string(count);
    text.append(count == 1 ? " year, " + first : " years, " + first + " to " + last);
    return text;
}

// No series gives just "Portfolio summary"; one year gives "Portfolio summary over the year 2010";
// eight give "Portfolio summary over the 8 years from 2010 to 2017".
std::string subtitleOf(const std::optional<ChartSeries>& series) {
    std::string text = "Portfolio summary";
    if (!series) {
        return text;
    }
    const auto& years = series->years;
    text.append(years.size() == 1 ? " over the year " + years.front()
                                  : " over the " + std::to_string(years.size()) + " years from " + years.front() +
                                        " to " + years.back());
    return text;
}

// One row per display-name slot, numbered from 1; an empty loaded name shows "-" with a blank
// type, and every weight gets "%" after its trimmed window text.
SummaryTable fundTable(const MainState& state) {
    const WindowFigures figures = windowFigures(state);
    const auto names = loadedFundDisplayNames(state);
    SummaryTable table{"", 3, {"", "Fund", "Type", "Weight"}, {}, {}};
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
        const std::string& loaded = state.loadedFundNames[slot];
        table.rows.push_back({std::to_string(slot + 1), loaded.empty() ? "-" : names[slot],
                              loaded.empty() ? "" : typeCodeWithMeaning(fundTypeCode(loaded)),
                              std::string(trimBlanks(figures.allocations[slot])).append("%")});
    }
    return table;
}

std::vector<SummaryFigure> portfolioFigures(const MainState& state, const std::optional<ChartSeries>& series,
                                            const FigureTexts& forms) {
    // The first three figures are the main window's own texts, trimmed, so they match what the
    // window shows.
    const WindowFigures window = windowFigures(state);
    std::vector<SummaryFigure> figures{
        {"Average return", std::string(trimBlanks(window.average))},
        {"Standard deviation", std::string(trimBlanks(window.deviation))},
        {"Allocation deviation", std::string(trimBlanks(window.spread))},
    };
    // The risk figures need an allocated series; without one, only the three window figures
    // remain.
    if (!series || !series->allocated) {
        return figures;
    }
    const RiskFigures& risk = series->portfolio.risk;
    // The growth text reads growth.back(), so the portfolio's growth must be non-empty; the
    // risk-free rate uses the plain form with "%" appended.
    figures.insert(figures.end(), {
                                      {"Growth of 10,000", forms.growth(risk.growth.back().value)},
                                      {"Maximum drawdown", forms.percent(risk.maxDrawdown)},
                                      {"Worst year", forms.year(risk.worstYear)},
                                      {"Best year", forms.year(risk.bestYear)},
                                      {"Sharpe ratio", forms.ratio(risk.sharpe)},
                                      {"Sortino ratio", forms.ratio(risk.sortino)},
                                      {"Risk-free rate", forms.plain(risk.riskFree).append("%")},
                                  });
    return figures;
}

std::vector<SummaryFigure> benchmarkFigures(const BenchmarkFigures& benchmark, const FigureTexts& forms) {
    // An empty benchmark year list shows "0"; otherwise yearSpan gives, for example, "8 years,
    // 2010 to 2017".
    const auto& years = benchmark.benchmark;
    return {
        {"Years", years.empty() ? "0" : yearSpan(years.front().year, years.back().year, years.size())},
        {"Tracking error", forms.deviation(benchmark.trackingError)},
        {"Beta", forms.ratio(benchmark.beta)},
        {"Correlation", forms.ratio(benchmark.correlation)},
        {"Up capture", forms.percent(benchmark.upCapture)},
        {"Down capture", forms.percent(benchmark.downCapture)},
    };
}

SummaryTable fundsAloneTable(const ChartSeries& series, const FigureTexts& forms) {
    SummaryTable table{"Each fund held alone",
                       2,
                       {"", "Fund", "Average return", "Deviation", "Worst year", "Best year", "Max. drawdown"},
                       {},
                       {}};
    const auto& funds = series.comparisons.figures.funds;
    // The loop is bounded by both lists' sizes, so neither is indexed past its end when the counts
    // differ.
    for (std::size_t slot = 0; slot < funds.size() && slot < series.funds.size(); ++slot) {
        const FundAloneFigures& fund = funds[slot];
        table.rows.push_back({std::to_string(slot + 1), series.funds[slot].name, forms.percent(fund.averageReturn),
                              forms.deviation(fund.deviation), forms.year(fund.worstYear), forms.year(fund.bestYear),
                              forms.percent(fund.maxDrawdown)});
    }
    return table;
}

SummaryTable correlationTable(const ChartSeries& series, const FigureTexts& forms) {
    SummaryTable table{"Correlation of yearly returns (-1 opposite, 1 together)", 2, {"", "Fund"}, {}, {}};
    const CorrelationMatrix& matrix = series.comparisons.figures.correlation;
    // One numbered heading per matrix column, matching the numbers in each row's first cell.
    for (std::size_t column = 0; column < matrix.size(); ++column) {
        table.headings.push_back(std::to_string(column + 1));
    }
    for (std::size_t row = 0; row < matrix.size() && row < series.funds.size(); ++row) {
        std::vector<std::string> cells{std::to_string(row + 1), series.funds[row].name};
        // The shades start with two empty entries for the number and name columns, so shading
        // index k matches cell index k.
        std::vector<std::optional<Rgb>> shades(2);
        for (const auto& value : matrix[row]) {
            // A missing correlation shows "n/a" and is unshaded; a present one is coloured by
            // divergingColour from -1 to 1.
            cells.push_back(value ? forms.ratio(value) : "n/a");
            shades.push_back(value ? std::optional(divergingColour(*value)) : std::nullopt);
        }
        table.rows.push_back(std::move(cells));
        table.shading.push_back(std::move(shades));
    }
    return table;
}

// The cell is an index into state.styleGrid, with blanks trimmed.
std::string gridCell(const MainState& state, int cell) { return std::string(trimBlanks(state.styleGrid[cell])); }

std::array<SummaryTable, 3> styleGrids(const MainState& state) {
    std::array<SummaryTable, 3> grids;
    for (int grid = 0; grid < 3; ++grid) {
        const bool bonds = grid == 2;
        const auto& columns = bonds ? kBondMaturities : kStockStyles;
        const auto& rows = bonds ? kBondCredit : kStockSizes;
        SummaryTable& table = grids[grid];
        table.title = kGridTitles[grid];
        table.headings = {"", columns[0], columns[1], columns[2]};
        for (int row = 0; row < 3; ++row) {
            // Each grid holds nine consecutive cells, row by row: bonds (grid 2), row 1 starts at
            // 2 * 9 + 1 * 3 = 21 and covers 21 to 23.
            const int first = grid * 9 + row * 3;
            table.rows.push_back(
                {rows[row], gridCell(state, first), gridCell(state, first + 1), gridCell(state, first + 2)});
        }
    }
    return grids;
}

}  // namespace

SummaryPage summaryPage(const MainState& state, const std::optional<ChartSeries>& series, const std::string& date,
                        const NumberFormat& format) {
    const FigureTexts forms(format);
    SummaryPage page;
    page.title = kProgramTitle;
    page.date = date;
    page.subtitle = subtitleOf(series);
    page.funds = fundTable(state);
    page.portfolio = portfolioFigures(state, series, forms);
    page.styleGrids = styleGrids(state);
    // Cells 27 and 28 follow the three grids' cells 0 to 26.
    page.styleOthers = {{"Money market %", gridCell(state, 27)}, {"Unknown %", gridCell(state, 28)}};
    page.series = series;
    page.numberFormat = format;
    // Without a series, the page keeps the parts from state plus the note, and has no benchmark,
    // per-fund or correlation tables.
    if (!series) {
        page.note = kNoFundsNote;
        return page;
    }
    // An unallocated series gets the no-allocation note, which takes priority over the few-years
    // sentence; the few-years sentence appears only when fewYearsPhrase gives text.
    if (!series->allocated) {
        page.note = kNoAllocationNote;
    } else if (const auto few = fewYearsPhrase(static_cast<int>(series->years.size())); !few.empty()) {
        page.note = fewYearsSentence(few);
    }
    // The benchmark's figures compare the portfolio: none without one.
    const auto& benchmark = series->comparisons.figures.benchmark;
    if (series->allocated && benchmark) {
        page.benchmarkTitle = "Against " + series->comparisons.benchmarkName;
        page.benchmark = benchmarkFigures(*benchmark, forms);
    }
    // The per-fund and correlation tables are built whether or not the series is allocated.
    page.fundsAlone = fundsAloneTable(*series, forms);
    page.correlation = correlationTable(*series, forms);
    return page;
}

SummaryPage printedSummary(const Analyzer& analyzer, const std::string& date) {
    // The comparison choices are restored from settings before chosen() is read, so the series
    // uses the remembered benchmark and inflation.
    ComparisonChoices choices(analyzer.userInterface(), analyzer.workingDirectory());
    restoreComparisons(choices, analyzer.settings());
    using Kind = ComparisonChoices::Kind;
    const auto series = chartSeries(analyzer.state(), rememberedRiskFree(analyzer.settings()),
                                    choices.chosen(Kind::Benchmark), choices.chosen(Kind::Inflation));
    return summaryPage(analyzer.state(), series, date, analyzer.numberFormat());
}

}  // namespace marivelt
