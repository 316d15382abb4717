/*
 * Runs the best and merge commands. best turns the options into a BestSixQuery (bestSixQueryOf),
 * lets BestSixRun read the list and funds, adds the list-dependent limits (placeListOptions),
 * checks the years and the objective, and searches with a progress line. A whole search then
 * writes the report, the CSV and the JSON or a summary through writeOutcome, while a --part run
 * writes a part file instead. merge reads those part files back through mergeBestSixRun and ends
 * in the same writeOutcome, so both commands print and write alike.
 */
#include "best_command.hpp"

#include "app/best_six_run.hpp"
#include "app/year_range.hpp"
#include "cli/arguments.hpp"
#include "cli/batch_session.hpp"
#include "cli/commands.hpp"
#include "cli/json_writer.hpp"
#include "cli/options.hpp"
#include "cli/output_files.hpp"
#include "cli/progress_line.hpp"
#include "cli/years_option.hpp"
#include "engine/best_six_objectives.hpp"
#include "engine/number_text.hpp"
#include "engine/text_encoding.hpp"
#include "files/best_six_inputs.hpp"
#include "files/best_six_parts.hpp"
#include "files/best_six_report.hpp"
#include "files/file_error.hpp"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace marivelt::cli {
namespace {

// A limit of the search: any finite number.
std::optional<double> limitOption(const Arguments& parsed, const std::string& name) {
    // The bounds span every finite double each way, so the range check itself refuses no finite
    // number; only text that is not a number draws the message.
    constexpr double most = std::numeric_limits<double>::max();
    return numberOption(parsed, name, -most, most, name + " needs a number, such as 12.5");
}

// "--part K/M" as the query's part and parts.
void readPartOption(const std::string& text, BestSixQuery& query) {
    const std::string complaint = "--part needs K/M with 1 <= K <= M <= " + std::to_string(kMostBestSixParts);
    const auto slash = text.find('/');
    if (slash == std::string::npos) {
        throw UsageError(complaint);
    }
    // The parts are read first so that the part's upper bound is the number of parts actually
    // given: "2/4" gives part 2 of 4, "3/2" fails because 3 exceeds 2, and a bad parts count
    // leaves part empty, so both faults end in the same complaint.
    const auto parts = wholeNumber(std::string_view(text).substr(slash + 1), 1, kMostBestSixParts);
    const auto part = parts ? wholeNumber(std::string_view(text).substr(0, slash), 1, *parts) : std::nullopt;
    if (!part) {
        throw UsageError(complaint);
    }
    query.parts = *parts;
    query.part = *part;
}

// "--min-class CLASS=P" and "--max-class CLASS=P" as the bounds of the
// class shares: each a whole multiple of 5, as every share of a table's
// rows is, each class bounded at most once each way, and the bounds not
// contradicting each other.
void readClassOptions(const Arguments& parsed, BestSixLimits& limits) {
    // The same parsing serves both options: the first pass, with least true, fills each class's
    // atLeast from --min-class, and the second fills atMost from --max-class.
    for (const bool least : {true, false}) {
        const std::string name = least ? "--min-class" : "--max-class";
        for (const auto& [className, percent] :
             keyedWholeOptions(parsed, name, 0, 100, 5,
                               name + " needs CLASS=P with P a whole percent from 0 to 100 in steps of 5, such as "
                                      "bond=30")) {
            const auto fundClass = fundClassNamed(className);
            if (!fundClass) {
                throw UsageError(name + ": there is no class " + quotedText(className) +
                                 "; the classes are domestic, international, bond, money and unknown");
            }
            // bound is a reference into limits, indexed by the class's enum value, so the
            // assignment below stores the percent in the limits themselves.
            auto& bound = least ? limits.classShares[static_cast<int>(*fundClass)].atLeast
                                : limits.classShares[static_cast<int>(*fundClass)].atMost;
            // A bound already set means this option named the class earlier, as in "--min-class
            // bond=30 --min-class bond=40".
            if (bound) {
                throw UsageError(name + " names the class " + className + " more than once");
            }
            bound = percent;
        }
    }
    // The bounds are checked together only once both passes are done, since a contradiction can
    // involve a minimum and a maximum of the same class or of different classes.
    if (const auto fault = classLimitsFault(limits)) {
        throw UsageError("the class limits contradict each other: " + *fault);
    }
}

// The positions in the list of the funds of a repeatable option, ascending,
// each named exactly as the list names it and at most once: a path or
// another spelling may name a file the list does not hold.
std::vector<int> listPositions(const Arguments& parsed, const std::string& name,
                               const std::vector<std::string>& fundNames) {
    std::vector<int> positions;
    for (const auto& fund : parsed.values(name)) {
        // The match is exact string equality against the list's own entries, so "./a.mfd" does not
        // match "a.mfd"; the error then offers the nearest entry.
        const auto found = std::find(fundNames.begin(), fundNames.end(), fund);
        if (found == fundNames.end()) {
            throw UsageError(name + ": the fund " + quotedText(fund, kQuotedPathLength) +
                             " is not in the list; its nearest entry is " +
                             quotedText(nearestListEntry(fundNames, fund), kQuotedPathLength));
        }
        const int position = static_cast<int>(found - fundNames.begin());
        // A linear search over the positions gathered so far finds a fund named twice.
        if (std::find(positions.begin(), positions.end(), position) != positions.end()) {
            throw UsageError(name + " names the fund " + quotedText(fund, kQuotedPathLength) + " more than once");
        }
        positions.push_back(position);
    }
    // The positions are sorted so that readFundOptions can binary_search the left-out funds.
    std::sort(positions.begin(), positions.end());
    return positions;
}

// "--include FILE" and "--exclude FILE" as the limits' kept and left-out
// funds: no fund both, at most six kept, at least six left.
void readFundOptions(const Arguments& parsed, const std::vector<std::string>& fundNames, BestSixLimits& limits) {
    limits.keptFunds = listPositions(parsed, "--include", fundNames);
    limits.leftOutFunds = listPositions(parsed, "--exclude", fundNames);
    for (const int kept : limits.keptFunds) {
        // This binary_search relies on leftOutFunds being sorted, which listPositions guarantees.
        if (std::binary_search(limits.leftOutFunds.begin(), limits.leftOutFunds.end(), kept)) {
            throw UsageError("the fund " + quotedText(fundNames[kept]) + " is both in --include and in --exclude");
        }
    }
    if (limits.keptFunds.size() > 6) {
        throw UsageError("--include names " + std::to_string(limits.keptFunds.size()) +
                         " funds, but a result holds six");
    }
    // leftOutFunds holds distinct positions within the list, so the subtraction cannot wrap; for
    // example, 8 funds with 3 excluded leave 5, and the command refuses.
    const std::size_t left = fundNames.size() - limits.leftOutFunds.size();
    if (left < 6) {
        throw UsageError("--exclude leaves " + std::to_string(left) + " funds of the list, but a result holds six");
    }
}

// A contradiction of the class options with --include and --exclude, as
// the options name it.
std::string conflictText(const FundLimitsConflict& conflict, const std::vector<std::string>& fundNames,
                         const BestSixLimits& limits) {
    const std::string className = fundClassText(conflict.fundClass);
    const ClassShareLimit& bounds = limits.classShares[static_cast<int>(conflict.fundClass)];
    const std::string funds = quotedFundNames(fundNames, conflict.funds);
    // A conflict is of one of two kinds: funds that --include keeps whose least share already
    // exceeds the class's --max-class, or a --min-class that no remaining fund of the class can
    // meet.
    if (conflict.kind == FundLimitsConflict::Kind::KeptAboveLargest) {
        const bool one = conflict.funds.size() == 1;
        return "--include " + funds + (one ? " is" : " are") + " of the class " + className +
               (one ? " and takes" : " and take") + " at least " + exactText(conflict.leastShare) +
               "% of every row, but --max-class " + className + "=" + exactText(*bounds.atMost);
    }
    const std::string least = "--min-class " + className + "=" + exactText(*bounds.atLeast);
    // No funds in the conflict means the list never had a fund of the class; otherwise the funds
    // named are the ones --exclude removed.
    if (conflict.funds.empty()) {
        return least + ", but the list holds no fund of the class " + className;
    }
    return least + ", but --exclude leaves out every fund of the class " + className + ": " + funds;
}

}  // namespace

