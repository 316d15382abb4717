#pragma once

#include "app/analyzer.hpp"
#include "app/chart_series.hpp"
#include "app/comparison_plots.hpp"
#include "app/main_state.hpp"
#include "app/out_of_sample_figures.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace marivelt {

// A figure of the summary and its text: "Average return", "8.3%".
struct SummaryFigure {
    std::string caption;
    std::string value;

    friend bool operator==(const SummaryFigure&, const SummaryFigure&) = default;
};

// A table of the summary: its title, its headings and its rows, a cell
// under each heading; optionally a background colour for each cell of each
// row. Its first `wordColumns` columns hold words, the others figures.
struct SummaryTable {
    std::string title;
    int wordColumns = 1;
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::vector<std::optional<Rgb>>> shading;  // empty, or as the rows
};

// The one page that comes before the printed pages: what the portfolio is
// and how it did, to send to someone who has no Marivelt.
struct SummaryPage {
    std::string title;     // the program's name
    std::string date;      // as given, "2024-05-31"
    std::string subtitle;  // "Portfolio summary over the 8 years from 2010 to 2017"
    // Each fund's number, name (its display name), type with its meaning
    // ("s1 – Domestic stock, large value") and weight ("20%").
    SummaryTable funds;
    // Why figures are missing (no six funds sharing a year, or nothing
    // allocated), or too few years to judge by.
    std::string note;
    // The main window's average return, standard deviation and allocation
    // deviation as it shows them, then the portfolio's risk figures.
    std::vector<SummaryFigure> portfolio;
    // "Against <benchmark name>" and its figures; both empty without a benchmark.
    std::string benchmarkTitle;
    std::vector<SummaryFigure> benchmark;
    SummaryTable fundsAlone;   // each fund held alone
    SummaryTable correlation;  // the funds' correlations, shaded as the Charts window shades them
    // The style grid as the main window groups it: domestic stock,
    // international stock and bonds, each 3 by 3 with its row and column
    // headings, then money market and unknown.
    std::array<SummaryTable, 3> styleGrids;
    std::vector<SummaryFigure> styleOthers;
    // What the growth and yearly returns charts draw; nothing until six funds sharing a year are loaded.
    std::optional<ChartSeries> series;
    // The number format of the figures, in which the charts label their axes too.
    NumberFormat numberFormat;
    // The last out-of-sample check's sentence and chart, when it was run on
    // exactly the six funds shown (OutOfSampleCheck::summaryOfSlots).
    std::optional<OutOfSampleSummary> outOfSample;
};

// The summary of `state` on `date`, its figures over `series` (the Charts
// window's, see chartSeries) as the Charts window's Figures tab writes them
// (FigureTexts) in `format`: "8.3%", "0.52", "13,310", "-12.3% (2002)".
// The window's own texts (average, deviation, spread, weights) as it shows them.
SummaryPage summaryPage(const MainState& state, const std::optional<ChartSeries>& series, const std::string& date,
                        const NumberFormat& format);

// The summary of what the analyzer shows, with the Charts window's
// remembered risk-free rate, benchmark and inflation series (see
// remembered_comparisons.hpp).
SummaryPage printedSummary(const Analyzer& analyzer, const std::string& date);

}  // namespace marivelt
