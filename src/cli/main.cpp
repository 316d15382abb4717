// marivelt-cli: the analyses of the main window, in batch.
#include "cli/commands.hpp"

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace {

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
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        return marivelt::cli::runCommand(arguments, std::cout, std::cerr, programDataDirectories());
    } catch (const std::exception& error) {
        std::cerr << "marivelt-cli: " << error.what() << '\n';
        return 2;
    }
}
