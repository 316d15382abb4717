/*
 * Runs the walk-forward test over a fund list. Each step has a test year, a span of training
 * years, an optional pick of funds with weights, and the pick's realized return beside the
 * equal-weight return. Options become WalkChoices and a BestSixQuery. With --out an OutputFiles is
 * prepared before any search, so the report and the CSV are written all or none; without it only
 * an optional CSV is written. The search runs under searchShowingProgress, and its WalkOutcome is
 * written to the files and then printed as JSON or as a summary.
 */
#include "walk_command.hpp"

#include "app/best_six_run.hpp"
#include "app/walk_forward_run.hpp"
#include "cli/arguments.hpp"
#include "cli/batch_session.hpp"
#include "cli/best_command.hpp"
#include "cli/commands.hpp"
#include "cli/json_writer.hpp"
#include "cli/options.hpp"
#include "cli/output_files.hpp"
#include "cli/years_option.hpp"
#include "engine/best_six_objectives.hpp"
#include "engine/text_encoding.hpp"
#include "files/best_six_inputs.hpp"
#include "files/file_error.hpp"
#include "files/text_file.hpp"

#include <array>
#include <optional>

namespace marivelt::cli {
namespace {

WalkChoices choicesOf(const Arguments& parsed) {
    WalkChoices choices;
    // requiredOption handles a missing --train; wholeNumber gives nothing for a value outside
    // kFewestTrainingYears to kLastYear, which becomes the UsageError below.
    const auto trainingYears = wholeNumber(requiredOption(parsed, "--train"), kFewestTrainingYears, kLastYear);
    if (!trainingYears) {
        throw UsageError("--train needs the training years, a whole number from " +
                         std::to_string(kFewestTrainingYears) + " to " + std::to_string(kLastYear));
    }
    choices.trainingYears = *trainingYears;
    choices.expanding = parsed.has("--expanding");
    // Without --years, fromYear and toYear keep the defaults WalkChoices gives them.
    if (const auto years = yearsOption(parsed)) {
        choices.fromYear = years->oldest;
        choices.toYear = years->newest;
    }
    return choices;
}

std::string pairJson(int first, int second) { return "[" + std::to_string(first) + "," + std::to_string(second) + "]"; }

// Missing figures give null for both members, not an absent object.
std::string figuresJson(const std::optional<RowFigures>& figures) {
    return JsonObject()
        .add("average_return", figures ? jsonNumber(figures->averageReturn) : "null")
        .add("deviation", figures ? jsonNumber(figures->deviation) : "null")
        .text();
}

std::string weightsJson(const std::array<float, 6>& weights) {
    std::string json = "[";
    for (const float w : weights) {
        // Each weight is turned into a percentage by weightPercent.
        json += (json.size() > 1 ? "," : "") + jsonNumber(weightPercent(w));
    }
    return json + "]";
}

std::string stepJson(const WalkOutcome& outcome, const WalkStep& step) {
    const auto& pick = step.pick;
    // A step without a pick has null funds, weights and in-sample and realized figures, while its
    // equal-weight return is always written.
    std::string funds = "null";
    if (pick) {
        const auto names = pickFundNames(outcome, *pick);
        funds = jsonStringArray({names.begin(), names.end()});
    }
    return JsonObject()
        .add("year", std::to_string(step.window.testYear))
        .add("train_years", pairJson(step.window.firstTrainingYear, step.window.lastTrainingYear))
        .add("funds", funds)
        .add("weights", pick ? weightsJson(pick->weights) : "null")
        .add("in_sample_return", pick ? jsonNumber(pick->row.averageReturn) : "null")
        .add("in_sample_deviation", pick ? jsonNumber(pick->row.deviation) : "null")
        .add("realized_return", pick ? jsonNumber(pick->realizedReturn) : "null")
        .add("equal_weight_return", jsonNumber(step.equalWeightReturn))
        .text();
}

// What walk prints without --json: the files written, the years walked
// and the summary in words.
void printWalkSummary(const WalkOutcome& outcome, const std::optional<OutputFiles>& outputs,
                      const std::optional<std::string>& csvOnly, std::ostream& out) {
    // With --out, writtenLines lists both files; with only --csv, one line and a blank line are
    // printed.
    if (outputs) {
        out << outputs->writtenLines();
    } else if (csvOnly) {
        out << "CSV written to " << asUtf8(*csvOnly) << "\n\n";
    }
    const std::size_t steps = outcome.steps.size();
    out << "Walk forward over " << outcome.fundNames.size() << " funds, " << outcome.oldestYear << "-"
        << outcome.newestYear << ": " << steps << (steps == 1 ? " test year" : " test years") << ".\n";
    for (const auto& line : walkSummaryLines(outcome)) {
        out << "  " << asUtf8(line) << '\n';
    }
}

// The report and the CSV when asked, and the JSON or a summary on `out`.
int writeWalkOutcome(const WalkOutcome& outcome, std::optional<OutputFiles>& outputs,
                     const std::optional<std::string>& csvOnly, bool json, std::ostream& out, std::ostream& err) {
    const std::string csv = walkCsv(outcome);
    if (outputs) {
        // The report is written first and the CSV only when that succeeds; a failed CSV puts the
        // report back.
        if (!outputs->writeReport(joinLines(walkReportLines(outcome)), err) || !outputs->writeCsv(csv, err)) {
            return kExitBadInput;
        }
    } else if (!writeCsvFile(csvOnly, csv, err)) {
        return kExitBadInput;
    }
    if (json) {
        out << walkJson(outcome) << '\n';
    } else {
        printWalkSummary(outcome, outputs, csvOnly, out);
    }
    return kExitOk;
}

}  // namespace

std::string walkJson(const WalkOutcome& outcome) {
    std::string steps = "[";
    for (const auto& step : outcome.steps) {
        // Steps are joined with a comma before every element but the first.
        steps += (steps.size() > 1 ? "," : "") + stepJson(outcome, step);
    }
    const WalkSummary& summary = outcome.summary;
    return JsonObject()
        .add("funds", std::to_string(outcome.fundNames.size()))
        .add("year_range", yearRangeJson(YearSpan{outcome.oldestYear, outcome.newestYear}))
        .addString("objective", bestSixObjective(outcome.objective).batchWord)
        .add("train", std::to_string(outcome.trainingYears))
        .add("expanding", outcome.expanding ? "true" : "false")
        .add("steps", steps + "]")
        .add("realized", figuresJson(summary.realized))
        .add("equal_weight", figuresJson(summary.equalWeight))
        .add("in_sample_return", summary.inSampleReturn ? jsonNumber(*summary.inSampleReturn) : "null")
        .add("no_pick", std::to_string(summary.noPick))
        .text();
}

int walkCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                const std::vector<std::filesystem::path>& tableDirectories, bool errIsTerminal) {
    const Arguments parsed = parseArguments(arguments, {"--expanding", "--json", "--quiet"},
                                            {"--train", "--years", "--range", "--objective", "--max-deviation",
                                             "--min-return", "--max-weight", "--out", "--csv"},
                                            {"--min-class", "--max-class", "--include", "--exclude"});
    if (parsed.operands.size() != 1) {
        throw UsageError("walk needs exactly one fund list file");
    }
    const WalkChoices choices = choicesOf(parsed);
    // The range defaults to 5-75; rangeNamed is dereferenced because choiceOption accepts only the
    // two names listed.
    const auto range = *rangeNamed(choiceOption(parsed, "--range", {"5-75", "10-50"}, "5-75"));
    BestSixQuery query = bestSixQueryOf(parsed);
    std::optional<OutputFiles> outputs;
    std::optional<std::string> csvOnly;
    // --out decides the mode; without it, --csv alone is read by csvTarget.
    if (parsed.option("--out")) {
        outputs.emplace(parsed);
        // prepare runs before the list is loaded, so a file that cannot be replaced stops the
        // command before any search.
        if (!outputs->prepare(err)) {
            return kExitBadInput;
        }
    } else {
        csvOnly = csvTarget(parsed);
    }
    BatchSession session(tableDirectories);
    BestSixSources sources = bestSixSources(session.analyzer);
    // As best: the working folder left implicit, so that messages name the
    // funds as the list names them.
    sources.fundFolder.clear();
    try {
        const BestSixRun run(parsed.operands[0], range, sources);
        // placeListOptions works on the loaded run and adjusts query.limits, so it must follow the
        // BestSixRun and come before the walk.
        placeListOptions(parsed, run, query.limits, err);
        const WalkForwardRun walk(run, choices);
        // A fault found when the walk is set up stops the command before any search.
        if (const auto fault = walk.fault()) {
            err << "marivelt-cli: " << asUtf8(*fault) << '\n';
            return kExitBadInput;
        }
        // errIsTerminal goes to searchShowingProgress, and the lambda passes the control it gets
        // on to walk.walk.
        const auto outcome = searchShowingProgress<WalkOutcome>(
            parsed, err, errIsTerminal, [&](const BestSixControl& control) { return walk.walk(query, control); });
        return writeWalkOutcome(outcome, outputs, csvOnly, parsed.has("--json"), out, err);
    } catch (const FileError& error) {
        // A FileError from the list or its funds becomes the exit code that reportFileError
        // returns.
        return reportFileError(error, err);
    }
}

}  // namespace marivelt::cli
