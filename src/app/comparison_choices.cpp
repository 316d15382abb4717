/*
 * Keeps the benchmark and inflation choices, each a file path paired with its series read from
 * that file. choose asks through a file dialog and warns on a failed read, restore reads a
 * remembered path silently, and both replace a choice only after the read succeeds.
 */
#include "comparison_choices.hpp"

#include "app/fund_display_name.hpp"
#include "app/messages.hpp"
#include "files/file_error.hpp"

namespace marivelt {

ComparisonChoices::ComparisonChoices(UserInterface& ui, std::filesystem::path workingDirectory)
    : ui_(ui), workingDirectory_(std::move(workingDirectory)) {}

// The shown name comes from the file's stem, with the full file name also passed to
// fundDisplayName.
ComparisonChoices::Choice ComparisonChoices::read(const std::filesystem::path& file) const {
    const std::string fileName = file.filename().string();
    return {file,
            ChosenSeries{fundDisplayName(file.stem().string(), {fileName}), readYearlySeries(file)}};
}

bool ComparisonChoices::choose(Kind kind) {
    const auto file = askForFile(ui_, {FileDialogMode::Open, workingDirectory_, "Fund Data Files (*.mfd)|*.mfd", 0});
    if (!file) {
        return false;
    }
    try {
        // Assigned only if read returns; a thrown FileError leaves the earlier choice in place.
        choiceOf(kind) = read(*file);
        return true;
    } catch (const FileError& error) {
        const char* what =
            kind == Kind::Benchmark ? "The benchmark could not be read." : "The inflation series could not be read.";
        showWarning(ui_, failureText(what, error));
        return false;
    }
}

bool ComparisonChoices::restore(Kind kind, const std::filesystem::path& file) {
    try {
        choiceOf(kind) = read(file);
        return true;
    } catch (const FileError&) {
        return false;
    }
}

// Resets both path and series, so file() then gives an empty path.
void ComparisonChoices::clear(Kind kind) { choiceOf(kind) = {}; }

const std::optional<ChosenSeries>& ComparisonChoices::chosen(Kind kind) const { return choiceOf(kind).series; }

std::filesystem::path ComparisonChoices::file(Kind kind) const { return choiceOf(kind).file; }

}  // namespace marivelt
