#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace marivelt::cli {

// ten LIST.lst --out REPORT [--csv FILE]
// The window's search for the best six of a list of ten funds: its report
// written to --out, and the best six funds with their average return and
// deviation printed. Throws UsageError.
int tenCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
               const std::vector<std::filesystem::path>& tableDirectories);

}  // namespace marivelt::cli
