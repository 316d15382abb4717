// marivelt-cli: the analyses of the main window, in batch.
#include "cli/commands.hpp"

#include <filesystem>
#include <iostream>
#include <malloc.h>
#include <string>
#include <system_error>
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

}  // namespace

int main(int argc, char* argv[]) {
    // A run is short and its tables are large: memory it frees stays for
    // its next allocations instead of going back to the system and being
    // asked for again, as every fresh page costs a fault.
    mallopt(M_MMAP_THRESHOLD, kMostMappedThreshold);
    mallopt(M_TRIM_THRESHOLD, kMostMappedThreshold);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        return marivelt::cli::runCommand(arguments, std::cout, std::cerr, programDataDirectories());
    } catch (const std::exception& error) {
        std::cerr << "marivelt-cli: " << error.what() << '\n';
        return 2;
    }
}
