#pragma once

#include "commands.hpp"
#include "fund_workspace.hpp"

#include <sstream>
#include <string>
#include <vector>

namespace marivelt::testing {

// Runs marivelt-cli in the workspace, as a user would from a shell there.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

inline CliRun runIn(const FundWorkspace& workspace, const std::vector<std::string>& arguments,
                    const std::vector<std::filesystem::path>& tableDirectories = {}) {
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(workspace.path());
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::runCommand(arguments, out, err, tableDirectories);
    std::filesystem::current_path(previous);
    return {status, out.str(), err.str()};
}

}  // namespace marivelt::testing
