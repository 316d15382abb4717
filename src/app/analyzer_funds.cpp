#include "app/analyzer.hpp"

#include "files/file_error.hpp"
#include "files/fund_data_file.hpp"
#include "app/messages.hpp"
#include "app/remembered_choices.hpp"
#include "app/year_range.hpp"
#include "engine/number_format.hpp"
#include "engine/number_text.hpp"

#include <algorithm>

namespace marivelt {
namespace {

std::string returnText(const FundCell& cell, const NumberFormat& format) {
    return cell.returnPercent ? shownText(*cell.returnPercent, format) : std::string();
}

// Whether slot `slot` of the table, loaded with `count` lines, holds just these years and returns.
bool holdsYears(const FundTable& table, int slot, int count, const std::vector<FundYear>& years) {
    if (static_cast<int>(years.size()) != count) {
        return false;
    }
    for (int k = 0; k < count; ++k) {
        const FundCell& cell = table.at(slot, k);
        if (cell.yearLabel != years[k].yearLabel || cell.returnPercent != years[k].returnPercent) {
            return false;
        }
    }
    return true;
}

}  // namespace

void Analyzer::selectFund(int selector, int position) {
    ComboBox& combo = state_.fundSelectors[selector];
    const int previousPosition = combo.position;
    const std::string previousText = combo.text;
    combo.position = position;
    if (position >= 0 && position < static_cast<int>(combo.entries.size())) {
        combo.text = combo.entries[position];
    }
    // A fund that cannot be loaded leaves the selector showing the fund it had.
    if (!loadPickedFund(selector)) {
        combo.position = previousPosition;
        combo.text = previousText;
    }
}

// Loads fund list entry (position + 1) into the selector's slot. The file is
// read in full before anything changes, so a fund that cannot be read is
// reported and leaves the slot, its column and the statistics as they were.
bool Analyzer::loadPickedFund(int selector) {
    MainState& s = state_;
    const int position = s.fundSelectors[selector].position;
    if (position == -1) {
        return true;
    }
    if (position >= static_cast<int>(s.fundList.size())) {
        showWarning(ui_, "This fund is not in the current fund list.  Open a fund list and pick the fund again.");
        return false;
    }
    const auto file = inWorkingDirectory(s.fundList[position]);
    std::vector<FundYear> years;
    try {
        years = readFundFile(file);
        if (years.empty()) {
            throw FileError(FileError::Kind::TooFewLines, file, 0, "the file holds no returns");
        }
    } catch (const FileError& error) {
        showWarning(ui_, failureText("The fund could not be loaded.", error));
        return false;
    }

    s.loadedFundNames[selector] = s.fundSelectors[selector].text;
    loadedFundFiles_[selector] = s.fundList[position];
    putFundInSlot(selector, years);
    testx();
    fundtype();
    return true;
}

// The slot's returns and its column, from a fund file's lines.
void Analyzer::putFundInSlot(int selector, const std::vector<FundYear>& years) {
    MainState& s = state_;
    s.yearColumn.setText("");
    s.returnColumns[selector].setText("");
    const int lineCount = static_cast<int>(years.size());
    s.yearCounts[selector] = lineCount;
    s.fundTable.growTo(6, lineCount);
    for (int k = 0; k < lineCount; ++k) {
        s.fundTable.at(selector, k) = {years[k].yearLabel, years[k].returnPercent};
        s.yearColumn.appendLine(years[k].yearLabel);
        s.returnColumns[selector].appendLine(shownText(years[k].returnPercent, numberFormat_));
    }
}

void Analyzer::reloadChangedFunds() {
    MainState& s = state_;
    bool changed = false;
    for (int i = 0; i < 6; ++i) {
        if (loadedFundFiles_[i].empty()) {
            continue;
        }
        std::vector<FundYear> years;
        try {
            years = readFundFile(inWorkingDirectory(loadedFundFiles_[i]));
        } catch (const FileError&) {
            continue;  // the figures stay those of the fund as it was loaded
        }
        if (!years.empty() && !holdsYears(s.fundTable, i, s.yearCounts[i], years)) {
            putFundInSlot(i, years);
            changed = true;
        }
    }
    if (changed) {
        testx();
        fundtype();
    }
}

void Analyzer::chooseYears(std::optional<YearSpan> years) {
    MainState& s = state_;
    // Every year the funds share is no choice: funds picked later with more
    // years show all of theirs.
    if (years && years == spanOf(s.sharedWindow)) {
        years.reset();
    }
    s.chosenYears = years;
    rememberYears(settings(), years);
    fundtype();  // the figures over the new years, as testx reworks them
}

// A loaded slot is one whose column was filled from a file; the slots are
// counted rather than the columns, which stay empty when the funds share no year.
void Analyzer::testx() {
    state_.allSixLoaded = std::all_of(state_.yearCounts.begin(), state_.yearCounts.end(), [](int n) { return n > 0; });
    if (state_.allSixLoaded) {
        rework();
    }
}

// The common window of the six slots, by calendar year where their labels
// allow it (so a fund that ends in 2012 beside funds that end in 2000 gives
// its 2000 return to the 2000 line), limited to the years chosen, then the
// columns rebuilt over it.
void Analyzer::rework() {
    MainState& s = state_;
    std::vector<std::vector<std::string>> labels(6);
    for (int i = 0; i < 6; ++i) {
        for (int k = 0; k < s.yearCounts[i]; ++k) {
            labels[i].push_back(s.fundTable.at(i, k).yearLabel);
        }
    }
    s.sharedWindow = commonYears(labels);
    s.commonWindow = windowOfChosenYears(s.sharedWindow, s.chosenYears);
    s.commonYears = s.commonWindow.years;
    s.windowTable = FundTable(6, s.commonYears);
    for (auto& column : s.returnColumns) {
        column.setText("");
    }
    s.yearColumn.setText("");
    for (int k = 0; k < s.commonYears; ++k) {
        for (int i = 0; i < 6; ++i) {
            s.windowTable.at(i, k) = s.fundTable.at(i, s.commonWindow.firstLine[i] + k);
            s.returnColumns[i].appendLine(returnText(s.windowTable.at(i, k), numberFormat_));
        }
        s.yearColumn.appendLine(s.windowTable.at(0, k).yearLabel);
    }
    mixmosh();
}

// While the selectors show no funds, nothing on screen may describe the
// funds picked before: the slots are emptied, and the next six picks load
// afresh. The allocation and the report stay.
void Analyzer::unloadFunds() {
    MainState& s = state_;
    s.yearCounts = {};
    s.loadedFundNames = {};
    loadedFundFiles_ = {};
    s.allSixLoaded = false;
    s.sharedWindow = {};
    s.commonWindow = {};
    s.commonYears = 0;
    s.windowTable = {};
    for (auto& column : s.returnColumns) {
        column.setText("");
    }
    s.yearColumn.setText("");
    s.compositeColumn.setText("");
    s.compositeReturns.clear();
    const MainState initial;
    s.averageReturnText.setText(initial.averageReturnText.text());
    s.deviationText.setText(initial.deviationText.text());
    s.allocationSpreadText.setText(initial.allocationSpreadText.text());
    s.styleGrid = initial.styleGrid;
}

}  // namespace marivelt
