#include "best_command.hpp"

#include "cli/arguments.hpp"
#include "files/allocation_tables.hpp"
#include "files/best_six_inputs.hpp"
#include "files/best_six_parts.hpp"
#include "files/best_six_report.hpp"
#include "cli/commands.hpp"
#include "files/file_error.hpp"
#include "cli/json_writer.hpp"
#include "cli/output_files.hpp"
#include "cli/progress_line.hpp"
#include "engine/number_text.hpp"
#include "engine/text_encoding.hpp"
#include "files/text_file.hpp"

#include <charconv>
#include <cmath>
#include <filesystem>

namespace marivelt::cli {
namespace {

std::optional<double> limitOption(const Arguments& parsed, const std::string& name) {
    const auto text = parsed.option(name);
    if (!text) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc{} || end != text->data() + text->size() || !std::isfinite(value)) {
        throw UsageError(name + " needs a number, such as 12.5");
    }
    return value;
}

int wholeNumber(const std::string& text, int least, int most, const std::string& complaint) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < least || value > most) {
        throw UsageError(complaint);
    }
    return value;
}

// "--part K/M" as the query's part and parts.
void readPartOption(const std::string& text, BestSixQuery& query) {
    const std::string complaint = "--part needs K/M with 1 <= K <= M <= " + std::to_string(kMostBestSixParts);
    const auto slash = text.find('/');
    if (slash == std::string::npos) {
        throw UsageError(complaint);
    }
    query.parts = wholeNumber(text.substr(slash + 1), 1, kMostBestSixParts, complaint);
    query.part = wholeNumber(text.substr(0, slash), 1, query.parts, complaint);
}

BestSixQuery queryOf(const Arguments& parsed) {
    BestSixQuery query;
    if (const auto objective = parsed.option("--objective")) {
        const auto named = objectiveNamed(*objective);
        if (!named) {
            throw UsageError("--objective must be return, deviation or ratio");
        }
        query.objective = *named;
    }
    query.limits = {limitOption(parsed, "--max-deviation"), limitOption(parsed, "--min-return"),
                    limitOption(parsed, "--max-weight")};
    if (const auto top = parsed.option("--top")) {
        query.top = wholeNumber(*top, 1, kMostBestSixTop,
                                "--top needs a whole number from 1 to " + std::to_string(kMostBestSixTop));
    }
    if (const auto part = parsed.option("--part")) {
        readPartOption(*part, query);
    }
    return query;
}

std::string requiredOut(const Arguments& parsed) {
    const auto value = parsed.option("--out");
    if (!value || value->empty()) {
        throw UsageError("--out is required");
    }
    return *value;
}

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
    for (int k = 0; k < 6; ++k) {
        const std::string percent = exactText(weightPercent(best.weights[k])) + "%";
        out << "  " << std::string(percent.size() < 5 ? 5 - percent.size() : 0, ' ') << percent << "  "
            << asUtf8(names[k]) << '\n';
    }
    out << "  Average return:" << listItemText(best.row.averageReturn) << '\n'
        << "  Deviation:     " << listItemText(best.row.deviation) << '\n';
}

// The report, the CSV when asked, and the JSON or a summary on `out`.
int writeOutcome(const BestSixOutcome& outcome, OutputFiles& outputs, bool json, std::ostream& out, std::ostream& err) {
    if (!outputs.writeReport(joinLines(bestSixReportLines(outcome)), err) ||
        !outputs.writeCsv(bestSixCsv(outcome), err)) {
        return kExitBadInput;
    }
    if (outcome.entries.empty()) {
        err << "marivelt-cli: " << emptyResultNote(outcome) << '\n';
    }
    if (json) {
        out << bestSixJson(outcome) << '\n';
        return kExitOk;
    }
    out << "Report written to " << asUtf8(outputs.report()) << '\n';
    if (outputs.csv()) {
        out << "CSV written to " << asUtf8(*outputs.csv()) << '\n';
    }
    out << '\n';
    printSummary(outcome, out);
    return kExitOk;
}

// A progress line on `err` when it is a terminal and --quiet is not given.
std::optional<ProgressLine> progressLine(const Arguments& parsed, std::ostream& err, bool errIsTerminal,
                                         const std::string& verb) {
    if (!errIsTerminal || parsed.has("--quiet")) {
        return std::nullopt;
    }
    return std::optional<ProgressLine>(std::in_place, err, verb);
}

