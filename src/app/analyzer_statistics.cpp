#include "analyzer.hpp"

#include "number_text.hpp"

namespace marivelt {

void Analyzer::selectAllocation(int selector, int position) {
    ComboBox& combo = state_.combo2[selector];
    combo.position = position;
    if (position >= 0 && position < static_cast<int>(combo.entries.size())) {
        combo.text = combo.entries[position];
    }
    combo2Click(selector);
}

void Analyzer::combo2Click(int selector) {
    const int position = state_.combo2[selector].position;
    if (position < 0) {
        return;
    }
    state_.allocation[selector] = 0.05 * position;
    mixmosh();
    if (!state_.resultPending) {
        fundtype();
    }
}

void Analyzer::mixmosh() {
    state_.allocationTotal = allocationTotal(state_.allocation);
    // As a text box does, the total raises its Change only when its text
    // changes: the chains recompute the total several times for one pick.
    const std::string totalText = strForm(state_.allocationTotal * 100) + "%";
    if (totalText != state_.text7.text()) {
        state_.text7.setText(totalText);
        text7Change();
    }
    compreturn();
}

void Analyzer::text7Change() {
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
    s.text10.setText("");
    s.text12.setText("");
    s.text14.setText("");
    const PortfolioStatistics statistics = portfolioStatistics(s.fundTable, s.allocation, s.commonYears);
    s.yearReturns.clear();
    for (const double r : statistics.yearReturns) {
        s.text10.appendLine(formatNumber(r / 100, "Percent", decimalSeparator_));
        s.yearReturns.emplace_back(r, r * r);
    }
    s.text12.setText(formatNumber(statistics.average, "#0.0%", decimalSeparator_));
    s.text14.setText(formatNumber(statistics.deviation, "#0.0", decimalSeparator_));
    s.text3.setText(formatNumber(allocationSpread(s.allocation), "#0.0", decimalSeparator_));
}

}  // namespace marivelt
