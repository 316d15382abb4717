/*
 * Builds each export's CSV text first and hands it to saveCsv, which saves through saveFile with a
 * CSV filter, the working folder, the remembered exports folder and a failure message.
 */
#include "csv_export.hpp"

#include "app/file_saving.hpp"
#include "app/messages.hpp"
#include "app/window_figures.hpp"
#include "files/report_csv.hpp"

namespace marivelt {
namespace {

bool saveCsv(UserInterface& ui, SettingsStore& settings, const std::filesystem::path& workingDirectory,
             const std::string& csv, const std::string& whatFailed) {
    const SaveRequest request{.filter = "CSV File(*.csv)|*.csv",
                              .folder = workingDirectory,
                              .rememberedFolder = FolderPurpose::Exports,
                              .whatFailed = whatFailed};
    // The lambda refers to `csv`, which outlives this call to saveFile.
    return saveFile(ui, settings, request, [&csv] { return csv; });
}

}  // namespace

bool exportResultsCsv(UserInterface& ui, SettingsStore& settings, const std::filesystem::path& workingDirectory,
                      const std::string& reportText) {
    const auto csv = reportCsv(reportText);
    // Text that is not a search report gives no CSV, so the user is warned and no save dialog
    // opens.
    if (!csv) {
        showWarning(ui, "There are no search results to export.  Run a search or open an optimized fund file first.");
        return false;
    }
    return saveCsv(ui, settings, workingDirectory, *csv, "The results could not be exported.");
}

bool exportFiguresCsv(UserInterface& ui, SettingsStore& settings, const std::filesystem::path& workingDirectory,
                      const MainState& state, const NumberFormat& format) {
    // The decimal separator is passed so the figures are read as the window shows them in
    // `format`.
    return saveCsv(ui, settings, workingDirectory, windowFiguresCsv(windowFigures(state), format.decimalSeparator),
                   "The figures could not be exported.");
}

}  // namespace marivelt
