/*
 * Builds what the Charts window draws from the main window's state, and returns nothing when
 * portfolioRisk does. It turns the newest-first year column and composite returns to oldest first
 * and decides where each year stands across a chart. It builds a line for each of the six fund
 * slots from the window table, with growth and downside figures from riskFigures. The comparisons
 * with a chosen benchmark and inflation come from portfolioComparisons, given only the years of
 * the series that were chosen.
 */
#include "chart_series.hpp"

#include "app/fund_display_name.hpp"
#include "app/portfolio_risk.hpp"

#include <charconv>

namespace marivelt {
namespace {

std::optional<int> wholeYear(const std::string& label) {
    int year = 0;
    const char* end = label.data() + label.size();
    const auto [stop, error] = std::from_chars(label.data(), end, year);
    // from_chars must consume the whole label: "2011" gives 2011, while "2011a" and an empty label
    // give nothing.
    if (error != std::errc() || stop != end || label.empty()) {
        return std::nullopt;
    }
    return year;
}

// The years themselves when every label is a rising whole number, else nothing.
std::optional<std::vector<double>> wholeYearPositions(const std::vector<std::string>& years) {
    std::vector<double> positions;
    for (std::size_t k = 0; k < years.size(); ++k) {
        const auto year = wholeYear(years[k]);
        // Each year must exceed the one before; a repeat or a fall, such as 2011 followed by 2011,
        // sends every year to counted positions.
        if (!year || (k > 0 && *year <= positions.back())) {
            return std::nullopt;
        }
        positions.push_back(*year);
    }
    return positions;
}

// Gives 1, 2, ..., count, used when the labels are not rising whole years.
std::vector<double> countedPositions(std::size_t count) {
    std::vector<double> positions;
    for (std::size_t i = 0; i < count; ++i) {
        positions.push_back(static_cast<double>(i + 1));
    }
    return positions;
}

ChartLine fundLine(const MainState& state, int slot, const std::vector<std::string>& years, double riskFree) {
    ChartLine line{fundDisplayName(state.loadedFundNames[slot], state.fundList), {}, {}};
    std::vector<YearReturn> oldestFirst;
    // k walks from the last index down to 0 over the newest-first columns, so both the returns and
    // oldestFirst come out oldest first.
    for (std::size_t k = years.size(); k-- > 0;) {
        const double value = state.windowTable.at(slot, static_cast<int>(k)).returnOrZero();
        oldestFirst.push_back({years[k], value});
        line.returns.push_back(value);
    }
    line.risk = riskFigures(oldestFirst, riskFree);
    return line;
}

}  // namespace

std::optional<ChartSeries> chartSeries(const MainState& state, double riskFreePercent,
                                       const std::optional<ChosenSeries>& benchmark,
                                       const std::optional<ChosenSeries>& inflation) {
    const auto portfolio = portfolioRisk(state, riskFreePercent);
    if (!portfolio) {
        return std::nullopt;
    }
    const auto newestFirst = state.yearColumn.lines();
    ChartSeries series;
    series.years.assign(newestFirst.rbegin(), newestFirst.rend());
    const auto whole = wholeYearPositions(series.years);
    series.wholeYears = whole.has_value();
    series.yearPositions = whole ? *whole : countedPositions(series.years.size());
    // The portfolio counts as drawn only when the allocation total is above 0.
    series.allocated = state.allocationTotal > 0;
    series.portfolio = {kPortfolioName, {state.compositeReturns.rbegin(), state.compositeReturns.rend()}, *portfolio};
    // Exactly six slots are read, one line for each.
    for (int slot = 0; slot < 6; ++slot) {
        series.funds.push_back(fundLine(state, slot, newestFirst, riskFreePercent));
    }
    auto yearsOf = [](const std::optional<ChosenSeries>& chosen) {
        return chosen ? std::optional(chosen->years) : std::nullopt;
    };
    series.comparisons.figures = *portfolioComparisons(state, yearsOf(benchmark), yearsOf(inflation));
    series.comparisons.benchmarkName = benchmark ? benchmark->name : "";
    series.comparisons.inflationName = inflation ? inflation->name : "";
    return series;
}

}  // namespace marivelt
