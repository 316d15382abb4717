#include "text_file.hpp"

#include "files/file_error.hpp"
#include "files/file_system_calls.hpp"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace marivelt {
namespace {

constexpr std::size_t kReadChunk = 64 * 1024;
constexpr int kMostLinks = 40;  // the system's own limit on a chain of symbolic links
constexpr int kTemporaryNameAttempts = 10;
constexpr std::string_view kTemporarySuffix = ".tmp-";
constexpr std::uint64_t kTemporaryNumbers = 1000000000ULL;  // numbers of up to nine digits
static_assert(kLongestReplaceableName + kTemporarySuffix.size() + 9 == 255);

[[noreturn]] void cannotWrite(const std::filesystem::path& file, const std::string& detail) {
    throw FileError(FileError::Kind::CannotWrite, file, 0, detail);
}

std::string reasonOf(std::errc error) { return systemReason(std::make_error_code(error)); }

// The file that a path leads to: the path itself, or the end of its chain
// of symbolic links, which may not exist yet.
std::filesystem::path linkTarget(const std::filesystem::path& file) {
    std::filesystem::path target = file;
    for (int links = 0;; ++links) {
        struct stat status {};
        if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return target;
        }
        if (links == kMostLinks) {
            cannotWrite(file, "the file cannot be written: " + reasonOf(std::errc::too_many_symbolic_link_levels));
        }
        std::error_code error;
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) {
            cannotWrite(file, "the file cannot be written: " + systemReason(error));
        }
        target = target.parent_path() / next;  // an absolute link replaces the whole path
    }
}

// The status of the file about to be replaced, or nothing when there is
// none yet. Refuses what may not be replaced.
std::optional<struct stat> replaceableFile(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        cannotWrite(file, "the file cannot be written: " + lastSystemReason());
    }
    if (S_ISDIR(status.st_mode)) {
        cannotWrite(file, "the file cannot be written: " + reasonOf(std::errc::is_a_directory));
    }
    if (!S_ISREG(status.st_mode)) {
        cannotWrite(file, "the file cannot be written: it is a device, pipe or socket, not a regular file");
    }
    // A rename would get past a read-only file; whoever marked it so meant
    // it, even for a user whom the system lets write anything.
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        cannotWrite(file, "the file is read-only");
    }
    // A rename needs only the folder's permission; the file's own decides
    // whether this user may change it.
    if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) {
        cannotWrite(file, "the file cannot be written: " + lastSystemReason());
    }
    return status;
}

std::filesystem::path temporaryNameBeside(const std::filesystem::path& file) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    std::filesystem::path temporary = file;
    temporary += std::string(kTemporarySuffix) + std::to_string(random() % kTemporaryNumbers);
    return temporary;
}

// A new, empty temporary file beside `file`, open for writing.
std::pair<std::filesystem::path, int> createTemporaryBeside(const std::filesystem::path& file) {
    for (int attempt = 1;; ++attempt) {
        std::filesystem::path temporary = temporaryNameBeside(file);
        const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            return {std::move(temporary), descriptor};
        }
        if (errno == EEXIST && attempt < kTemporaryNameAttempts) {
            continue;
        }
        // The file itself was found writable, so these are faults of its folder.
        const std::string reason = errno == ENOENT ? "its folder does not exist"
                                   : errno == EACCES || errno == EPERM
                                       ? "you do not have permission to write in its folder"
                                       : lastSystemReason();
        cannotWrite(file, "the file cannot be written: " + reason);
    }
}

