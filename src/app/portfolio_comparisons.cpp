/*
 * Gathers the comparisons beside the main window's portfolio from the state's window table, year
 * column and composite returns, and reads yearly series from fund data files. The year column and
 * the composite returns are held newest first and the fund file is read newest first, so every
 * series is turned oldest first before the engine's functions get it.
 */
#include "portfolio_comparisons.hpp"

#include "engine/return_series.hpp"
#include "files/file_error.hpp"
#include "files/fund_data_file.hpp"

namespace marivelt {
namespace {

// Slot `slot`'s returns over the common window, oldest first, labelled as
// the year column labels them.
YearlySeries fundYears(const MainState& state, const std::vector<std::string>& labels, int slot) {
    YearlySeries years;
    // k runs from the last label down to 0, turning the newest-first column oldest first: with 3
    // labels, k is 2, 1, 0.
    for (std::size_t k = labels.size(); k-- > 0;) {
        years.push_back({labels[k], state.windowTable.at(slot, static_cast<int>(k)).returnOrZero()});
    }
    return years;
}

}  // namespace

std::optional<PortfolioComparisons> portfolioComparisons(const MainState& state,
                                                         const std::optional<YearlySeries>& benchmark,
                                                         const std::optional<YearlySeries>& inflation) {
    const auto labels = state.yearColumn.lines();
    // Nothing unless all six funds are loaded and every year label has a composite return beside
    // it.
    if (!state.allSixLoaded || state.compositeReturns.empty() || labels.size() != state.compositeReturns.size()) {
        return std::nullopt;
    }
    PortfolioComparisons comparisons;
    std::vector<std::vector<double>> fundReturns;
    for (int slot = 0; slot < 6; ++slot) {
        const auto years = fundYears(state, labels, slot);
        comparisons.funds.push_back(fundAloneFigures(years));
        // The six return lists, in slot order and oldest first, feed both the correlation and buy
        // and hold.
        fundReturns.push_back(returnsOf(years));
    }
    comparisons.correlation = correlationMatrix(fundReturns);
    // Labels reversed to match the oldest-first returns given to buyAndHold.
    const std::vector<std::string> oldestFirstLabels(labels.rbegin(), labels.rend());
    comparisons.buyAndHold =
        buyAndHold(oldestFirstLabels, fundReturns, {state.allocation.begin(), state.allocation.end()});
    YearlySeries portfolio;
    for (std::size_t k = labels.size(); k-- > 0;) {
        portfolio.push_back({labels[k], state.compositeReturns[k]});
    }
    // The benchmark and real figures are only set when their series are given.
    if (benchmark) {
        comparisons.benchmark = benchmarkFigures(portfolio, *benchmark);
    }
    if (inflation) {
        comparisons.real = realReturns(portfolio, *inflation);
    }
    return comparisons;
}

YearlySeries readYearlySeries(const std::filesystem::path& file) {
    const auto newestFirst = readFundFile(file);
    if (newestFirst.empty()) {
        throw FileError(FileError::Kind::TooFewLines, file, 0, "the file holds no returns");
    }
    YearlySeries years;
    // Walked from the end, so the newest-first rows come out oldest first.
    for (auto year = newestFirst.rbegin(); year != newestFirst.rend(); ++year) {
        years.push_back({year->yearLabel, year->returnPercent});
    }
    return years;
}

}  // namespace marivelt
