#include "csv_export.hpp"

#include "app/messages.hpp"
#include "app/remembered_folders.hpp"
#include "app/window_figures.hpp"
#include "files/file_error.hpp"
#include "files/report_csv.hpp"
#include "files/text_file.hpp"

namespace marivelt {
namespace {

const std::string kCsvFilter = "CSV File(*.csv)|*.csv";

bool saveCsv(UserInterface& ui, SettingsStore& settings, const std::filesystem::path& workingDirectory,
             const std::string& csv, const std::string& whatFailed) {
    const auto chosen = askForFileIn(ui, settings, FolderPurpose::Exports,
                                     {FileDialogMode::Save, workingDirectory, kCsvFilter, kOverwritePrompt});
    if (!chosen) {
        return false;
    }
    try {
        replaceFile(*chosen, csv);
    } catch (const FileError& error) {
        showWarning(ui, failureText(whatFailed, error));
        return false;
    }
    return true;
}

}  // namespace

bool exportResultsCsv(UserInterface& ui, SettingsStore& settings, const std::filesystem::path& workingDirectory,
                      const std::string& reportText) {
    const auto csv = reportCsv(reportText);
    if (!csv) {
        showWarning(ui, "There are no search results to export.  Run a search or open an optimized fund file first.");
        return false;
    }
    return saveCsv(ui, settings, workingDirectory, *csv, "The results could not be exported.");
}

bool exportFiguresCsv(UserInterface& ui, SettingsStore& settings, const std::filesystem::path& workingDirectory,
                      const MainState& state, const NumberFormat& format) {
    return saveCsv(ui, settings, workingDirectory, windowFiguresCsv(windowFigures(state), format.decimalSeparator),
                   "The figures could not be exported.");
}

}  // namespace marivelt
