#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace marivelt {

// The most bytes a file may hold to be read: 16 MiB, far beyond any fund
// data file, fund list, table, report or CSV file (the largest, the wide
// allocation table, holds about 0.4 MB; a daily price history of a century
// about 1 MB). A larger file is refused rather than read until memory runs
// out.
inline constexpr std::uint64_t kLargestReadableFile = 16 * 1024 * 1024;

// A regular file open for reading. Opening never waits: a pipe named as a
// fund file is refused, as are a folder, a device, a socket and a file
// larger than kLargestReadableFile.
class InputFile {
public:
    // Throws FileError (CannotOpen) naming the file and the reason.
    explicit InputFile(const std::filesystem::path& file);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Up to `size` bytes into `buffer`; 0 at the end of the file. Throws
    // FileError (CannotOpen) at `line` when reading fails, or when the file
    // grows past kLargestReadableFile while it is read.
    std::size_t read(char* buffer, std::size_t size, int line);

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    int descriptor_ = -1;
    std::uint64_t bytesRead_ = 0;
};

}  // namespace marivelt
