#include "app/analyzer.hpp"

#include "files/file_error.hpp"
#include "files/fund_data_file.hpp"
#include "app/messages.hpp"
#include "engine/number_text.hpp"

#include <algorithm>

namespace marivelt {
namespace {

std::string returnText(const FundCell& cell, char decimalSeparator) {
    return cell.returnPercent ? textForm(*cell.returnPercent, decimalSeparator) : std::string();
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
        years = readFundFile(file, decimalSeparator_);
        if (years.empty()) {
            throw FileError(FileError::Kind::TooFewLines, file, 0, "the file holds no returns");
        }
    } catch (const FileError& error) {
        showWarning(ui_, failureText("The fund could not be loaded.", error));
        return false;
    }

    s.yearColumn.setText("");
    s.returnColumns[selector].setText("");
    const int lineCount = static_cast<int>(years.size());
    s.yearCounts[selector] = lineCount;
    s.loadedFundNames[selector] = s.fundSelectors[selector].text;
    s.fundTable.growTo(6, lineCount);
    for (int k = 0; k < lineCount; ++k) {
        s.fundTable.at(selector, k) = {years[k].yearLabel, years[k].returnPercent};
        s.yearColumn.appendLine(years[k].yearLabel);
        s.returnColumns[selector].appendLine(textForm(years[k].returnPercent, decimalSeparator_));
    }
    testx();
    fundtype();
    return true;
}

void Analyzer::testx() {
    for (const auto& column : state_.returnColumns) {
        state_.allSixLoaded = !column.empty();
        if (!state_.allSixLoaded) {
            return;
        }
    }
    rework();
}

void Analyzer::rework() {
    MainState& s = state_;
    s.commonYears = *std::min_element(s.yearCounts.begin(), s.yearCounts.end());
    for (auto& column : s.returnColumns) {
        column.setText("");
    }
    s.yearColumn.setText("");
    for (int k = 0; k < s.commonYears; ++k) {
        s.yearColumn.appendLine(s.fundTable.at(0, k).yearLabel);
        for (int i = 0; i < 6; ++i) {
            s.returnColumns[i].appendLine(returnText(s.fundTable.at(i, k), decimalSeparator_));
        }
    }
    mixmosh();
}

}  // namespace marivelt
