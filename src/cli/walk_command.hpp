#pragma once

#include "files/walk_report.hpp"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace marivelt::cli {

// walk LIST.lst --train K [--expanding] [--years FROM-TO]
//      [--range 5-75|10-50] [--objective return|deviation|ratio] [--max-deviation D] [--min-return R]
//      [--max-weight W] [--min-class CLASS=P]... [--max-class CLASS=P]... [--include FILE]... [--exclude FILE]...
//      [--out REPORT] [--csv FILE] [--json] [--quiet]
// Judges the best-six search on years it has not seen: for each test year,
// rank 1 of best, with these options, over the K years before it (or,
// with --expanding, every year before it), and what that pick returned in
// the test year, against an equal share of every fund. The report and the
// CSV are written both or neither. Tables and progress as for best.
int walkCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                const std::vector<std::filesystem::path>& tableDirectories = {}, bool errIsTerminal = false);

// What walk prints with --json: {"funds", "year_range", "objective",
// "train", "expanding", "steps": [{"year", "train_years", "funds",
// "weights", "in_sample_return", "in_sample_deviation", "realized_return",
// "equal_weight_return"}], "realized": {"average_return", "deviation"},
// "equal_weight": {...}, "in_sample_return", "no_pick"}, steps oldest
// first, figures as JSON numbers, null where there is none.
std::string walkJson(const WalkOutcome& outcome);

}  // namespace marivelt::cli
