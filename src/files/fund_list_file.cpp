#include "fund_list_file.hpp"

#include "text_file.hpp"

namespace marivelt {

std::vector<std::string> readFundList(const std::filesystem::path& file) { return readLines(file); }

void writeFundList(const std::filesystem::path& file, const std::vector<std::string>& names) {
    replaceFile(file, joinLines(names));
}

void copyListOverDefault(const std::filesystem::path& source, const std::filesystem::path& defaultList) {
    writeFundList(defaultList, readFundList(source));
}

void clearDefaultList(const std::filesystem::path& defaultList) { replaceFile(defaultList, {}); }

}  // namespace marivelt
