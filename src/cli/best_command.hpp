#pragma once

#include "app/best_six_run.hpp"
#include "cli/arguments.hpp"
#include "cli/progress_line.hpp"
#include "engine/best_six_search.hpp"
#include "files/best_six_report.hpp"
#include "files/file_error.hpp"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace marivelt::cli {

// best LIST.lst [--range 5-75|10-50] [--objective return|deviation|ratio]
//      [--max-deviation D] [--min-return R] [--max-weight W] [--top K]
//      [--years FROM-TO] --out REPORT [--csv FILE] [--json] [--part K/M] [--quiet]
// The best rows of every subset of six of the list's funds, over the years
// all of them share or the years FROM to TO of them, which every fund must
// hold; with --part (not with --years), the K-th of M shares of the
// subsets, written to --out as a part file.
// The table is the working directory's own or the first of
// `tableDirectories` that holds it. When `errIsTerminal`, a ProgressLine
// on `err` shows the subsets searched, unless --quiet.
int bestCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                const std::vector<std::filesystem::path>& tableDirectories = {}, bool errIsTerminal = false);

// merge PART... --out REPORT [--csv FILE] [--json] [--quiet]
// The whole search's result from the files of all its parts, checked
// against the range's table, found as `best` finds it, and against the
// funds in the working directory when all of them are there; when they
// are not, `err` says that the figures were not checked, and the JSON's
// "year_range" is null. Progress as for
// best, in subsets of the parts read.
int mergeCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                 const std::vector<std::filesystem::path>& tableDirectories = {}, bool errIsTerminal = false);

// The search that best's options ask for, and walk's for each of its
// steps: --objective, --max-deviation, --min-return, --max-weight, the class
// bounds, and --top and --part when given. Throws UsageError for values
// best refuses. The funds kept and left out need the list: see
// placeListOptions.
BestSixQuery bestSixQueryOf(const Arguments& parsed);

// Tells `err` of the list's funds named more than once, and puts the funds
// of --include and --exclude into `limits` as list positions. Throws
// UsageError for funds best refuses: not in the list, named twice, both
// kept and left out, more than six kept, fewer than six left, or funds
// that contradict the class bounds.
void placeListOptions(const Arguments& parsed, const BestSixRun& run, BestSixLimits& limits, std::ostream& err);

// A progress line on `err` when it is a terminal and --quiet is not given.
std::optional<ProgressLine> progressLine(const Arguments& parsed, std::ostream& err, bool errIsTerminal,
                                         const std::string& verb);

// Runs a search (`best`'s or a walk's) with its progress on such a line,
// finished once it ends. Without a cancel check it always comes to its end.
template <typename Outcome, typename Search>
Outcome searchShowingProgress(const Arguments& parsed, std::ostream& err, bool errIsTerminal, const Search& search) {
    auto progress = progressLine(parsed, err, errIsTerminal, "Searched");
    BestSixControl control;
    if (progress) {
        control.progress = [&](const BestSixProgress& done) { progress->show(done.subsetsDone, done.subsets); };
    }
    const std::optional<Outcome> outcome = search(control);
    if (progress) {
        progress->finish();
    }
    return *outcome;
}

// Says on `err` what the file error names; the exit status of a command
// that cannot read its input.
int reportFileError(const FileError& error, std::ostream& err);

// What best and merge print with --json: {"funds", "year_range", "years",
// "subsets", "rows", "results": [{"rank", "funds", "weights", "return",
// "deviation"}]}, every figure a JSON number; "year_range" is the JSON
// value `yearRange` (see yearRangeJson).
std::string bestSixJson(const BestSixOutcome& outcome, const std::string& yearRange);

}  // namespace marivelt::cli
