#include "window_figures.hpp"

#include "number_text.hpp"

namespace marivelt {

WindowFigures windowFigures(const MainState& state) {
    WindowFigures figures;
    for (int i = 0; i < 6; ++i) {
        figures.fundNames[i] = state.loadedFundNames[i];
        figures.allocations[i] = strForm(state.allocation[i] * 100);
        figures.columns[i] = state.text1[i].lines();
    }
    figures.years = state.text9.lines();
    figures.composite = state.text10.lines();
    figures.total = state.text7.text();
    figures.average = state.text12.text();
    figures.deviation = state.text14.text();
    figures.spread = state.text3.text();
    figures.styleGrid = state.styleGrid;
    return figures;
}

}  // namespace marivelt
