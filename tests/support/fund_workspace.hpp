#pragma once

#include "temporary_folder.hpp"

#include <string>
#include <vector>

namespace marivelt::testing {

// The folder of the allocation and subset tables the program ships.
const std::filesystem::path& shippedTablesFolder();

// A working directory with fund data files and lists, as a user keeps them.
class FundWorkspace {
public:
    const std::filesystem::path& path() const { return folder_.path(); }

    // Writes a fund data file whose lines run from `newestYear` down, one
    // return each ("12.30" is written "2004 12.30%"); returns its name,
    // "<name> <count> <type> <SYMBL>.mfd".
    std::string fund(const std::string& name, const std::string& type, const std::vector<std::string>& returns,
                     int newestYear = 2004) const;

    // A fund of `years` lines with made-up returns.
    std::string fundOfYears(const std::string& name, const std::string& type, int years) const;

    // Writes a list file of these names.
    std::filesystem::path list(const std::string& fileName, const std::vector<std::string>& names) const;

    // Writes the default list.
    void defaultList(const std::vector<std::string>& names) const;

    // Copies the shipped allocation and subset tables in, as a user's
    // working folder may hold them.
    void copyShippedTables() const;

    std::filesystem::path write(const std::string& fileName, const std::string& bytes) const {
        return folder_.write(fileName, bytes);
    }

private:
    TemporaryFolder folder_;
};

}  // namespace marivelt::testing
