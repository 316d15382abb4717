// marivelt-cli: the analyses of the main window, in batch.
#include "commands.hpp"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        return marivelt::cli::runCommand(arguments, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "marivelt-cli: " << error.what() << '\n';
        return 2;
    }
}
