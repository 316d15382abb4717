#pragma once

#include "files/figures_csv.hpp"
#include "app/main_state.hpp"

namespace marivelt {

// The figures the main window shows, for export: the funds loaded, their
// weights, the year and return columns, the composite, the three
// statistics and the style grid, each as the window shows it.
WindowFigures windowFigures(const MainState& state);

}  // namespace marivelt
