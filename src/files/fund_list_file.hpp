#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace marivelt {

// The default list: a copy of the fund list the user chose, read at every
// start, in the working directory. Empty means no default.
inline constexpr const char* kDefaultListFileName = "marivelt.ini";

// The most bytes a file's name may have on the systems the program runs on:
// a list's name that is longer names no file that can be opened.
inline constexpr std::size_t kLongestFileName = 255;

// Whether a list's line names a file outside the working folder: it holds
// "/" or "\\", or is "." or "..".
bool hasFolderPart(std::string_view name);

// The fund data file names of a list file, one per line, in file order.
// The names are of files in the working folder: a line with a folder part
// ("/", "\\", "." or "..") or a blank line among the names is refused with
// FileError (BadName) naming the list and the line. A name of no existing
// file is read as any other. A list of nothing but blank lines names no
// funds, as an empty one.
std::vector<std::string> readFundList(const std::filesystem::path& file);

// Writes a list file: each name followed by CR LF. Replaces the file whole.
void writeFundList(const std::filesystem::path& file, const std::vector<std::string>& names);
// The same of `count` names that `nameAt` gives one at a time.
void writeFundList(const std::filesystem::path& file, std::size_t count,
                   const std::function<std::string(std::size_t)>& nameAt);

// Makes the default list a copy of the names of `source` as readFundList
// reads them, each line ending in CR LF. The source is read in full before
// the default is touched, and the default is replaced whole, so a failure
// leaves the previous default as it was.
void copyListOverDefault(const std::filesystem::path& source, const std::filesystem::path& defaultList);

// Leaves the default list present and empty: no default.
void clearDefaultList(const std::filesystem::path& defaultList);

}  // namespace marivelt
