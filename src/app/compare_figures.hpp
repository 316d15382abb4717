#pragma once

#include "app/kept_allocations.hpp"
#include "engine/number_format.hpp"
#include "engine/risk_figures.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace marivelt {

// A kept allocation's figures over the years the compared allocations
// share, each computed as the main window and the Charts window compute
// it. With n the years and r_t the allocation's return of year t in
// percent, allocationYearReturn of the funds' returns that year and the
// weights 0.05 x (percent / 5), as the main window holds them:
//
//   average      (prod_t (1 + r_t / 100))^(1/n) - 1, a fraction
//                (portfolioStatistics)
//   deviation    the population standard deviation of r_t, percentage
//                points (portfolioStatistics)
//   ratio        100 x average / deviation; nothing when the deviation is 0
//   worstYear    the lowest r_t and its year, the newer on a tie (riskFigures)
//   maxDrawdown  max over t of (P_t - V_t) / P_t x 100, V the growth of
//                10,000 at each year's end and P_t its peak up to t (riskFigures)
//   growth       V_t, oldest first
struct ComparedFigures {
    double average = 0;
    double deviation = 0;
    std::optional<double> ratio;
    YearReturn worstYear;
    double maxDrawdown = 0;
    std::vector<GrowthPoint> growth;
};

// A kept allocation as its fund files stand now.
struct ComparedAllocation {
    KeptAllocation kept;
    // keptFundSentence of each fund whose file changed or went since it was
    // kept, in slot order; such an allocation has no figures and no Apply.
    std::vector<std::string> problems;
    // The years its six funds share now by calendar year, within the years
    // it was kept with; nothing when its files changed or they share none.
    std::optional<YearSpan> heldYears;
    // Over the comparison's shared years; nothing without them.
    std::optional<ComparedFigures> figures;
};

struct Comparison {
    std::vector<ComparedAllocation> allocations;  // in the order kept
    // The years every allocation whose files are unchanged holds: from the
    // newest of their oldest years to the oldest of their newest years.
    // Nothing when they share no year, or no allocation's files are unchanged.
    std::optional<YearSpan> sharedYears;
};

// Reads each kept allocation's fund files in `directory` as they are now
// and computes the figures of those unchanged over the years they share.
Comparison compareKeptAllocations(const std::vector<KeptAllocation>& kept, const std::filesystem::path& directory);

// Years as a person reads them: "1991–2000, 10 years"; one year "2000, 1 year".
std::string yearSpanText(YearSpan years, const NumberFormat& format);

// A column of the Compare window: a kept allocation.
struct CompareColumn {
    std::string name;
    // One for each of kCompareRows, in `format`:
    //   First Fund ... Sixth Fund   its share and fund: "25% gold"
    //   Years kept                  yearSpanText of the years it was kept with
    //   Average return              "8.3%", as the main window's box shows it
    //   Standard deviation          "12.1", likewise
    //   Return ÷ deviation          "0.69"; "none" for a deviation of 0
    //   Worst year                  "-12.3% (2002)"
    //   Maximum drawdown            "23.4%"
    //   Years used                  yearSpanText of the shared years
    // The rows from Average return on are empty without figures.
    std::vector<std::string> cells;
    // Its problems as sentences, one a line: "gold.mfd is gone."; empty when
    // its files are unchanged.
    std::string problem;
    bool canApply = false;  // its files are unchanged

    friend bool operator==(const CompareColumn&, const CompareColumn&) = default;
};

// The Compare window's rows, top to bottom, as their captions read.
inline constexpr const char* kCompareRows[] = {
    "First Fund", "Second Fund",      "Third Fund",     "Fourth Fund",        "Fifth Fund",
    "Sixth Fund", "Years kept",       "Average return", "Standard deviation", "Return ÷ deviation",
    "Worst year", "Maximum drawdown", "Years used",
};
// The first row with a figure: the rows above it hold what was kept.
inline constexpr int kFirstFigureRow = 7;

// The Compare window's table: a note over it that says which years the
// figures cover (or why there are none), and a column for each kept
// allocation in the order kept.
struct CompareTable {
    std::string note;
    std::vector<CompareColumn> columns;

    friend bool operator==(const CompareTable&, const CompareTable&) = default;
};

CompareTable compareTable(const Comparison& comparison, const NumberFormat& format);

}  // namespace marivelt
