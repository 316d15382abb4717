#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace marivelt {

// The default list: a copy of the fund list the user chose, read at every
// start, in the working directory. Empty means no default.
inline constexpr const char* kDefaultListFileName = "marivelt.ini";

// The fund data file names of a list file, one per line, in file order.
std::vector<std::string> readFundList(const std::filesystem::path& file);

// Writes a list file: each name followed by CR LF. Replaces the file whole.
void writeFundList(const std::filesystem::path& file, const std::vector<std::string>& names);

// Makes the default list a line-by-line copy of `source` (a last line
// without its CR LF gains one). The source is read in full before the
// default is touched, and the default is replaced whole, so a failure
// leaves the previous default as it was.
void copyListOverDefault(const std::filesystem::path& source, const std::filesystem::path& defaultList);

// Leaves the default list present and empty: no default.
void clearDefaultList(const std::filesystem::path& defaultList);

}  // namespace marivelt
