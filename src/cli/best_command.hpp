#pragma once

#include "files/best_six_report.hpp"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace marivelt::cli {

// best LIST.lst [--range 5-75|10-50] [--objective return|deviation|ratio]
//      [--max-deviation D] [--min-return R] [--max-weight W] [--top K]
//      --out REPORT [--csv FILE] [--json] [--part K/M] [--quiet]
// The best rows of every subset of six of the list's funds; with --part,
// the K-th of M shares of the subsets, written to --out as a part file.
// The table is the working directory's own or the first of
// `tableDirectories` that holds it. When `errIsTerminal`, a ProgressLine
// on `err` shows the subsets searched, unless --quiet.
int bestCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                const std::vector<std::filesystem::path>& tableDirectories = {}, bool errIsTerminal = false);

// merge PART... --out REPORT [--csv FILE] [--json] [--quiet]
// The whole search's result from the files of all its parts, checked
// against the range's table, found as `best` finds it, and against the
// funds in the working directory when all of them are there; when they
// are not, `err` says that the figures were not checked. Progress as for
// best, in subsets of the parts read.
int mergeCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                 const std::vector<std::filesystem::path>& tableDirectories = {}, bool errIsTerminal = false);

// What best and merge print with --json: {"funds", "years", "subsets",
// "rows", "results": [{"rank", "funds", "weights", "return", "deviation"}]},
// every figure a JSON number.
std::string bestSixJson(const BestSixOutcome& outcome);

}  // namespace marivelt::cli
