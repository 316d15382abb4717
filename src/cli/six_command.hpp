#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace marivelt::cli {

// six F1.mfd ... F6.mfd --range 10-50|5-75 --rows all|frontier --out REPORT
//     [--years FROM-TO] [--csv FILE] [--json]
// The window's search of the allocations of six funds, over the years FROM
// to TO when given (every fund must hold them): its report written
// to --out, and the state the window shows after it printed as a summary
// or as JSON with the selectors' "positions". Throws UsageError.
int sixCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
               const std::vector<std::filesystem::path>& tableDirectories);

}  // namespace marivelt::cli
