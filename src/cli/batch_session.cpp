/*
 * Drives the analyzer the way a batch command needs it. A BatchSession builds the analyzer on its
 * scripted interface in the current folder, then loadSixFunds must run before chooseSixFundYears,
 * which reads the table that the loading filled in. reportMessages relays to err what the
 * interface collected, skipping its questions.
 */
#include "batch_session.hpp"

#include "cli/years_option.hpp"
#include "engine/text_encoding.hpp"
#include "files/funds_window.hpp"

namespace marivelt::cli {

// The analyzer is given ui here, and ui is declared before analyzer in BatchSession, so ui is
// already constructed when the analyzer receives it; swapping the two members would hand over an
// unconstructed interface.
BatchSession::BatchSession(const std::vector<std::filesystem::path>& tableDirectories)
    : analyzer(ui, std::filesystem::current_path()) {
    analyzer.setTableDirectories(tableDirectories);
}

bool loadSixFunds(BatchSession& session, const std::vector<std::string>& funds, std::ostream& err) {
    // Starting fresh with DefaultList::Skip and then using `funds` makes these six the only picks;
    // success is read from the state's allSixLoaded flag.
    session.analyzer.start(Analyzer::DefaultList::Skip);
    session.analyzer.useFundList(funds);
    if (session.analyzer.state().allSixLoaded) {
        return true;
    }
    // On failure every message the interface holds is printed, each under the tool's prefix, since
    // the analyzer reports its load problems only as messages.
    for (const auto& message : session.ui.messageTexts()) {
        err << "marivelt-cli: " << asUtf8(message) << '\n';
    }
    return false;
}

bool chooseSixFundYears(BatchSession& session, const std::vector<std::string>& funds, YearSpan years,
                        std::ostream& err) {
    const MainState& state = session.analyzer.state();
    // Rebuilds each slot's years and returns from the analyzer's fund table, reading as many cells
    // as that slot's yearCounts entry and taking returnOrZero of each, so fundsWindow sees the
    // same figures the analyzer holds.
    std::vector<std::vector<FundYear>> loaded(6);
    for (int slot = 0; slot < 6; ++slot) {
        for (int k = 0; k < state.yearCounts[slot]; ++k) {
            const FundCell& cell = state.fundTable.at(slot, k);
            loaded[slot].push_back({cell.yearLabel, cell.returnOrZero()});
        }
    }
    const FundsWindow window = fundsWindow(loaded, years);
    // The years are checked before chooseYears is called, so a fault leaves the analyzer's choice
    // untouched and the caller gets false.
    if (const auto fault = yearsFault(years, funds, window.unalignedYears, window.lackingYears)) {
        err << "marivelt-cli: " << asUtf8(*fault) << '\n';
        return false;
    }
    session.analyzer.chooseYears(years);
    return true;
}

void reportMessages(const ScriptedUserInterface& ui, std::size_t from, std::ostream& err) {
    const auto& messages = ui.messages();
    for (std::size_t i = from; i < messages.size(); ++i) {
        // YesNo messages are questions the command line already answered, so only the other
        // messages are passed on.
        if (messages[i].buttons != MessageButtons::YesNo) {
            err << "marivelt-cli: " << asUtf8(messages[i].text) << '\n';
        }
    }
}

}  // namespace marivelt::cli
