#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace marivelt {

// A file that could not be read or written as its format requires. The
// message names the file and, where one is at fault, the line (from 1):
// "<file>", line <n>: <detail>.
class FileError : public std::runtime_error {
public:
    enum class Kind {
        CannotOpen,    // missing, a folder, unreadable, not a regular file or too large
        CannotWrite,   // could not be created, written or replaced
        TooFewLines,   // ends before the lines that were asked for
        LineTooShort,  // a field starts past the end of its line
        NotANumber,    // a field that must be a number is not one
        BadValue,      // a number outside what the field allows
        BadName,       // a line of a fund list that names no fund data file of the working folder
    };

    FileError(Kind kind, std::filesystem::path file, int line, const std::string& detail);

    Kind kind() const { return kind_; }
    const std::filesystem::path& file() const { return file_; }
    int line() const { return line_; }  // 0 when no single line is at fault

private:
    Kind kind_;
    std::filesystem::path file_;
    int line_;
};

// The most characters of a file's content that a message quotes.
inline constexpr std::size_t kQuotedTextLength = 40;
// The most characters of a file's path that a message quotes; real paths are shorter.
inline constexpr std::size_t kQuotedPathLength = 256;

// `text` in double quotes for a message: cut after `limit` characters with
// an ellipsis ("…") when longer, and every control character shown as '?',
// so that no message carries an unbounded or unprintable piece of a file.
std::string quotedText(std::string_view text, std::size_t limit = kQuotedTextLength);

// The system's reason for a failed call, in the words of our messages:
// "the disk is full", "there is no such file or folder", "you do not have
// permission", "the file system is read-only", "it is a folder", ...; the
// system's own text for the rarer ones.
std::string systemReason(std::error_code reason);

// systemReason of the calling thread's errno.
std::string lastSystemReason();

}  // namespace marivelt
