/*
 * Runs the six-fund allocation search as the window would, through a BatchSession whose ui is
 * given its answers in advance. The rows question is answered from --rows, and the report path
 * from --out is chosen before the search starts. All options are parsed and the output files
 * prepared before any search. The CSV, made from the report's text, is written after the search,
 * so a CSV failure puts the report back.
 */
#include "six_command.hpp"

#include "cli/batch_session.hpp"
#include "cli/commands.hpp"
#include "cli/options.hpp"
#include "cli/output_files.hpp"
#include "cli/state_output.hpp"
#include "cli/years_option.hpp"
#include "files/report_csv.hpp"

namespace marivelt::cli {
namespace {

// The selectors' positions as a JSON array: [4,4,3,3,3,3].
std::string positionsJson(const MainState& state) {
    std::string positions = "[";
    for (const auto& selector : state.allocationSelectors) {
        // A comma goes before every element but the first, because the string holds only "[" until
        // one is added.
        positions += (positions.size() > 1 ? "," : "") + std::to_string(selector.position);
    }
    return positions + "]";
}

}  // namespace

int sixCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
               const std::vector<std::filesystem::path>& tableDirectories) {
    const Arguments parsed = parseArguments(arguments, {"--json"}, {"--range", "--rows", "--out", "--csv", "--years"});
    if (parsed.operands.size() != 6) {
        throw UsageError("six needs exactly six fund data files");
    }
    const bool wide = choiceOption(parsed, "--range", {"10-50", "5-75"}) == "5-75";
    const bool allRows = choiceOption(parsed, "--rows", {"all", "frontier"}) == "all";
    const auto years = yearsOption(parsed);
    OutputFiles outputs(parsed);

    BatchSession session(tableDirectories);
    if (!loadSixFunds(session, parsed.operands, err) ||
        (years && !chooseSixFundYears(session, parsed.operands, *years, err)) || !outputs.prepare(err)) {
        return kExitBadInput;
    }
    session.ui.answerNext(allRows ? MessageAnswer::Yes : MessageAnswer::No);
    // writeReport is not called here; the report's absolute path reaches the search through
    // chooseNext.
    session.ui.chooseNext(std::filesystem::absolute(outputs.report()));
    // Counting the messages before the search lets reportMessages tell only those the search adds.
    const std::size_t messagesBefore = session.ui.messages().size();
    if (!session.analyzer.searchAllocations(wide ? AllocationRange::Wide : AllocationRange::Narrow)) {
        reportMessages(session.ui, messagesBefore, err);
        return kExitBadInput;
    }
    const MainState& state = session.analyzer.state();
    if (!outputs.writeCsv(reportCsv(state.report.text), err)) {
        return kExitBadInput;
    }
    if (parsed.has("--json")) {
        out << stateJson(state, session.ui.messageTexts()).add("positions", positionsJson(state)).text() << '\n';
    } else {
        out << outputs.writtenLines() << stateSummary(state, session.ui.messageTexts());
    }
    return kExitOk;
}

}  // namespace marivelt::cli
