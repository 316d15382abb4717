#pragma once

#include <cstddef>
#include <sys/types.h>

namespace marivelt {

// The system calls through which replaceFile changes the disk. A test puts
// a stand-in in their place to show what a device that fails part-way, a
// rename that fails or a temporary file that cannot be removed leave behind.
class FileSystemCalls {
public:
    virtual ~FileSystemCalls() = default;

    // As write(2): the count of bytes written, or -1 with errno set.
    virtual ssize_t write(int descriptor, const void* data, std::size_t size);
    // As rename(2): 0, or -1 with errno set.
    virtual int rename(const char* from, const char* to);
    // As unlink(2): 0, or -1 with errno set.
    virtual int unlink(const char* file);
};

// The calls in use: the system's own, or the stand-in a test put in place.
FileSystemCalls& fileSystemCalls();

// Puts `calls` in place of the system's own for its lifetime. For tests:
// it must not change while another thread replaces a file.
class ScopedFileSystemCalls {
public:
    explicit ScopedFileSystemCalls(FileSystemCalls& calls);
    ~ScopedFileSystemCalls();
    ScopedFileSystemCalls(const ScopedFileSystemCalls&) = delete;
    ScopedFileSystemCalls& operator=(const ScopedFileSystemCalls&) = delete;

private:
    FileSystemCalls* previous_;
};

}  // namespace marivelt
