#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace marivelt {

// A file that could not be read or written as its format requires. The
// message names the file and, where one is at fault, the line (from 1).
class FileError : public std::runtime_error {
public:
    enum class Kind {
        CannotOpen,    // missing or unreadable
        CannotWrite,   // could not be created, written or replaced
        TooFewLines,   // ends before the lines that were asked for
        LineTooShort,  // a field starts past the end of its line
        NotANumber,    // a field that must be a number is not one
        BadValue,      // a number outside what the field allows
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

}  // namespace marivelt
