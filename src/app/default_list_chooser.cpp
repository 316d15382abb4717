#include "default_list_chooser.hpp"

#include "files/file_error.hpp"
#include "files/fund_list_file.hpp"
#include "app/messages.hpp"

#include <algorithm>

namespace marivelt {
namespace {

constexpr const char* kUnchanged = "\n\nThe default fund list was not changed.";

bool isBlank(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// A list with no names would leave the main window with nothing to pick,
// so it is refused rather than made the default.
bool holdsFunds(const std::filesystem::path& listFile) {
    const auto names = readFundList(listFile);
    return !std::all_of(names.begin(), names.end(), isBlank);
}

}  // namespace

bool DefaultListChooser::accept(UserInterface& ui, const std::filesystem::path& workingDirectory,
                                const std::function<void()>& reloadDefault) const {
    if (option_ == Option::NoDefault) {
        try {
            clearDefaultList(workingDirectory / kDefaultListFileName);
        } catch (const FileError& error) {
            showWarning(ui, failureText("The default fund list could not be cleared.", error));
            return false;
        }
    } else if (!useAsDefault(ui, workingDirectory)) {
        return false;
    }
    reloadDefault();
    return true;
}

// A name that leads nowhere keeps the old default and the window open, so
// the user can pick again; replacing a good default with nothing, or
// closing on a typing slip, would help no one.
bool DefaultListChooser::useAsDefault(UserInterface& ui, const std::filesystem::path& workingDirectory) const {
    const std::filesystem::path bareName = std::filesystem::path(name_).filename();
    if (bareName.empty()) {
        showWarning(ui, "Pick or type the name of the fund list to use as the default." + std::string(kUnchanged));
        return false;
    }
    const std::filesystem::path listFile = workingDirectory / bareName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(listFile, error)) {
        showWarning(ui, "There is no fund list named \"" + bareName.string() + "\" in the working folder \"" +
                            workingDirectory.string() + "\"." + kUnchanged);
        return false;
    }
    try {
        if (!holdsFunds(listFile)) {
            showWarning(ui, "The fund list \"" + bareName.string() + "\" names no funds." + kUnchanged);
            return false;
        }
        copyListOverDefault(listFile, workingDirectory / kDefaultListFileName);
    } catch (const FileError& fault) {
        showWarning(ui, failureText("The default fund list could not be replaced.", fault) + kUnchanged);
        return false;
    }
    return true;
}

}  // namespace marivelt
