#include "input_file.hpp"

#include "files/file_error.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace marivelt {
namespace {

constexpr const char* kTooLarge =
    "it is larger than 16 MB (16,777,216 bytes), far more than any fund data file, fund list, table, report or CSV "
    "file holds";

// What a file that is not a regular file is, for the message refusing it.
const char* kindOfSpecialFile(mode_t mode) {
    if (S_ISFIFO(mode)) {
        return "it is a pipe, not a regular file";
    }
    if (S_ISSOCK(mode)) {
        return "it is a socket, not a regular file";
    }
    return "it is a device, not a regular file";
}

}  // namespace

// Opened without waiting (O_NONBLOCK), as opening a pipe for reading would
// otherwise wait for a writer; what was opened is checked before any byte
// is read, so nothing can be swapped in between.
InputFile::InputFile(const std::filesystem::path& file) : file_(file) {
    descriptor_ = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor_ < 0) {
        throw FileError(FileError::Kind::CannotOpen, file_, 0, "the file cannot be opened: " + lastSystemReason());
    }
    struct stat status {};
    std::string fault;
    if (::fstat(descriptor_, &status) != 0) {
        fault = lastSystemReason();
    } else if (S_ISDIR(status.st_mode)) {
        fault = systemReason(std::make_error_code(std::errc::is_a_directory));
    } else if (!S_ISREG(status.st_mode)) {
        fault = kindOfSpecialFile(status.st_mode);
    } else if (static_cast<std::uint64_t>(status.st_size) > kLargestReadableFile) {
        fault = kTooLarge;
    } else if (::fcntl(descriptor_, F_SETFL, ::fcntl(descriptor_, F_GETFL) & ~O_NONBLOCK) != 0) {
        fault = lastSystemReason();
    }
    if (!fault.empty()) {
        ::close(descriptor_);
        throw FileError(FileError::Kind::CannotOpen, file_, 0, "the file cannot be opened: " + fault);
    }
}

InputFile::~InputFile() { ::close(descriptor_); }

std::size_t InputFile::read(char* buffer, std::size_t size, int line) {
    ssize_t count = 0;
    do {
        count = ::read(descriptor_, buffer, size);
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        throw FileError(FileError::Kind::CannotOpen, file_, line, "the file cannot be read: " + lastSystemReason());
    }
    bytesRead_ += static_cast<std::uint64_t>(count);
    if (bytesRead_ > kLargestReadableFile) {
        throw FileError(FileError::Kind::CannotOpen, file_, line, std::string("the file cannot be read: ") + kTooLarge);
    }
    return static_cast<std::size_t>(count);
}

}  // namespace marivelt
