#pragma once

#include "app/main_state.hpp"
#include "app/portfolio_comparisons.hpp"
#include "engine/risk_figures.hpp"

#include <optional>
#include <string>
#include <vector>

namespace marivelt {

// One curve of the charts: the portfolio or a fund, over the common window.
struct ChartLine {
    std::string name;             // "Portfolio", or the fund's display name
    std::vector<double> returns;  // percent a year, oldest first
    RiskFigures risk;             // its growth of 10,000 and downside figures
};

// A yearly series the user chose for the charts, under its display name: a
// benchmark's returns or inflation rates.
struct ChosenSeries {
    std::string name;
    YearlySeries years;
};

// The comparisons the charts draw beside the portfolio, with the names of
// the benchmark and the inflation series when they are chosen.
struct ChartComparisons {
    PortfolioComparisons figures;
    std::string benchmarkName;
    std::string inflationName;
};

// What the Charts window draws of the main window's state: the portfolio
// and each of the six funds over the common window.
struct ChartSeries {
    std::vector<std::string> years;  // the year column's labels, oldest first
    // Where each year stands across a chart: the year itself when every
    // label is a whole number, else 1, 2, 3, ... A growth curve starts one
    // before the first (the start of the first year).
    std::vector<double> yearPositions;
    bool wholeYears = false;  // the positions are the years themselves
    // Whether any of the money is allocated; the charts draw no portfolio
    // without it (its line would be 10,000 throughout).
    bool allocated = false;
    ChartLine portfolio;
    std::vector<ChartLine> funds;  // slot order
    ChartComparisons comparisons;
};

inline constexpr const char* kPortfolioName = "Portfolio";
// What a chart says in place of the portfolio while nothing is allocated.
inline constexpr const char* kNoAllocationNote = "Pick an allocation to see the portfolio";

// The series of the state, the funds' returns as the table holds them (a
// year a fund lacks counts as 0, as in the composite), each fund under its
// display name (fundDisplayName), and the comparisons with the benchmark and
// inflation when they are given. Nothing until six funds are loaded.
std::optional<ChartSeries> chartSeries(const MainState& state, double riskFreePercent,
                                       const std::optional<ChosenSeries>& benchmark = std::nullopt,
                                       const std::optional<ChosenSeries>& inflation = std::nullopt);

}  // namespace marivelt
