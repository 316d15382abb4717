/*
 * Gives the controls their texts before the window loads: each fund selector its initial name, and
 * the allocation selectors Fund1 to Fund6.
 */
#include "main_state.hpp"

namespace marivelt {

MainState::MainState() {
    for (int i = 0; i < 6; ++i) {
        fundSelectors[i].text = kFundSelectorInitialTexts[i];
        allocationSelectors[i].text = "Fund" + std::to_string(i + 1);
        returnColumns[i].setText("Text1");
    }
}

}  // namespace marivelt
