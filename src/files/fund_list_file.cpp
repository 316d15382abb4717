/*
 * Reads and writes fund list files, which are plain lines that each name a fund data file of the
 * working folder. readFundList gets the lines from readLines. It treats a file of only blank lines
 * as an empty list, and otherwise refuses any blank line or any name with a folder part. The
 * writers pass joined lines to replaceFile, and the default-list helpers are built from these
 * readers and writers.
 */
#include "fund_list_file.hpp"

#include "files/file_error.hpp"
#include "files/text_file.hpp"

#include <algorithm>

namespace marivelt {
namespace {

bool isBlank(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

}  // namespace

bool hasFolderPart(std::string_view name) {
    return name.find_first_of("/\\") != std::string_view::npos || name == "." || name == "..";
}

std::vector<std::string> readFundList(const std::filesystem::path& file) {
    std::vector<std::string> names = readLines(file);
    // This check runs before the per-line loop, so only a list that mixes names with blank lines
    // is refused. A file with no lines at all also returns empty here, because all_of holds over
    // no elements.
    if (std::all_of(names.begin(), names.end(), isBlank)) {
        return {};
    }
    for (std::size_t k = 0; k < names.size(); ++k) {
        const int line = static_cast<int>(k) + 1;
        if (isBlank(names[k])) {
            throw FileError(FileError::Kind::BadName, file, line,
                            "the line is blank, but each line must name a fund data file");
        }
        if (hasFolderPart(names[k])) {
            throw FileError(FileError::Kind::BadName, file, line,
                            "the name " + quotedText(names[k], kQuotedPathLength) +
                                " has a folder part, but a list names fund data files of the working folder only");
        }
    }
    return names;
}

void writeFundList(const std::filesystem::path& file, const std::vector<std::string>& names) {
    replaceFile(file, joinLines(names));
}

void writeFundList(const std::filesystem::path& file, std::size_t count,
                   const std::function<std::string(std::size_t)>& nameAt) {
    replaceFile(file, joinLines(count, nameAt));
}

void copyListOverDefault(const std::filesystem::path& source, const std::filesystem::path& defaultList) {
    writeFundList(defaultList, readFundList(source));
}

void clearDefaultList(const std::filesystem::path& defaultList) { replaceFile(defaultList, {}); }

}  // namespace marivelt
