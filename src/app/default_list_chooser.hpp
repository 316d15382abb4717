#pragma once

#include "app/user_interface.hpp"

#include <filesystem>
#include <functional>
#include <string>

namespace marivelt {

// "Select Default Fund List": a list file's name, typed or picked, and
// whether to make that list the default or to have no default.
class DefaultListChooser {
public:
    enum class Option { UseThisFile, NoDefault };

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    Option option() const { return option_; }
    void setOption(Option option) { option_ = option; }

    // Replaces or clears the default list in the working directory, then
    // runs `reloadDefault`. The list is taken by its file name alone from
    // the working directory, whatever folder it was picked in. Returns
    // whether the window may close; on false the user was told what is
    // wrong and the default is unchanged.
    bool accept(UserInterface& ui, const std::filesystem::path& workingDirectory,
                const std::function<void()>& reloadDefault) const;

private:
    bool useAsDefault(UserInterface& ui, const std::filesystem::path& workingDirectory) const;

    std::string name_;
    Option option_ = Option::UseThisFile;
};

}  // namespace marivelt
