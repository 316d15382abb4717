#pragma once

#include "controls.hpp"
#include "fund_table.hpp"
#include "portfolio_statistics.hpp"
#include "six_fund_search.hpp"
#include "style_grid.hpp"
#include "ten_fund_report.hpp"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace marivelt {

// Everything the main window holds: the loaded funds and the texts of its
// controls, many of which are read back as state. A window draws it; the
// Analyzer changes it.
struct MainState {
    MainState();  // the controls' texts before the window loads

    // The fund list last read, and the funds loaded from it.
    std::vector<std::string> fundList;
    FundTable fundTable;
    std::array<int, 6> yearCounts{};  // lines of the file last loaded into each slot
    // The fund loaded in each slot, as its selector showed it then. The
    // selectors may since offer another list (after a ten-fund search, or a
    // list of other than six funds) while the slots keep their funds.
    std::array<std::string, 6> loadedFundNames;
    int commonYears = 0;
    bool allSixLoaded = false;

    // The allocation and its statistics.
    Weights allocation{};
    double allocationTotal = 0;
    std::vector<std::pair<double, double>> yearReturns;  // r and r squared per year

    // Every row of the last six-fund search that wrote its report, best first.
    std::vector<RankedAllocation> lastSixFundRanking;
    // Every subset of the last ten-fund search that wrote its report, best first.
    std::vector<RankedSubset> lastTenFundRanking;

    // The last report written or opened, and whether its best row is still to be applied.
    std::string reportPath;
    bool resultPending = false;

    // Controls.
    std::array<ComboBox, 6> combo1;  // fund selectors
    std::array<ComboBox, 6> combo2;  // allocation selectors
    std::array<TextBox, 6> text1;    // return columns
    TextBox text9;                   // year column
    TextBox text10{"Text10"};        // portfolio return per year
    TextBox text7{"Text7"};          // allocation total
    TextBox text12{"0.0%", 5};       // average return
    TextBox text14{"0.0", 6};        // deviation
    TextBox text3{"0.0"};            // allocation spread
    ProgressBox text2;
    StyleCaptions styleGrid = resetStyleCaptions();
    ReportViewer rtb;
};

// The texts the selectors show before any list is read.
inline const std::array<const char*, 6> kFundSelectorInitialTexts = {
    "First Fund", "Second Fund", "Third Fund", "Fourth Fund", "Fifth Fund", "Sixth fund"};
inline const std::array<const char*, 6> kFundSelectorPlaceholders = {
    "First Fund", "Second Fund", "Third Fund", "Fourth Fund", "Fifth Fund", "Sixth Fund"};

}  // namespace marivelt
