#include "app/analyzer.hpp"

#include "files/file_error.hpp"
#include "app/messages.hpp"
#include "app/printed_pages.hpp"
#include "app/remembered_folders.hpp"
#include "engine/number_format.hpp"
#include "engine/number_reading.hpp"
#include "files/six_fund_report.hpp"
#include "files/text_file.hpp"

#include <cmath>

namespace marivelt {
namespace {

// A figure of a six-fund report's result row ("12.3%", "09.0", written with
// a period and two digits before it) as the boxes show their own figures
// ("12.3%", "9.0") in the user's format; a field that is no number, as it is.
std::string boxFigure(const std::string& field, const NumberFormat& format) {
    const bool percent = !field.empty() && field.back() == '%';
    const auto value = readStrictNumber(percent ? field.substr(0, field.size() - 1) : field);
    if (!value) {
        return localNumberText(field, format, false);
    }
    return percent ? shownPattern(*value / 100, "#0.0%", format) : shownPattern(*value, "#0.0", format);
}

}  // namespace

bool Analyzer::applyPendingResult() {
    std::optional<std::array<std::string, 9>> fields;
    try {
        // A saved report is read back as it stands on disk; one left unsaved, as shown.
        const auto lines = state_.reportPath.empty() ? textLines(state_.report.text)
                                                     : readFirstLines(state_.reportPath, kBestRowLine);
        if (static_cast<int>(lines.size()) >= kBestRowLine) {
            fields = sixFundResultRowFields(lines[kBestRowLine - 1]);
        }
        if (!fields) {
            throw FileError(FileError::Kind::BadValue, state_.reportPath, kBestRowLine,
                            "the line is not a result row of a six-fund search");
        }
    } catch (const FileError& error) {
        showWarning(ui_, failureText("The best allocation could not be applied.", error));
        return false;
    }
    for (int k = 0; k < 6; ++k) {
        state_.allocation[k] = *readStrictNumber((*fields)[k]) / 100;
    }
    for (int k = 0; k < 6; ++k) {
        selectAllocation(k, static_cast<int>(std::lround(20 * state_.allocation[k])));
    }
    // The report's figures, written with a period and two digits before it
    // ("09.0"), in the boxes' own form and the user's format ("9.0").
    state_.averageReturnText.setText(boxFigure((*fields)[6], numberFormat_));
    state_.deviationText.setText(boxFigure((*fields)[7], numberFormat_));
    state_.allocationSpreadText.setText(boxFigure((*fields)[8], numberFormat_));
    return true;
}

void Analyzer::openReport() {
    clearReport();
    const auto chosen = askForFileIn(ui_, settings(), FolderPurpose::Reports,
                                     {FileDialogMode::Open, workingDirectory_, "Optimized Fund Files (*.off)| *.off",
                                      kOverwritePrompt | kCreatePrompt});
    if (!chosen) {
        return;
    }
    state_.reportPath = chosen->string();
    try {
        state_.report.text = readWholeFile(*chosen);
    } catch (const FileError&) {
        // As the other dialog commands, an unreadable choice ends without a word.
    }
}

void Analyzer::showReport(const std::vector<std::string>& lines) {
    clearReport();
    state_.report.text = joinLines(lines);
}

void Analyzer::applyAllocation(const std::array<float, 6>& weights) {
    std::array<int, 6> steps{};
    for (int k = 0; k < 6; ++k) {
        steps[k] = static_cast<int>(std::lround(20 * weights[k]));
        state_.allocation[k] = 0.05 * steps[k];
    }
    for (int k = 0; k < 6; ++k) {
        selectAllocation(k, steps[k]);
    }
}

void Analyzer::applyChosenRow(std::vector<std::string> names, const std::array<int, 6>& positions,
                              const std::array<float, 6>& weights, std::optional<YearSpan> years) {
    if (years) {
        state_.chosenYears = years;  // so that the funds load over the row's years
    }
    state_.fundList = std::move(names);
    fillFundSelectors();
    for (int k = 0; k < 6; ++k) {
        selectFund(k, positions[k]);
    }
    applyAllocation(weights);
    if (years) {
        chooseYears(years);
    }
}

}  // namespace marivelt
