/*
 * Follows up on the fund files just written: one can be picked in a fund selector slot, all can be
 * added to the current fund list, or all can be written to a new list file that becomes the
 * analyzer's list. The analyzer is held by reference, so it must outlive this object.
 */
#include "import_follow_up.hpp"

#include "app/messages.hpp"
#include "files/file_error.hpp"
#include "files/fund_list_file.hpp"

namespace marivelt {

ImportFollowUp::ImportFollowUp(Analyzer& analyzer, std::vector<std::string> fileNames)
    : analyzer_(analyzer), fileNames_(std::move(fileNames)) {}

void ImportFollowUp::putIntoSlot(std::size_t fund, int slot) {
    // The fund is passed alone, so front() is its position in the list, which is then picked in
    // the slot.
    const int position = analyzer_.addToFundList({fileNames_.at(fund)}).front();
    analyzer_.selectFund(slot, position);
}

void ImportFollowUp::addToCurrentList() { analyzer_.addToFundList(fileNames_); }

std::optional<std::filesystem::path> ImportFollowUp::makeNewList() {
    UserInterface& ui = analyzer_.userInterface();
    const auto chosen = askForFile(
        ui, {FileDialogMode::Save, analyzer_.workingDirectory(), "Fund List (*.lst)|*.lst", kOverwritePrompt});
    if (!chosen) {
        return std::nullopt;
    }
    try {
        writeFundList(*chosen, fileNames_);
    } catch (const FileError& error) {
        showWarning(ui, failureText("The fund list could not be written.", error));
        return std::nullopt;
    }
    analyzer_.useFundList(fileNames_);
    return chosen;
}

}  // namespace marivelt
