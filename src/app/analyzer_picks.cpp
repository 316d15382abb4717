#include "app/analyzer.hpp"

#include "app/remembered_choices.hpp"

#include <utility>

namespace marivelt {
namespace {

// What the state holds besides the picks: the report and what the searches
// found, which going back to other picks leaves as they are.
void moveSearchResults(MainState& from, MainState& to) {
    to.lastSixFundRanking = std::exchange(from.lastSixFundRanking, {});
    to.lastTenFund = std::exchange(from.lastTenFund, {});
    to.droppedSettings = std::exchange(from.droppedSettings, {});
    to.reportPath = std::exchange(from.reportPath, {});
    to.resultPending = std::exchange(from.resultPending, false);
    to.progress = std::exchange(from.progress, {});
    to.report = std::exchange(from.report, {});
}

}  // namespace

Analyzer::Picks Analyzer::picks() const {
    Picks picks{state_, loadedFundFiles_};
    // Moved out, so that a history of picks does not hold every report.
    MainState results;
    moveSearchResults(picks.state, results);
    return picks;
}

void Analyzer::restorePicks(const Picks& picks) {
    MainState restored = picks.state;
    moveSearchResults(state_, restored);
    state_ = std::move(restored);
    loadedFundFiles_ = picks.loadedFundFiles;
    reloadChangedFunds();
    if (holdsDefaultList()) {
        rememberAllocation(settings(), *defaultListFunds_, state_.allocation);
    }
    rememberYears(settings(), state_.chosenYears);
}

}  // namespace marivelt