BestSixQuery bestSixQueryOf(const Arguments& parsed) {
    BestSixQuery query;
    std::vector<std::string> objectiveWords;
    for (const BestSixObjectiveInfo& info : kBestSixObjectives) {
        objectiveWords.emplace_back(info.batchWord);
    }
    // Dereferenced without a check because the only words offered to choiceOption are the
    // objectives' batch words, with Return's word as the default.
    query.objective = *objectiveOfBatchWord(choiceOption(
        parsed, "--objective", objectiveWords, std::string(bestSixObjective(BestSixObjective::Return).batchWord)));
    // The three limits are set by position, so their order must match BestSixLimits' fields:
    // deviation, return, then weight.
    query.limits = {limitOption(parsed, "--max-deviation"), limitOption(parsed, "--min-return"),
                    limitOption(parsed, "--max-weight")};
    readClassOptions(parsed, query.limits);
    // value_or keeps the query's own default top when --top is absent.
    query.top = wholeNumberOption(parsed, "--top", 1, kMostBestSixTop,
                                  "--top needs a whole number from 1 to " + std::to_string(kMostBestSixTop))
                    .value_or(query.top);
    // Without --part the query keeps its default part and parts, and bestCommand treats it as a
    // whole search.
    if (const auto part = parsed.option("--part")) {
        readPartOption(*part, query);
    }
    return query;
}

