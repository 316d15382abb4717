/*
 * Copies the texts and columns the main window already shows into a WindowFigures for export. Each
 * value is taken as the state has formatted it, not recomputed.
 */
#include "window_figures.hpp"

#include "engine/number_text.hpp"

namespace marivelt {

WindowFigures windowFigures(const MainState& state) {
    WindowFigures figures;
    for (int i = 0; i < 6; ++i) {
        figures.fundNames[i] = state.loadedFundNames[i];
        // A weight held as a fraction, such as 0.2, is multiplied to 20 before signSpacedText
        // writes it.
        figures.allocations[i] = signSpacedText(state.allocation[i] * 100);
        figures.columns[i] = state.returnColumns[i].lines();
    }
    // The year and composite columns are taken line by line, as the window lists them.
    figures.years = state.yearColumn.lines();
    figures.composite = state.compositeColumn.lines();
    figures.total = state.allocationTotalText.text();
    figures.average = state.averageReturnText.text();
    figures.deviation = state.deviationText.text();
    figures.spread = state.allocationSpreadText.text();
    figures.styleGrid = state.styleGrid;
    return figures;
}

}  // namespace marivelt
