#include "app/analyzer.hpp"

#include "files/fund_file_name.hpp"

namespace marivelt {

void Analyzer::fundtype() {
    testx();
    if (!state_.allSixLoaded) {
        return;
    }
    state_.styleGrid = resetStyleCaptions();
    std::array<std::string, 6> codes;
    for (int i = 0; i < 6; ++i) {
        codes[i] = fundTypeCode(state_.loadedFundNames[i]);
    }
    // A best row that cannot be read is reported; the grid then shows the
    // allocation as it stands rather than staying blank.
    if (state_.resultPending) {
        applyPendingResult();
    }
    state_.resultPending = false;
    state_.styleGrid = tallyStyleGrid(codes, state_.allocation);
}

}  // namespace marivelt
