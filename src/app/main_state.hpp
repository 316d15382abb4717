#pragma once

#include "app/controls.hpp"
#include "engine/common_years.hpp"
#include "engine/fund_table.hpp"
#include "engine/portfolio_statistics.hpp"
#include "engine/six_fund_search.hpp"
#include "engine/style_grid.hpp"
#include "app/ten_fund_results.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace marivelt {

// Everything the main window holds: the loaded funds and the texts of its
// controls, many of which are read back as state. A window draws it; the
// Analyzer changes it.
//
// The window's controls, by object name, and the fields they show:
//   Combo1(0-5) fundSelectors        Text1(0-5) returnColumns
//   Combo2(0-5) allocationSelectors  Text9      yearColumn
//   Text10      compositeColumn      Text7      allocationTotalText
//   Text12      averageReturnText    Text14     deviationText
//   Text3       allocationSpreadText Text2      progress
//   Label8, Label12, Label20, Label21 styleGrid
//   RichTextBox1 report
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
    bool allSixLoaded = false;
    // The years the user chose to see, both ends included; nothing for every
    // year the six funds share. Kept while other funds are picked.
    std::optional<YearSpan> chosenYears;
    // Every year the six funds share, and where each slot's file holds them:
    // by calendar year when every fund's labels are years, else line by line.
    CommonYears sharedWindow;
    // The part of sharedWindow the figures use: the chosen years of it.
    CommonYears commonWindow;
    int commonYears = 0;  // the window's length; 0 when the funds share no year
    // The six funds' returns over the common window: position k of every
    // slot is the same year, newest first. What every figure is computed on.
    FundTable windowTable;

    // The allocation (fractions of 1) and its statistics.
    Weights allocation{};
    double allocationTotal = 0;            // a fraction: 1 is 100%
    std::vector<double> compositeReturns;  // percent, each year of the common window, newest first

    // Every row of the last six-fund search that wrote its report, best first.
    std::vector<RankedAllocation> lastSixFundRanking;
    // Every subset of the last ten-fund search that wrote its report, best first.
    TenFundResults lastTenFund;

    // Sentences on remembered settings that broke a rule and were dropped
    // when the default list was read; the year notice shows them until the
    // user picks an allocation.
    std::vector<std::string> droppedSettings;

    // The last report written or opened, and whether its best row is still to be applied.
    std::string reportPath;
    bool resultPending = false;

    // Controls.
    std::array<ComboBox, 6> fundSelectors;
    std::array<ComboBox, 6> allocationSelectors;
    std::array<TextBox, 6> returnColumns;
    TextBox yearColumn;
    TextBox compositeColumn{"Text10"};  // the portfolio's return per year
    TextBox allocationTotalText{"Text7"};
    TextBox averageReturnText{"0.0%", 5};  // keeps five characters: -12.3% shows -12.3
    TextBox deviationText{"0.0", 6};
    TextBox allocationSpreadText{"0.0"};
    ProgressBox progress;  // the ten-fund search's
    StyleCaptions styleGrid = resetStyleCaptions();
    ReportViewer report;
};

// The texts the selectors show before any list is read.
inline const std::array<const char*, 6> kFundSelectorInitialTexts = {
    "First Fund", "Second Fund", "Third Fund", "Fourth Fund", "Fifth Fund", "Sixth fund"};
inline const std::array<const char*, 6> kFundSelectorPlaceholders = {
    "First Fund", "Second Fund", "Third Fund", "Fourth Fund", "Fifth Fund", "Sixth Fund"};

}  // namespace marivelt
