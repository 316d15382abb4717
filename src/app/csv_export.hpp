#pragma once

#include "app/main_state.hpp"
#include "engine/number_format.hpp"
#include "app/settings_store.hpp"
#include "app/user_interface.hpp"

#include <filesystem>
#include <string>

namespace marivelt {

// "Export Results as CSV" and "Export Figures as CSV": each asks for the
// file through a save dialog starting in the last export folder kept in
// `settings` (the working folder the first time), then writes
// the CSV in one step. They return whether a file was written; the user is
// told why when it was not, and a cancelled dialog writes nothing silently.

// The result rows of the report shown (see report_csv.hpp). Text that is
// not a search report, such as the welcome text, has none to export.
bool exportResultsCsv(UserInterface& ui, SettingsStore& settings, const std::filesystem::path& workingDirectory,
                      const std::string& reportText);

// The main window's figures (see figures_csv.hpp), read as the window
// shows them in `format`; the file holds them with a period in every format.
bool exportFiguresCsv(UserInterface& ui, SettingsStore& settings, const std::filesystem::path& workingDirectory,
                      const MainState& state, const NumberFormat& format);

}  // namespace marivelt
