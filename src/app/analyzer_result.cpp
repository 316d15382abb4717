#include "analyzer.hpp"

#include "file_error.hpp"
#include "number_reading.hpp"
#include "text_file.hpp"

#include <cmath>
#include <sstream>

namespace marivelt {
namespace {

constexpr int kBestRowLine = 10;

// The nine figures of a six-fund report's result row, as they stand in the
// file: six weights in percent, the return, the deviation and the spread.
// The figures are told apart by the blanks between them rather than by
// column, so a return below zero or of 100% and more reads as it is
// written. Nothing when the line is not such a row.
std::optional<std::vector<std::string>> resultRowFields(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> fields;
    for (std::string field; stream >> field;) {
        fields.push_back(field);
    }
    if (fields.size() != 9) {
        return std::nullopt;
    }
    for (int k = 0; k < 6; ++k) {
        const auto weight = readStrictNumber(fields[k]);
        if (!weight || *weight < 0 || *weight > 75) {
            return std::nullopt;
        }
    }
    return fields;
}

}  // namespace

bool Analyzer::applyPendingResult() {
    std::optional<std::vector<std::string>> fields;
    try {
        const auto lines = readFirstLines(state_.reportPath, kBestRowLine);
        fields = resultRowFields(lines.back());
        if (!fields) {
            throw FileError(FileError::Kind::BadValue, state_.reportPath, kBestRowLine,
                            "the line is not a result row of a six-fund search");
        }
    } catch (const FileError& error) {
        showError(std::string("The best allocation could not be applied.\n\n") + error.what() + ".");
        return false;
    }
    for (int k = 0; k < 6; ++k) {
        state_.allocation[k] = *readStrictNumber((*fields)[k]) / 100;
    }
    for (int k = 0; k < 6; ++k) {
        selectAllocation(k, static_cast<int>(std::lround(20 * state_.allocation[k])));
    }
    state_.text12.setText((*fields)[6]);
    state_.text14.setText((*fields)[7]);
    state_.text3.setText((*fields)[8]);
    return true;
}

void Analyzer::mnuopen_off() {
    rtbclear();
    const auto chosen = ui_.chooseFile({FileDialogMode::Open, workingDirectory_, "Optimized Fund Files (*.off)| *.off",
                                        kOverwritePrompt | kCreatePrompt});
    if (!chosen || chosen->empty()) {
        return;
    }
    state_.reportPath = chosen->string();
    try {
        state_.rtb.text = readWholeFile(*chosen);
    } catch (const FileError&) {
        // As the other dialog commands, an unreadable choice ends without a word.
    }
}

}  // namespace marivelt