void placeListOptions(const Arguments& parsed, const BestSixRun& run, BestSixLimits& limits, std::ostream& err) {
    // Repeated list entries only draw a note on err; the run goes on.
    if (const auto note = repeatedFundsNote(run.inputs().repeatedNames); !note.empty()) {
        err << "marivelt-cli: " << asUtf8(note) << '\n';
    }
    readFundOptions(parsed, run.inputs().fundNames, limits);
    // The conflict check comes after readFundOptions because it needs both the class bounds and
    // the kept and left-out positions.
    if (const auto conflict = run.conflict(limits)) {
        throw UsageError(conflictText(*conflict, run.inputs().fundNames, limits));
    }
}

namespace {

void printSummary(const BestSixOutcome& outcome, std::ostream& out) {
    out << "Best six of " << outcome.fundNames.size() << " funds over " << outcome.years
        << (outcome.years == 1 ? " year (" : " years (") << outcome.subsets
        << (outcome.subsets == 1 ? " subset, " : " subsets, ") << outcome.rowsSearched << " rows):\n";
    if (outcome.entries.empty()) {
        out << "  " << emptyResultNote(outcome) << '\n';
        return;
    }
    const auto& best = outcome.entries.front();
    const auto names = entryFundNames(outcome, best);
    // Each of the six weights is right-aligned in five columns: "12.5%" gets no padding and "5%"
    // gets three spaces; longer text is printed unpadded.
    for (int k = 0; k < 6; ++k) {
        const std::string percent = exactText(weightPercent(best.weights[k])) + "%";
        out << "  " << std::string(percent.size() < 5 ? 5 - percent.size() : 0, ' ') << percent << "  "
            << asUtf8(names[k]) << '\n';
    }
    out << "  Average return:" << listItemText(best.row.averageReturn) << '\n'
        << "  Deviation:     " << listItemText(best.row.deviation) << '\n';
}

// The report, the CSV when asked, and the JSON (with `yearRange`, see
// bestSixJson) or a summary on `out`.
int writeOutcome(const BestSixOutcome& outcome, OutputFiles& outputs, bool json, const std::string& yearRange,
                 std::ostream& out, std::ostream& err) {
    // The report is written before the CSV, and the || short-circuits, so a failed report skips
    // the CSV and the command exits with kExitBadInput.
    if (!outputs.writeReport(joinLines(bestSixReportLines(outcome)), err) ||
        !outputs.writeCsv(bestSixCsv(outcome), err)) {
        return kExitBadInput;
    }
    // An empty result still writes its files and exits with kExitOk; the note on err is the only
    // sign of it.
    if (outcome.entries.empty()) {
        err << "marivelt-cli: " << emptyResultNote(outcome) << '\n';
    }
    if (json) {
        out << bestSixJson(outcome, yearRange) << '\n';
        return kExitOk;
    }
    // The lines naming the files written come before the summary.
    out << outputs.writtenLines();
    printSummary(outcome, out);
    return kExitOk;
}

}  // namespace

