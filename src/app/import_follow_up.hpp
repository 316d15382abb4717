#pragma once

#include "app/analyzer.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace marivelt {

// What the import dialog offers, in the main window, for the fund data
// files it has just written.
class ImportFollowUp {
public:
    // `fileNames`: the files written, in the working folder, in their order.
    ImportFollowUp(Analyzer& analyzer, std::vector<std::string> fileNames);

    const std::vector<std::string>& fileNames() const { return fileNames_; }

    // "Put into fund slot…": fund `fund` joins the fund list when it is not
    // in it, and is picked in fund selector `slot` (0-5) as a pick there does.
    void putIntoSlot(std::size_t fund, int slot);

    // "Add to the current fund list": every fund the list does not hold
    // yet is added to its end; the funds picked stay.
    void addToCurrentList();

    // "Make a new fund list of them": asks for the list file, writes the
    // funds' names into it and makes it the fund list, as Open Fund List
    // does with a list. The user is warned when it cannot be written.
    // Returns the list written, if it was.
    std::optional<std::filesystem::path> makeNewList();

private:
    Analyzer& analyzer_;
    std::vector<std::string> fileNames_;
};

}  // namespace marivelt
