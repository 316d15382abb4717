/*
 * Turns the six allocation selectors into weights and recomputes the portfolio figures from them.
 * selectAllocation and typeAllocation set a selector's position, and applyPickedAllocation turns
 * that position into a weight in 5% steps. mixmosh then updates the total, and compreturn rebuilds
 * the composite column, average and deviation over the common window. While no result is pending,
 * fundtype retallies the style grid, and when the default list is loaded the allocation is
 * remembered in settings.
 */
#include "app/analyzer.hpp"

#include "app/allocation_entries.hpp"
#include "app/messages.hpp"
#include "app/remembered_choices.hpp"
#include "engine/number_format.hpp"
#include "engine/number_text.hpp"

namespace marivelt {

// Any notice of a dropped remembered allocation is cleared as soon as an allocation is picked.
void Analyzer::selectAllocation(int selector, int position) {
    ComboBox& combo = state_.allocationSelectors[selector];
    combo.position = position;
    state_.droppedSettings.clear();
    // An out-of-range position keeps the old text but is still applied; a negative one is then
    // ignored by applyPickedAllocation.
    if (position >= 0 && position < static_cast<int>(combo.entries.size())) {
        combo.text = combo.entries[position];
    }
    applyPickedAllocation(selector);
}

void Analyzer::typeAllocation(int selector, const std::string& typed) {
    const auto position = typedAllocationPosition(typed, numberFormat_);
    if (!position) {
        showWarning(ui_, "Type an allocation from 0% to 75% in steps of 5%.");
        return;
    }
    selectAllocation(selector, *position);
}

void Analyzer::applyPickedAllocation(int selector) {
    const int position = state_.allocationSelectors[selector].position;
    if (position < 0) {
        return;
    }
    // Each position step is 5%: position 7 gives 0.35 and position 15 gives 0.75.
    state_.allocation[selector] = 0.05 * position;
    mixmosh();
    // applyPendingResult calls selectAllocation for each fund while resultPending is still true;
    // skipping fundtype then keeps that call from re-entering fundtype mid-way.
    if (!state_.resultPending) {
        fundtype();
    }
    if (holdsDefaultList()) {
        rememberAllocation(settings(), *defaultListFunds_, state_.allocation);
    }
}

void Analyzer::mixmosh() {
    state_.allocationTotal = allocationTotal(state_.allocation);
    // As a text box does, the total raises its Change only when its text
    // changes: the chains recompute the total several times for one pick.
    const std::string totalText = signSpacedText(state_.allocationTotal * 100) + "%";
    if (totalText != state_.allocationTotalText.text()) {
        state_.allocationTotalText.setText(totalText);
        totalChanged();
    }
    compreturn();
}

void Analyzer::totalChanged() {
    // 1.01, not 1: a total of exactly 100% carries a rounding error in its last digit.
    if (state_.allocationTotal > 1.01) {
        ui_.showMessage({"Mix Parameters Over 100%", MessageButtons::Ok, MessageIcon::None, ""});
    }
}

void Analyzer::compreturn() {
    MainState& s = state_;
    if (!s.allSixLoaded) {
        return;
    }
    s.compositeColumn.setText("");
    s.averageReturnText.setText("");
    s.deviationText.setText("");
    s.compositeReturns.clear();
    // The spread depends only on the weights, so it is shown even when the funds share no year.
    s.allocationSpreadText.setText(shownPattern(allocationSpread(s.allocation), "#0.0", numberFormat_));
    if (s.commonYears == 0) {
        return;  // funds that share no year have no figures to show
    }
    const PortfolioStatistics statistics = portfolioStatistics(s.windowTable, s.allocation, s.commonYears);
    for (const double r : statistics.yearReturns) {
        // Year returns are held in percent, so 12.5 becomes 0.125 for the Percent pattern;
        // compositeReturns keeps the raw 12.5.
        s.compositeColumn.appendLine(shownPattern(r / 100, "Percent", numberFormat_));
        s.compositeReturns.push_back(r);
    }
    s.averageReturnText.setText(shownPattern(statistics.average, "#0.0%", numberFormat_));
    s.deviationText.setText(shownPattern(statistics.deviation, "#0.0", numberFormat_));
}

}  // namespace marivelt
