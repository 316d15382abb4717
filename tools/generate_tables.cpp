// Writes the three tables that the searches read into a folder:
//   marivelt-tables <folder>
// The files in data/ were made by it; a test checks that they still match.
#include "files/allocation_tables.hpp"
#include "files/file_error.hpp"
#include "files/text_file.hpp"

#include <filesystem>
#include <iostream>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::cerr << "usage: marivelt-tables <folder>\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    try {
        marivelt::replaceFile(folder / marivelt::kWideAllocationFile, marivelt::allocationTableText(1));
        marivelt::replaceFile(folder / marivelt::kNarrowAllocationFile, marivelt::allocationTableText(2));
        marivelt::replaceFile(folder / marivelt::kSubsetFile, marivelt::subsetTableText());
    } catch (const marivelt::FileError& error) {
        std::cerr << "marivelt-tables: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
