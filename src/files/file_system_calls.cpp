/*
 * Routes replaceFile's write, rename and unlink through a replaceable object. callsInUse points at
 * a process-wide FileSystemCalls that forwards to the system. ScopedFileSystemCalls swaps in
 * another object for its lifetime.
 */
#include "file_system_calls.hpp"

#include <cstdio>
#include <unistd.h>

namespace marivelt {
namespace {

FileSystemCalls systemCalls;
FileSystemCalls* callsInUse = &systemCalls;

}  // namespace

ssize_t FileSystemCalls::write(int descriptor, const void* data, std::size_t size) {
    return ::write(descriptor, data, size);
}

int FileSystemCalls::rename(const char* from, const char* to) { return std::rename(from, to); }

int FileSystemCalls::unlink(const char* file) { return ::unlink(file); }

FileSystemCalls& fileSystemCalls() { return *callsInUse; }

// Keeps the previous calls, so nested scopes restore them in reverse order.
ScopedFileSystemCalls::ScopedFileSystemCalls(FileSystemCalls& calls) : previous_(callsInUse) { callsInUse = &calls; }

ScopedFileSystemCalls::~ScopedFileSystemCalls() { callsInUse = previous_; }

}  // namespace marivelt
