#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace marivelt::cli {

// Exit statuses: 0 done, 2 bad arguments or input the command cannot use.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 2;

// Runs the command named by the first argument, in the working directory.
// The searches take their tables from there or, when it has none, from the
// first of `tableDirectories` that holds them. When `errIsTerminal`, the
// long commands show their progress on `err`.
int runCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
               const std::vector<std::filesystem::path>& tableDirectories = {}, bool errIsTerminal = false);

}  // namespace marivelt::cli
