#pragma once

#include "app/main_state.hpp"
#include "engine/benchmark_figures.hpp"
#include "engine/buy_and_hold.hpp"
#include "engine/fund_alone.hpp"
#include "engine/real_returns.hpp"

#include <filesystem>
#include <optional>
#include <vector>

namespace marivelt {

// The comparisons beside the portfolio the main window shows, over its
// common window: each fund alone, how the funds move together, the
// portfolio never rebalanced, and, when their series are given, against a
// benchmark and after inflation.
struct PortfolioComparisons {
    std::vector<FundAloneFigures> funds;  // the six, in slot order
    CorrelationMatrix correlation;        // 6 x 6, slot order
    BuyAndHold buyAndHold;
    std::optional<BenchmarkFigures> benchmark;
    std::optional<RealReturns> real;
};

// A yearly series given oldest first (a benchmark's returns, or inflation
// rates in percent).
using YearlySeries = std::vector<YearReturn>;

// The comparisons of the portfolio in `state`; nothing until six funds
// sharing at least one year are loaded.
std::optional<PortfolioComparisons> portfolioComparisons(const MainState& state,
                                                         const std::optional<YearlySeries>& benchmark,
                                                         const std::optional<YearlySeries>& inflation);

// The returns of a fund data file, oldest first. Throws FileError naming
// the file and the line at fault, or that it holds no returns.
YearlySeries readYearlySeries(const std::filesystem::path& file);

}  // namespace marivelt
