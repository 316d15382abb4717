#pragma once

#include "main_state.hpp"
#include "user_interface.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace marivelt {

// The main window's behaviour without the window: every click and menu
// command arrives here, runs its chain of procedures to the end, and leaves
// its effects in the state. Message boxes and dialogs go through the user
// interface port.
//
// Setting a selector's position from code raises its Click handling at once,
// as a user's pick does: selectFund and selectAllocation set the position
// and run the handler before they return, so effects happen in chain order.
class Analyzer {
public:
    // Fund data files, the default list and the tables are opened by bare
    // name in `workingDirectory`. Returns are shown and read with the
    // user's decimal separator.
    Analyzer(UserInterface& ui, std::filesystem::path workingDirectory, char decimalSeparator = '.');

    // Folders that hold the shipped tables, searched when the working
    // directory has no copy of its own (the user's copy comes first).
    void setTableDirectories(std::vector<std::filesystem::path> directories) {
        tableDirectories_ = std::move(directories);
    }

    const MainState& state() const { return state_; }
    const std::filesystem::path& workingDirectory() const { return workingDirectory_; }
    char decimalSeparator() const { return decimalSeparator_; }

    // The port the other windows of the program show their messages and dialogs through.
    UserInterface& userInterface() const { return ui_; }

    enum class DefaultList { Read, Skip };

    // The window's load: welcome text, empty columns, allocation entries,
    // then the default list (which the batch tool skips).
    void start(DefaultList defaultList = DefaultList::Read);

    // Makes these names the fund list and refills the fund selectors; a
    // list of six loads all six.
    void useFundList(std::vector<std::string> names);

    // A pick in fund selector i (0-5) or allocation selector i, by the user
    // or from code.
    void selectFund(int selector, int position);
    void selectAllocation(int selector, int position);

    // File menu: "Open Fund List".
    void mnuopenfile();

    // Reads the default list file and refills the fund selectors.
    void loaddefault();

    // Resets the report viewer so that the next text shows plain.
    void rtbclear();

    // Optimize menu: the six-fund search over "allocate2.ini" (every fund
    // 10% to 50%) or "allocate.ini" (5% to 75%), and the ten-fund search.
    // Each returns whether it wrote and showed a report.
    bool mnuregopt();
    bool mnuhiopt();
    bool mnuten();

    // File menu: "Open Optimized Fund File" shows a saved report.
    void mnuopen_off();

private:
    // Event handlers and procedures of the main window, in the order of their chains.
    bool combo1Click(int selector);
    void combo2Click(int selector);
    void fillcombos();
    void testx();
    void rework();
    void mixmosh();
    void text7Change();
    void compreturn();
    void fundtype();
    bool applyPendingResult();
    bool optimizeSix(int optlevel, const std::string& optfilename);
    bool mnuoptwrite(int optlevel, const std::string& optfilename);
    bool tenFundSearch(const std::filesystem::path& listFile);
    std::optional<std::filesystem::path> writeReport(const std::vector<std::string>& lines);

    std::filesystem::path inWorkingDirectory(const std::string& name) const;
    // The shipped table of this name: the working directory's own copy, or
    // the first of the table directories that has one. FileError naming
    // every folder searched when none has it.
    std::filesystem::path tablePath(const std::string& name) const;
    void showError(const std::string& text);

    UserInterface& ui_;
    std::filesystem::path workingDirectory_;
    char decimalSeparator_;
    std::vector<std::filesystem::path> tableDirectories_;
    MainState state_;
};

}  // namespace marivelt
