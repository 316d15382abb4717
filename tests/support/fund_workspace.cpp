/*
 * Builds fund data files, fund lists and table copies inside the workspace's temporary folder. The
 * file names that fund returns are the ones the list functions take. fundOfYears produces returns
 * that depend only on the name's length and the year's place, so a test that repeats a call gets
 * the same file.
 */
#include "fund_workspace.hpp"

#include "files/allocation_tables.hpp"
#include "files/fund_list_file.hpp"

#include <cctype>

namespace marivelt::testing {

std::string FundWorkspace::fund(const std::string& name, const std::string& type,
                                const std::vector<std::string>& returns, int newestYear) const {
    std::string symbol;
    // Takes the first five letters, upper-cased, and the appended Xs pad short names: "Ab" gives
    // "ABXXX".
    for (const char c : name + "XXXXX") {
        if (std::isalpha(static_cast<unsigned char>(c)) && symbol.size() < 5) {
            symbol += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    }
    // Two digits below ten ("05"); 100 or more years gives three.
    const std::string count = (returns.size() < 10 ? "0" : "") + std::to_string(returns.size());
    const std::string fileName = name + " " + count + " " + type + " " + symbol + ".mfd";
    std::string bytes;
    for (std::size_t k = 0; k < returns.size(); ++k) {
        bytes += std::to_string(newestYear - static_cast<int>(k)) + " " + returns[k] + "%\r\n";
    }
    folder_.write(fileName, bytes);
    return fileName;
}

std::string FundWorkspace::fundOfYears(const std::string& name, const std::string& type, int years) const {
    std::vector<std::string> returns;
    for (int k = 0; k < years; ++k) {
        // A value from -10.00% to 29.99%; for a name of six characters the first year is
        // 6*157%4000-1000 = -58.
        const int hundredths = (k * 733 + static_cast<int>(name.size()) * 157) % 4000 - 1000;
        const int whole = hundredths / 100;
        const int fraction = std::abs(hundredths % 100);
        // Integer division drops the sign of -58, so it is put back by hand: -58 gives "-0.58",
        // and -158 gives "-1.58" without it.
        returns.push_back((hundredths < 0 && whole == 0 ? "-" : "") + std::to_string(whole) + "." +
                          (fraction < 10 ? "0" : "") + std::to_string(fraction));
    }
    return fund(name, type, returns);
}

std::filesystem::path FundWorkspace::list(const std::string& fileName, const std::vector<std::string>& names) const {
    const auto file = path() / fileName;
    writeFundList(file, names);
    return file;
}

void FundWorkspace::defaultList(const std::vector<std::string>& names) const { list(kDefaultListFileName, names); }

const std::filesystem::path& shippedTablesFolder() {
    static const std::filesystem::path folder = MARIVELT_DATA_DIR;
    return folder;
}

void FundWorkspace::copyShippedTables() const {
    for (const char* table : {kWideAllocationFile, kNarrowAllocationFile, kSubsetFile}) {
        // copy_file with default options throws if the table is already there, so this runs once
        // per workspace.
        std::filesystem::copy_file(shippedTablesFolder() / table, path() / table);
    }
}

}  // namespace marivelt::testing
