#pragma once

#include "cli/commands.hpp"
#include "engine/number_reading.hpp"
#include "fund_workspace.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace marivelt::testing {

// Makes a folder the working folder until it goes out of scope, whichever
// way the scope is left, so that a test that fails or throws leaves the
// next one where it started.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~WorkingFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::filesystem::path previous_;
};

// Runs marivelt-cli in the workspace, as a user would from a shell there.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

inline CliRun runIn(const FundWorkspace& workspace, const std::vector<std::string>& arguments,
                    const std::vector<std::filesystem::path>& tableDirectories = {}) {
    const WorkingFolder inWorkspace(workspace.path());
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::runCommand(arguments, out, err, tableDirectories);
    return {status, out.str(), err.str()};
}

// The number after "key": in the JSON text, as a double (NaN for null).
inline double numberAfter(const std::string& json, const std::string& key, std::size_t from = 0) {
    const auto at = json.find("\"" + key + "\":", from);
    if (at == std::string::npos) {
        ADD_FAILURE() << key << " missing in " << json;
        return 0;
    }
    const char* start = json.c_str() + at + key.size() + 3;
    return std::string_view(start, 4) == "null" ? std::nan("") : readLeadingNumber(start);
}

}  // namespace marivelt::testing
