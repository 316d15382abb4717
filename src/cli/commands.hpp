#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace marivelt::cli {

// Exit statuses: 0 done, 2 bad arguments or input the command cannot use.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 2;

// Runs the command named by the first argument, in the working directory.
int runCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace marivelt::cli
