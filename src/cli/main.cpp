// marivelt-cli: the analyses of the main window, in batch.
#include "cli/commands.hpp"
#include "files/file_error.hpp"

#include <array>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <malloc.h>
#include <streambuf>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// Blocks smaller than this come from the allocator's heap rather than a
// mapping of their own; 32 MiB is the most it takes on 64-bit systems.
constexpr int kMostMappedThreshold = 32 * 1024 * 1024;

// Where the shipped tables are, as the window looks for them: beside the
// program in a build, or in the installed data folder. None when the
// program cannot tell where it is.
std::vector<std::filesystem::path> programDataDirectories() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    const auto programDir = program.parent_path();
    return {programDir, (programDir / "../share/marivelt").lexically_normal()};
}

// Standard output through a buffer that keeps the reason of the first
// write that failed (a full disk, a closed pipe), which the C library's
// buffer does not: it tells only that one did. Once a write has failed,
// the rest of the output is dropped.
class StandardOutputBuffer : public std::streambuf {
public:
    StandardOutputBuffer() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

    // Writes what is buffered. 0 when every byte was written, otherwise the
    // errno of the first write that failed.
    int flushed() {
        sync();
        return error_;
    }

protected:
    int_type overflow(int_type c) override {
        if (sync() != 0) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

    int sync() override {
        const char* data = pbase();
        std::size_t size = static_cast<std::size_t>(pptr() - pbase());
        while (size > 0 && error_ == 0) {
            const ssize_t written = ::write(STDOUT_FILENO, data, size);
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                error_ = written < 0 ? errno : EIO;
                break;
            }
            data += written;
            size -= static_cast<std::size_t>(written);
        }
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return error_ == 0 ? 0 : -1;
    }

private:
    std::array<char, 64 * 1024> buffer_{};
    int error_ = 0;
};

// The command's status, unless its output was lost: a run whose output a
// script would read in vain has failed, and the reason goes to standard
// error. A message lost on standard error fails the run too: it may be the
// only word that no row met the limits, and there is nowhere left to say so.
int statusOnceWritten(int status, StandardOutputBuffer& output) {
    const int error = output.flushed();
    if (error != 0) {
        std::cerr << "marivelt-cli: could not write the output: "
                  << marivelt::systemReason(std::error_code(error, std::generic_category())) << '\n';
    }
    std::cerr.flush();
    return error != 0 || !std::cerr ? marivelt::cli::kExitBadInput : status;
}

}  // namespace

int main(int argc, char* argv[]) {
    // A run is short and its tables are large: memory it frees stays for
    // its next allocations instead of going back to the system and being
    // asked for again, as every fresh page costs a fault.
    mallopt(M_MMAP_THRESHOLD, kMostMappedThreshold);
    mallopt(M_TRIM_THRESHOLD, kMostMappedThreshold);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    StandardOutputBuffer outputBuffer;
    std::ostream out(&outputBuffer);
    std::cerr.tie(&out);  // what was said before a message shows before it
    int status = marivelt::cli::kExitBadInput;
    try {
        status = marivelt::cli::runCommand(arguments, out, std::cerr, programDataDirectories(),
                                               isatty(STDERR_FILENO) == 1);
    } catch (const std::exception& error) {
        std::cerr << "marivelt-cli: " << error.what() << '\n';
    }
    status = statusOnceWritten(status, outputBuffer);
    std::cerr.tie(nullptr);  // `out` ends with this function; standard error outlives it
    return status;
}
