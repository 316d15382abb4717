#include "fund_list_builder.hpp"

#include "files/file_error.hpp"
#include "files/fund_list_file.hpp"
#include "app/messages.hpp"
#include "app/remembered_folders.hpp"
#include "engine/text_utils.hpp"

#include <algorithm>

namespace marivelt {
namespace {

// Fewer funds than this cannot make a portfolio of six.
constexpr std::size_t kFewestFunds = 6;

// Writes the list; on failure says so, and the window keeps the list the
// user just built.
bool saveList(UserInterface& ui, const std::filesystem::path& file, const std::vector<std::string>& names) {
    try {
        writeFundList(file, names);
    } catch (const FileError& error) {
        showWarning(ui, failureText("The fund list could not be saved.", error));
        return false;
    }
    return true;
}

// Copies the new list over the default and reloads it; false when the
// copy failed, which leaves the old default as it was.
bool makeDefault(UserInterface& ui, const std::filesystem::path& listFile,
                 const std::filesystem::path& workingDirectory, const std::function<void()>& reloadDefault) {
    try {
        copyListOverDefault(listFile, workingDirectory / kDefaultListFileName);
    } catch (const FileError& error) {
        showWarning(ui, failureText("The default fund list could not be saved.", error));
        return false;
    }
    reloadDefault();
    return true;
}

}  // namespace

void FundListBuilder::removeAt(std::size_t index) {
    if (index < entries_.size()) {
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void FundListBuilder::sortByName() {
    std::stable_sort(entries_.begin(), entries_.end(), [](const std::string& a, const std::string& b) {
        const std::string lowerA = toLowerCase(a);
        const std::string lowerB = toLowerCase(b);
        return lowerA != lowerB ? lowerA < lowerB : a < b;
    });
}

void FundListBuilder::addAll(const std::vector<std::string>& names) {
    for (const auto& name : names) {
        add(name);
    }
}

// An empty list reads "0 Funds", as the label does when the window opens,
// not "0 Fund".
std::string FundListBuilder::countText() const {
    const std::size_t n = entries_.size();
    return std::to_string(n) + (n == 1 ? " Fund" : " Funds");
}

bool FundListBuilder::createFundList(UserInterface& ui, SettingsStore& settings,
                                     const std::filesystem::path& workingDirectory,
                                     const std::function<void()>& reloadDefault, const ListOpener& openList) const {
    if (entries_.size() < kFewestFunds) {
        showWarning(ui, "You did not select enough funds.  Select six or more");
        return false;
    }
    const auto chosen = askForFileIn(
        ui, settings, FolderPurpose::Lists,
        {FileDialogMode::Save, workingDirectory, "Fund List (*.lst)|*.lst", kOverwritePrompt | kCreatePrompt});
    if (!chosen) {
        return false;
    }
    if (!saveList(ui, *chosen, entries_)) {
        return false;
    }
    ui.showMessage({"Fund list created", MessageButtons::Ok, MessageIcon::None, kApplicationTitle});
    const MessageAnswer answer = ui.showMessage({"Use this list as the default each time you start Marivelt?",
                                                 MessageButtons::YesNo, MessageIcon::None, kApplicationTitle});
    if (answer == MessageAnswer::Yes) {
        // On a failed copy the window stays open so the user can try again.
        return makeDefault(ui, *chosen, workingDirectory, reloadDefault);
    }
    if (ui.showMessage({"Open the new fund list now?", MessageButtons::YesNo, MessageIcon::None, kApplicationTitle}) ==
        MessageAnswer::Yes) {
        openList(*chosen);
    }
    return true;
}

}  // namespace marivelt