int reportFileError(const FileError& error, std::ostream& err) {
    err << "marivelt-cli: " << asUtf8(error.what()) << '\n';
    return kExitBadInput;
}

}  // namespace

std::string bestSixJson(const BestSixOutcome& outcome) {
    std::string results = "[";
    for (std::size_t rank = 1; rank <= outcome.entries.size(); ++rank) {
        const auto& entry = outcome.entries[rank - 1];
        const auto names = entryFundNames(outcome, entry);
        std::string weights = "[";
        for (const float w : entry.weights) {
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
                                             "--max-weight", "--top", "--out", "--csv", "--part"});
    if (parsed.operands.size() != 1) {
        throw UsageError("best needs exactly one fund list file");
    }
    const auto range = rangeNamed(parsed.option("--range").value_or("5-75"));
    if (!range) {
        throw UsageError("--range must be 5-75 or 10-50");
    }
    const BestSixQuery query = queryOf(parsed);
    const std::string outFile = requiredOut(parsed);
    const bool partial = parsed.option("--part").has_value();
    if (partial && (parsed.option("--csv") || parsed.has("--json"))) {
        throw UsageError("--csv and --json go with a whole search or with merge, not with --part");
    }
    std::optional<OutputFiles> outputs;
    if (!partial) {
        outputs.emplace(parsed);
        if (!outputs->prepare(err)) {
            return kExitBadInput;
        }
    }
    try {
        // Funds in the working directory, named as the list names them.
        const auto table =
            findTable(allocationTableFile(*range).name, std::filesystem::current_path(), tableDirectories);
        const auto inputs = readBestSixInputs(parsed.operands[0], {}, table, *range);
        if (const auto fault = bestSixWindowFault(query.objective, inputs.years)) {
            err << "marivelt-cli: " << *fault << '\n';
            return kExitBadInput;
        }
        auto progress = progressLine(parsed, err, errIsTerminal, "Searched");
        BestSixControl control;
        if (progress) {
            control.progress = [&](const BestSixProgress& done) { progress->show(done.subsetsDone, done.subsets); };
        }
        const auto result = searchBestSix(inputs.returns, inputs.years, inputs.allocations, query, control);
        if (progress) {
            progress->finish();
        }
        if (outputs) {
            return writeOutcome(bestSixOutcome(*result, query, inputs.fundNames, inputs.years, inputs.allocations),
                                *outputs, parsed.has("--json"), out, err);
        }
        BestSixPart part{inputs.fundNames, inputs.years,         *range, query, bestSixDataFingerprint(inputs),
                         result->subsets,  result->rowsSearched, {}};
        part.entries = bestSixOutcome(*result, query, inputs.fundNames, inputs.years, inputs.allocations).entries;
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
    const Arguments parsed = parseArguments(arguments, {"--json", "--quiet"}, {"--out", "--csv"});
    if (parsed.operands.empty()) {
        throw UsageError("merge needs the part files of a search");
    }
    OutputFiles outputs(parsed);
    if (!outputs.prepare(err)) {
        return kExitBadInput;
    }
    try {
        const std::vector<std::filesystem::path> files(parsed.operands.begin(), parsed.operands.end());
        // The table the parts' search read, found as that search finds it.
        const auto tableOf = [&](AllocationRange range) {
            return findTable(allocationTableFile(range).name, std::filesystem::current_path(), tableDirectories);
        };
        auto progress = progressLine(parsed, err, errIsTerminal, "Merged");
        const auto showProgress = [&](const BestSixProgress& done) { progress->show(done.subsetsDone, done.subsets); };
        // The funds, where the list is, as `best` reads them.
        const MergedBestSix merged =
            mergeBestSixParts(files, tableOf, std::filesystem::current_path(),
                              progress ? showProgress : std::function<void(const BestSixProgress&)>());
        if (progress) {
            progress->finish();
        }
        if (merged.figuresUnchecked) {
            err << "marivelt-cli: the figures were not checked against the funds: " << asUtf8(*merged.figuresUnchecked)
                << '\n';
        }
        return writeOutcome(merged.outcome, outputs, parsed.has("--json"), out, err);
    } catch (const FileError& error) {
        return reportFileError(error, err);
    }
}

}  // namespace marivelt::cli
