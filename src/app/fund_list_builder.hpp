#pragma once

#include "app/settings_store.hpp"
#include "app/user_interface.hpp"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace marivelt {

// The list that "Create Fund List" builds: bare fund data file names in the
// order the user clicked them, until sorted. The same file may stand in it twice.
class FundListBuilder {
public:
    // Opens the list just made in the main window, as "Open Fund List" does.
    using ListOpener = std::function<void(const std::filesystem::path&)>;

    const std::vector<std::string>& entries() const { return entries_; }

    void add(std::string name) { entries_.push_back(std::move(name)); }
    // An index past the end (a click below the last entry) changes nothing.
    void removeAt(std::size_t index);
    // Appends each name in order, as clicking each in turn would.
    void addAll(const std::vector<std::string>& names);

    // Sorts the entries by name as the folder's file box lists them: letters
    // of either case alike, then by their bytes; equal names keep their order.
    void sortByName();

    // "0 Funds", "1 Fund", "2 Funds", ...
    std::string countText() const;

    // Asks where to save the list, writes it and offers it as the default;
    // `reloadDefault` runs once the default has been replaced, which loads
    // the new list. A list not made the default is offered to be opened
    // now, and `openList` opens it on Yes. Returns whether the list was
    // saved and the window may close; on false the list stays as it is for
    // another try. The save dialog starts in the last list folder kept in
    // `settings`.
    bool createFundList(UserInterface& ui, SettingsStore& settings, const std::filesystem::path& workingDirectory,
                        const std::function<void()>& reloadDefault, const ListOpener& openList) const;

private:
    std::vector<std::string> entries_;
};

}  // namespace marivelt