// The system's reason when not every byte could be written; empty otherwise.
std::string writeAll(int descriptor, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = fileSystemCalls().write(descriptor, content.data(), content.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return lastSystemReason();
        }
        if (written == 0) {
            return reasonOf(std::errc::io_error);  // a device that takes nothing would be written to for ever
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

// Gives the new file the owner, group and permission bits of the one it
// replaces. Only the superuser may give a file to another owner, and a
// user may only give it to a group of their own: what may not be kept is
// left as the system made it. The permission bits go last, as a change of
// owner clears the set-user-ID and set-group-ID bits.
std::string keepOwnerAndMode(int descriptor, const struct stat& replaced) {
    if (::fchown(descriptor, replaced.st_uid, replaced.st_gid) != 0) {
        if (errno != EPERM) {
            return lastSystemReason();
        }
        if (::fchown(descriptor, static_cast<uid_t>(-1), replaced.st_gid) != 0 && errno != EPERM) {
            return lastSystemReason();
        }
    }
    if (::fchmod(descriptor, replaced.st_mode & 07777) != 0) {
        return lastSystemReason();
    }
    return {};
}

// Writes the content, keeps the replaced file's owner and permission bits,
// flushes the file to the disk and closes it. The system's reason for a
// failure, empty otherwise.
std::string fillTemporary(int descriptor, std::string_view content, const std::optional<struct stat>& replaced) {
    std::string fault = writeAll(descriptor, content);
    if (fault.empty() && replaced) {
        fault = keepOwnerAndMode(descriptor, *replaced);
    }
    if (fault.empty() && ::fsync(descriptor) != 0) {
        fault = lastSystemReason();
    }
    if (::close(descriptor) != 0 && fault.empty()) {
        fault = lastSystemReason();
    }
    return fault;
}

[[noreturn]] void failWithoutTemporary(const std::filesystem::path& file, const std::filesystem::path& temporary,
                                       std::string detail) {
    if (fileSystemCalls().unlink(temporary.c_str()) != 0) {
        detail += "; the temporary file " + quotedText(temporary.string(), kQuotedPathLength) +
                  " could not be removed: " + lastSystemReason();
    }
    cannotWrite(file, detail);
}

// Flushes the folder to the disk, so that the rename survives a crash. A
// folder that cannot be flushed is not reported: the new content is in
// place, and saying that it was not saved would be untrue.
void syncFolderOf(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

}  // namespace

LineReader::LineReader(const std::filesystem::path& file) : input_(file) {}

bool LineReader::next(std::string& line) {
    std::size_t end = buffer_.find('\n', searched_);
    bool endsInLineFeed = true;
    while (end == std::string::npos) {
        searched_ = buffer_.size();
        if (!readMore()) {
            if (lineStart_ == buffer_.size()) {
                return false;
            }
            end = buffer_.size();  // a last line without its ending
            endsInLineFeed = false;
            break;
        }
        end = buffer_.find('\n', searched_);
    }
    line.assign(buffer_, lineStart_, end - lineStart_);
    lineStart_ = std::min(end + 1, buffer_.size());
    searched_ = lineStart_;
    // Only CR LF ends a line: a CR at the very end of the file is text.
    if (endsInLineFeed && !line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    ++lineNumber_;
    return true;
}

bool LineReader::readMore() {
    buffer_.erase(0, lineStart_);
    searched_ -= lineStart_;
    lineStart_ = 0;
    const std::size_t kept = buffer_.size();
    // A read fills the buffer up to one chunk, so that it keeps its memory
    // rather than asking for more at every read; only a line longer than
    // half a chunk grows it.
    const std::size_t room = kept < kReadChunk / 2 ? kReadChunk - kept : kept;
    buffer_.resize(kept + room);
    const std::size_t count = input_.read(buffer_.data() + kept, room, lineNumber_ + 1);
    buffer_.resize(kept + count);
    return count > 0;
}

std::vector<std::string> readLines(const std::filesystem::path& file) {
    LineReader reader(file);
    std::vector<std::string> lines;
    std::string line;
    while (reader.next(line)) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> readFirstLines(const std::filesystem::path& file, int count) {
    LineReader reader(file);
    std::vector<std::string> lines;
    lines.reserve(count > 0 ? count : 0);
    std::string line;
    while (static_cast<int>(lines.size()) < count) {
        if (!reader.next(line)) {
            throw FileError(FileError::Kind::TooFewLines, file, reader.lineNumber() + 1,
                            "the file ends here, but " + std::to_string(count) + " lines are needed");
        }
        lines.push_back(line);
    }
    return lines;
}

std::string joinLines(const std::vector<std::string>& lines) {
    return joinLines(lines.size(), [&lines](std::size_t k) { return lines[k]; });
}

std::string joinLines(std::size_t count, const std::function<std::string(std::size_t)>& lineAt) {
    // The lines are measured first, so that the text takes its size once
    // rather than twice it on the way, for a list of a million names.
    std::size_t size = 0;
    for (std::size_t k = 0; k < count; ++k) {
        size += lineAt(k).size() + 2;
    }
    std::string text;
    text.reserve(size);
    for (std::size_t k = 0; k < count; ++k) {
        text += lineAt(k);
        text += "\r\n";
    }
    return text;
}

std::string readWholeFile(const std::filesystem::path& file) {
    InputFile input(file);
    std::string content;
    for (;;) {
        const std::size_t kept = content.size();
        content.resize(kept + kReadChunk);
        const std::size_t count = input.read(content.data() + kept, kReadChunk, 0);
        content.resize(kept + count);
        if (count == 0) {
            return content;
        }
    }
}

// Created only when nothing of the name exists (O_EXCL), so that nothing
// existing, not even a pipe, is opened.
void createIfMissing(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
        ::close(descriptor);
    } else if (errno != EEXIST) {
        throw FileError(FileError::Kind::CannotWrite, file, 0, "the file cannot be created: " + lastSystemReason());
    }
}

void replaceFile(const std::filesystem::path& file, std::string_view content) {
    const std::filesystem::path target = linkTarget(file);
    const auto replaced = replaceableFile(target);
    const auto [temporary, descriptor] = createTemporaryBeside(target);
    const std::string fault = fillTemporary(descriptor, content, replaced);
    if (!fault.empty()) {
        failWithoutTemporary(target, temporary, "the file cannot be written: " + fault);
    }
    if (fileSystemCalls().rename(temporary.c_str(), target.c_str()) != 0) {
        failWithoutTemporary(target, temporary, "the file cannot be replaced: " + lastSystemReason());
    }
    syncFolderOf(target);
}

void checkReplaceable(const std::filesystem::path& file) {
    const std::filesystem::path target = linkTarget(file);
    replaceableFile(target);
    // Only making a file there shows that the folder takes one.
    const auto [temporary, descriptor] = createTemporaryBeside(target);
    ::close(descriptor);
    if (fileSystemCalls().unlink(temporary.c_str()) != 0) {
        cannotWrite(target, "the temporary file " + quotedText(temporary.string(), kQuotedPathLength) +
                                " could not be removed: " + lastSystemReason());
    }
}

std::optional<std::filesystem::path> writtenPath(const std::filesystem::path& file) {
    try {
        std::error_code error;
        auto resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(linkTarget(file)), error);
        return error ? std::nullopt : std::optional(std::move(resolved));
    } catch (const FileError&) {
        return std::nullopt;
    }
}

bool sameFile(const std::filesystem::path& first, const std::filesystem::path& second) {
    std::error_code error;
    if (std::filesystem::equivalent(first, second, error)) {
        return true;
    }
    const auto firstPath = writtenPath(first);
    return firstPath && firstPath == writtenPath(second);
}

void removeNewFile(const std::filesystem::path& file) {
    if (fileSystemCalls().unlink(file.c_str()) != 0 && errno != ENOENT) {
        cannotWrite(file, "the new file cannot be removed: " + lastSystemReason());
    }
}

namespace {

// Whether two paths are names of one file.
bool sameInode(const std::filesystem::path& first, const std::filesystem::path& second) {
    struct stat a {};
    struct stat b {};
    return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// Gives `file` the second name `kept` or, on a file system without second
// names, copies it there. 0, or the errno of the failure.
int keepAs(const std::filesystem::path& file, const std::filesystem::path& kept) {
    if (::link(file.c_str(), kept.c_str()) == 0) {
        return 0;
    }
    if (errno == EEXIST) {
        return EEXIST;
    }
    std::error_code error;
    std::filesystem::copy_file(file, kept, error);
    if (error && error != std::errc::file_exists) {
        ::unlink(kept.c_str());  // a copy cut short by a full disk
    }
    return error.value();
}

}  // namespace

FileBackup::FileBackup(const std::filesystem::path& file) : target_(linkTarget(file)) {
    if (!replaceableFile(target_)) {
        return;  // a new file: putting back means removing it
    }
    for (int attempt = 1;; ++attempt) {
        std::filesystem::path kept = temporaryNameBeside(target_);
        const int error = keepAs(target_, kept);
        if (error == 0) {
            kept_ = std::move(kept);
            return;
        }
        if (error != EEXIST || attempt == kTemporaryNameAttempts) {
            cannotWrite(target_, "the file cannot be kept to be put back: " +
                                     systemReason(std::error_code(error, std::generic_category())));
        }
    }
}

FileBackup::~FileBackup() {
    if (!kept_.empty()) {
        fileSystemCalls().unlink(kept_.c_str());
    }
}

void FileBackup::restore() {
    if (kept_.empty()) {
        removeNewFile(target_);
        return;
    }
    // On failure the kept file stays, so that the user can put it back.
    const std::filesystem::path kept = std::exchange(kept_, {});
    // A file that was never replaced still has the kept name as a second
    // name, and renaming one name of a file over another leaves both (see
    // rename(2)): the second name goes instead.
    if (sameInode(kept, target_)) {
        if (fileSystemCalls().unlink(kept.c_str()) != 0) {
            cannotWrite(target_, "the file is as it was, but its second name " +
                                     quotedText(kept.string(), kQuotedPathLength) +
                                     " could not be removed: " + lastSystemReason());
        }
        return;
    }
    if (fileSystemCalls().rename(kept.c_str(), target_.c_str()) != 0) {
        cannotWrite(target_, "the file cannot be put back as it was: " + lastSystemReason() + "; it is kept as " +
                                 quotedText(kept.string(), kQuotedPathLength));
    }
    syncFolderOf(target_);
}

}  // namespace marivelt
