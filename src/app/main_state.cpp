#include "main_state.hpp"

namespace marivelt {

MainState::MainState() {
    for (int i = 0; i < 6; ++i) {
        combo1[i].text = kFundSelectorInitialTexts[i];
        combo2[i].text = "Fund" + std::to_string(i + 1);
        text1[i].setText("Text1");
    }
}

}  // namespace marivelt