std::optional<ProgressLine> progressLine(const Arguments& parsed, std::ostream& err, bool errIsTerminal,
                                         const std::string& verb) {
    if (!errIsTerminal || parsed.has("--quiet")) {
        return std::nullopt;
    }
    // in_place builds the ProgressLine inside the optional, so it is constructed once with err and
    // verb and never copied or moved.
    return std::optional<ProgressLine>(std::in_place, err, verb);
}

int reportFileError(const FileError& error, std::ostream& err) {
    err << "marivelt-cli: " << asUtf8(error.what()) << '\n';
    return kExitBadInput;
}

std::string bestSixJson(const BestSixOutcome& outcome, const std::string& yearRange) {
    std::string results = "[";
    // Ranks count from 1; each entry after the first, like each weight after the first, is
    // preceded by a comma.
    for (std::size_t rank = 1; rank <= outcome.entries.size(); ++rank) {
        const auto& entry = outcome.entries[rank - 1];
        const auto names = entryFundNames(outcome, entry);
        std::string weights = "[";
        for (const float w : entry.weights) {
            // weights.size() > 1 means something has already followed the opening "[", so a comma
            // is needed.
            weights += (weights.size() > 1 ? "," : "") + jsonNumber(weightPercent(w));
        }
        results += (rank > 1 ? "," : "") + JsonObject()
                                               .add("rank", std::to_string(rank))
                                               .add("funds", jsonStringArray({names.begin(), names.end()}))
                                               .add("weights", weights + "]")
                                               .add("return", jsonNumber(entry.row.averageReturn))
                                               .add("deviation", jsonNumber(entry.row.deviation))
                                               .text();
    }
    return JsonObject()
        .add("funds", std::to_string(outcome.fundNames.size()))
        .add("year_range", yearRange)
        .add("years", std::to_string(outcome.years))
        .add("subsets", std::to_string(outcome.subsets))
        .add("rows", std::to_string(outcome.rowsSearched))
        .add("results", results + "]")
        .text();
}

int bestCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                const std::vector<std::filesystem::path>& tableDirectories, bool errIsTerminal) {
    const Arguments parsed = parseArguments(arguments, {"--json", "--quiet"},
                                            {"--range", "--objective", "--max-deviation", "--min-return",
                                             "--max-weight", "--top", "--out", "--csv", "--part", "--years"},
                                            {"--min-class", "--max-class", "--include", "--exclude"});
    if (parsed.operands.size() != 1) {
        throw UsageError("best needs exactly one fund list file");
    }
    // Dereferenced because the only words offered are the two range names, with "5-75" as the
    // default.
    const auto range = *rangeNamed(choiceOption(parsed, "--range", {"5-75", "10-50"}, "5-75"));
    BestSixQuery query = bestSixQueryOf(parsed);
    const std::string outFile = requiredOption(parsed, "--out");
    const bool partial = parsed.option("--part").has_value();
    // A part file carries no CSV or JSON; those come from merge once all the parts are in.
    if (partial && (parsed.option("--csv") || parsed.has("--json"))) {
        throw UsageError("--csv and --json go with a whole search or with merge, not with --part");
    }
    const auto years = yearsOption(parsed);
    // A merge checks the parts against every year the funds share.
    if (partial && years) {
        throw UsageError("--years goes with a whole search, not with --part");
    }
    // Outputs exist only for a whole search; a part run writes outFile itself through
    // writeBestSixPart.
    std::optional<OutputFiles> outputs;
    if (!partial) {
        outputs.emplace(parsed);
        // The outputs are prepared before the list is read, so a failing prepare returns before
        // any funds are loaded or searched.
        if (!outputs->prepare(err)) {
            return kExitBadInput;
        }
    }
    BatchSession session(tableDirectories);
    BestSixSources sources = bestSixSources(session.analyzer);
    // The analyzer's working folder, left implicit so that messages name
    // the funds as the list names them.
    sources.fundFolder.clear();
    try {
        // Reading the list and the funds can throw FileError, which the catch below turns into
        // kExitBadInput.
        const BestSixRun run(parsed.operands[0], range, sources, years);
        const BestSixInputs& inputs = run.inputs();
        // The years are checked only when --years was given, against the funds as the list names
        // them.
        if (const auto fault = years ? yearsFault(*years, inputs.fundNames, inputs.unalignedYears, inputs.lackingYears)
                                     : std::nullopt) {
            err << "marivelt-cli: " << asUtf8(*fault) << '\n';
            return kExitBadInput;
        }
        placeListOptions(parsed, run, query.limits, err);
        // The objective's fault is checked only after the list options are placed, so option
        // errors are reported first.
        if (const auto fault = run.fault(query.objective)) {
            err << "marivelt-cli: " << *fault << '\n';
            return kExitBadInput;
        }
        // The lambda captures run and query by reference; searchShowingProgress calls it once,
        // with the progress control.
        const auto outcome = searchShowingProgress<BestSixOutcome>(
            parsed, err, errIsTerminal, [&](const BestSixControl& control) { return run.search(query, control); });
        if (outputs) {
            // The JSON's year range comes from the calendar span of the run's window; spanOf gives
            // none when the funds are paired line by line.
            return writeOutcome(outcome, *outputs, parsed.has("--json"), yearRangeJson(spanOf(inputs.window)), out,
                                err);
        }
        // The part run turns this outcome into a part and writes it.
        const BestSixPart part = run.part(query, outcome);
        writeBestSixPart(outFile, part);
        out << "Part " << query.part << " of " << query.parts << " written to " << asUtf8(outFile) << " ("
            << part.subsets << (part.subsets == 1 ? " subset, " : " subsets, ") << part.rowsSearched << " rows)\n";
        return kExitOk;
    } catch (const FileError& error) {
        return reportFileError(error, err);
    }
}

int mergeCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                 const std::vector<std::filesystem::path>& tableDirectories, bool errIsTerminal) {
    // Only --out and --csv take values, and merge has no repeatable options, so --part, --years
    // and the search options are refused as unknown.
    const Arguments parsed = parseArguments(arguments, {"--json", "--quiet"}, {"--out", "--csv"});
    if (parsed.operands.empty()) {
        throw UsageError("merge needs the part files of a search");
    }
    OutputFiles outputs(parsed);
    if (!outputs.prepare(err)) {
        return kExitBadInput;
    }
    BatchSession session(tableDirectories);
    try {
        const std::vector<std::filesystem::path> files(parsed.operands.begin(), parsed.operands.end());
        auto progress = progressLine(parsed, err, errIsTerminal, "Merged");
        // showProgress dereferences progress without a check, so it is passed only when progress
        // holds a line; otherwise an empty function is passed.
        const auto showProgress = [&](const BestSixProgress& done) { progress->show(done.subsetsDone, done.subsets); };
        // The table and the funds found and read as `best` finds and reads them.
        const MergedBestSix merged =
            mergeBestSixRun(files, bestSixSources(session.analyzer),
                            progress ? showProgress : std::function<void(const BestSixProgress&)>());
        if (progress) {
            progress->finish();
        }
        // A merge whose funds are not all present still writes its output; err just warns that the
        // figures went unchecked.
        if (merged.figuresUnchecked) {
            err << "marivelt-cli: the figures were not checked against the funds: " << asUtf8(*merged.figuresUnchecked)
                << '\n';
        }
        // Without a window there is no span, so the year range passed to the JSON is empty.
        const auto years = merged.window ? spanOf(*merged.window) : std::nullopt;
        return writeOutcome(merged.outcome, outputs, parsed.has("--json"), yearRangeJson(years), out, err);
    } catch (const FileError& error) {
        return reportFileError(error, err);
    }
}

}  // namespace marivelt::cli
