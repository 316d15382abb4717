#pragma once

#include "files/input_file.hpp"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marivelt {

// Every reader here reads regular files only, of at most kLargestReadableFile
// (16 MiB), and throws FileError (CannotOpen) naming the file and the reason
// otherwise: missing, a folder, unreadable, a pipe or a device, too large.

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

    const std::filesystem::path& file() const { return input_.file(); }

private:
    // Appends the next bytes of the file to buffer_; false at its end.
    bool readMore();

    InputFile input_;
    std::string buffer_;
    std::size_t lineStart_ = 0;  // where the next line starts in buffer_
    std::size_t searched_ = 0;   // buffer_ holds no line end between lineStart_ and here
    int lineNumber_ = 0;
};

// Every line of the file.
std::vector<std::string> readLines(const std::filesystem::path& file);

// Exactly the first `count` lines; FileError (TooFewLines) when the file has fewer.
std::vector<std::string> readFirstLines(const std::filesystem::path& file, int count);

// Each line followed by CR LF, as every line of our files is written.
std::string joinLines(const std::vector<std::string>& lines);
// The same of `count` lines that `lineAt` gives one at a time.
std::string joinLines(std::size_t count, const std::function<std::string(std::size_t)>& lineAt);

// The whole file as it stands, line ends included.
std::string readWholeFile(const std::filesystem::path& file);

// Creates an empty file when nothing of that name exists; whatever exists
// is left as it is. Throws FileError (CannotWrite) with the reason.
void createIfMissing(const std::filesystem::path& file);

// The longest name of a file that replaceFile can replace: its temporary
// file beside it takes the name and up to 14 bytes more, within the 255
// bytes a name may have.
inline constexpr std::size_t kLongestReplaceableName = 241;

// Replaces the file's content in one step: the text is written to a
// temporary file beside it, flushed to the disk and renamed over it, and
// the folder is flushed, so the file holds either its old or its new
// content, never part of one, even after a crash.
// - A symbolic link stays a link: the file it leads to (through any chain
//   of links) is replaced.
// - The replaced file keeps its permission bits, and its owner and group
//   as far as the user may set them.
// - A file the user may not write, or one marked read-only, is refused,
//   as are a folder and a file that is not a regular file.
// Throws FileError (CannotWrite) naming the file and the reason; no
// temporary file remains, or the message names the one that could not be
// removed.
void replaceFile(const std::filesystem::path& file, std::string_view content);

// Throws the FileError (CannotWrite) that replaceFile would throw now for a
// file it may not replace or a folder it may not write in, and changes
// nothing. A disk that fills up shows only when the file is written.
void checkReplaceable(const std::filesystem::path& file);

// The file that replaceFile writes for a path: the end of its chain of
// symbolic links, absolute, with the links, "." and ".." of its folders
// resolved. Nothing when the chain of links is too long to lead anywhere.
std::optional<std::filesystem::path> writtenPath(const std::filesystem::path& file);

// Whether two paths lead to one file: through symbolic links (also to a
// file not made yet, which replaceFile would make), "..", or second names
// of a file that exists.
bool sameFile(const std::filesystem::path& first, const std::filesystem::path& second);

// Removes a file that a task made before a later step of it failed; one
// that is gone already is no fault. Throws FileError (CannotWrite) with the
// reason.
void removeNewFile(const std::filesystem::path& file);

// The file as it stands before replaceFile replaces it, kept so that it can
// be put back when a later step of the same task fails: the file a path
// leads to (through its links, as replaceFile writes) gets a second name
// beside it, or a copy where the file system has no second names.
class FileBackup {
public:
    // Throws FileError (CannotWrite) when the file cannot be kept.
    explicit FileBackup(const std::filesystem::path& file);
    // Drops the kept file, unless it was put back.
    ~FileBackup();
    FileBackup(const FileBackup&) = delete;
    FileBackup& operator=(const FileBackup&) = delete;

    // Puts the file back in one step as it was, owner, permissions and
    // other names included, or removes it when there was none. Throws
    // FileError (CannotWrite) with the reason.
    void restore();

private:
    std::filesystem::path target_;
    std::filesystem::path kept_;  // empty when there was no file
};

}  // namespace marivelt
