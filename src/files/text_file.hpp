#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace marivelt {

// Reads a text file one line at a time. A line ends at CR LF or at a bare
// LF; a last line without an ending still counts, and a final line ending
// does not start an empty line after it.
class LineReader {
public:
    // Throws FileError (CannotOpen) when the file cannot be opened.
    explicit LineReader(const std::filesystem::path& file);

    // The next line without its ending; false at the end of the file.
    bool next(std::string& line);

    // The number of the line last returned by next(), from 1.
    int lineNumber() const { return lineNumber_; }

    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::ifstream stream_;
    int lineNumber_ = 0;
};

// Every line of the file.
std::vector<std::string> readLines(const std::filesystem::path& file);

// Exactly the first `count` lines; FileError (TooFewLines) when the file has fewer.
std::vector<std::string> readFirstLines(const std::filesystem::path& file, int count);

// Each line followed by CR LF, as every line of our files is written.
std::string joinLines(const std::vector<std::string>& lines);

// The whole file as it stands, line ends included.
std::string readWholeFile(const std::filesystem::path& file);

// Creates an empty file when it is missing; an existing file is left as it is.
void createIfMissing(const std::filesystem::path& file);

// Replaces the file's content: the text is written beside it and renamed
// over it, so the file holds either its old or its new content, never part
// of one. Throws FileError (CannotWrite).
void replaceFile(const std::filesystem::path& file, std::string_view content);

}  // namespace marivelt
