#include "app/analyzer.hpp"

#include "files/file_error.hpp"
#include "files/fund_list_file.hpp"
#include "app/messages.hpp"
#include "app/remembered_choices.hpp"
#include "app/remembered_folders.hpp"
#include "files/text_file.hpp"
#include "engine/text_utils.hpp"

#include <algorithm>

namespace marivelt {
namespace {

// A fund selector shows a list's name without ".mfd", in lower case.
std::string selectorEntry(const std::string& fileName) { return toLowerCase(utf8DropRight(fileName, 4)); }

}  // namespace

void Analyzer::openDefaultList() {
    MainState& s = state_;
    s.fundList.clear();
    const auto file = inWorkingDirectory(kDefaultListFileName);
    std::vector<std::string> names;
    try {
        createIfMissing(file);
        names = readFundList(file);
    } catch (const FileError&) {
        // A default list that cannot be created or read is no default.
        names.clear();
    }
    if (names.empty()) {
        ui_.showMessage({"You did not select any funds.  Please run setup and select six or more funds",
                         MessageButtons::Ok, MessageIcon::Exclamation, kApplicationTitle});
        return;
    }
    defaultListFunds_.reset();
    if (names.size() == 6) {
        defaultListFunds_.emplace();
        std::copy(names.begin(), names.end(), defaultListFunds_->begin());
    }
    useFundList(std::move(names));
    restoreAllocation();
}

void Analyzer::fillFundSelectors() {
    MainState& s = state_;
    for (auto& selector : s.fundSelectors) {
        selector = ComboBox{};
    }
    for (const auto& name : s.fundList) {
        const std::string text = selectorEntry(name);
        for (auto& selector : s.fundSelectors) {
            selector.entries.push_back(text);
        }
    }
    if (s.fundList.size() == 6) {
        for (int k = 0; k < 6; ++k) {
            selectFund(k, k);
        }
        return;
    }
    for (int k = 0; k < 6; ++k) {
        s.fundSelectors[k].text = kFundSelectorPlaceholders[k];
    }
    unloadFunds();
}

void Analyzer::openFundList() {
    const auto chosen = askForFileIn(
        ui_, settings(), FolderPurpose::Lists,
        {FileDialogMode::Open, workingDirectory_, "Fund List Files (*.lst)| *.lst", kOverwritePrompt | kCreatePrompt});
    if (!chosen) {
        return;
    }
    auto names = readChosenList(*chosen);
    if (!names || names->empty()) {
        return;
    }
    const MessageAnswer answer = ui_.showMessage({"Use this list as the default each time you start Marivelt?",
                                                  MessageButtons::YesNo, MessageIcon::None, kApplicationTitle});
    if (answer == MessageAnswer::Yes) {
        try {
            copyListOverDefault(*chosen, inWorkingDirectory(kDefaultListFileName));
        } catch (const FileError& error) {
            // The user asked for this default; say that it was not saved.
            showWarning(ui_, failureText("The default fund list could not be saved.", error));
            return;
        }
    }
    useFundList(std::move(*names));
}

void Analyzer::openListFile(const std::filesystem::path& file) {
    auto names = readChosenList(file);
    if (names && !names->empty()) {
        useFundList(std::move(*names));
    }
}

std::optional<std::vector<std::string>> Analyzer::readChosenList(const std::filesystem::path& file) {
    try {
        return readFundList(file);
    } catch (const FileError& error) {
        // A list the user chose but that cannot be used: say which line and why.
        showWarning(ui_, failureText("The fund list could not be read.", error));
        return std::nullopt;
    }
}

// The six funds of the default list, loaded in their own slots: the only
// allocation the program remembers between runs.
bool Analyzer::holdsDefaultList() const {
    return defaultListFunds_ && state_.allSixLoaded && loadedFundFiles_ == *defaultListFunds_;
}

void Analyzer::restoreAllocation() {
    state_.droppedSettings.clear();
    if (!holdsDefaultList()) {
        return;
    }
    const RememberedAllocation remembered = rememberedAllocation(settings(), *defaultListFunds_);
    if (remembered.weights) {
        applyAllocation(*remembered.weights);
    } else if (!remembered.broken.empty()) {
        // Told beside the figures, not in a box: the window has not shown
        // yet, and the user did not pick it.
        state_.droppedSettings.push_back(remembered.broken);
        forgetAllocation(settings());
    }
}

std::vector<int> Analyzer::addToFundList(const std::vector<std::string>& names) {
    std::vector<int> positions;
    for (const auto& name : names) {
        auto& list = state_.fundList;
        const auto found = std::find(list.begin(), list.end(), name);
        positions.push_back(static_cast<int>(found - list.begin()));
        if (found == list.end()) {
            list.push_back(name);
            const std::string text = selectorEntry(name);
            for (auto& selector : state_.fundSelectors) {
                selector.entries.push_back(text);
            }
        }
    }
    return positions;
}

void Analyzer::useFundList(std::vector<std::string> names) {
    state_.fundList = std::move(names);
    fillFundSelectors();
}

}  // namespace marivelt
