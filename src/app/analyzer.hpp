#pragma once

#include "files/allocation_tables.hpp"
#include "files/fund_data_file.hpp"
#include "engine/number_format.hpp"
#include "app/main_state.hpp"
#include "app/settings_store.hpp"
#include "app/user_interface.hpp"

#include <array>
#include <filesystem>
#include <functional>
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
//
// A fund pick runs this chain; testx runs twice, once to rebuild the columns
// for the new fund and again as the tally's guard, which is also where a
// search's pending best row is applied before the grid is tallied:
//
//   selectFund -> loadPickedFund -> testx -> rework -> mixmosh -> compreturn
//                                -> fundtype -> testx -> rework -> mixmosh -> compreturn
//                                            -> applyPendingResult (after a search)
//                                            -> style grid tally
//
// An allocation pick: selectAllocation -> applyPickedAllocation -> mixmosh
// -> compreturn, then fundtype unless a search result is being applied.
class Analyzer {
public:
    // Fund data files, the default list and the tables are opened by bare
    // name in `workingDirectory`. Figures are shown in the user's number
    // format; files are read and written the same way in every format.
    Analyzer(UserInterface& ui, std::filesystem::path workingDirectory, NumberFormat numberFormat = {});

    // Folders that hold the shipped tables, searched when the working
    // directory has no copy of its own (the user's copy comes first).
    void setTableDirectories(std::vector<std::filesystem::path> directories) {
        tableDirectories_ = std::move(directories);
    }

    // Where what the user chose is remembered between runs; until this is
    // called, only for the life of the analyzer (the batch tool's case).
    void useSettings(SettingsStore& settings) { settings_ = &settings; }
    SettingsStore& settings() const { return *settings_; }

    const MainState& state() const { return state_; }
    const std::filesystem::path& workingDirectory() const { return workingDirectory_; }
    const NumberFormat& numberFormat() const { return numberFormat_; }

    // The port the other windows of the program show their messages and dialogs through.
    UserInterface& userInterface() const { return ui_; }

    // Runs a command of the window, which calls the methods below, as one
    // step: when it throws, everything the analyzer holds goes back to what
    // it was before the command and a warning names what failed
    // (showCommandFailure). Returns whether the command ended without one.
    // What the command remembered in the settings or wrote to files stays.
    bool runOrUndo(const std::function<void()>& command);

    enum class DefaultList { Read, Skip };

    // The window's load: welcome text, empty columns, allocation entries,
    // then the default list (which the batch tool skips).
    void start(DefaultList defaultList = DefaultList::Read);

    // Makes these names the fund list and refills the fund selectors; a
    // list of six loads all six.
    void useFundList(std::vector<std::string> names);

    // Appends the names the fund list does not hold yet to it and to the
    // fund selectors' entries; the funds picked stay as they are. Returns
    // each name's position in the list.
    std::vector<int> addToFundList(const std::vector<std::string>& names);

    // A pick in fund selector i (0-5) or allocation selector i, by the user
    // or from code.
    void selectFund(int selector, int position);
    void selectAllocation(int selector, int position);
    // Text typed into allocation selector i: a whole number of percent from
    // 0 to 75 in steps of 5 ("25", "25%") picks that entry as selectAllocation
    // does; anything else is refused with a message, and the entry picked
    // before stays.
    void typeAllocation(int selector, const std::string& typed);

    // File menu: "Open Fund List".
    void openFundList();

    // Opens a list the user has just made, as "Open Fund List" opens the
    // file chosen once the default is settled: a list that cannot be read
    // is named in a warning, an empty one changes nothing, and any other
    // becomes the fund list.
    void openListFile(const std::filesystem::path& file);

    // Reads the default list file and refills the fund selectors. A list
    // of six whose funds all load takes the allocation remembered for those
    // six, if any; every allocation picked for them is remembered. One
    // remembered that breaks a rule is forgotten without a message box,
    // and the state's droppedSettings says so.
    void openDefaultList();

    // Resets the report viewer so that the next text shows plain.
    void clearReport();

    // Optimize menu: the six-fund search over every allocation of a table,
    // and the ten-fund search. Each returns whether it wrote and showed a
    // report.
    bool searchAllocations(AllocationRange range);
    // The ten-fund search over the years its funds share, or those of them
    // in `years`.
    bool searchTenFunds(std::optional<YearSpan> years = std::nullopt);
    // The ten-fund search again on the list it last searched, over these of
    // the years its funds share.
    bool searchTenFundsOver(YearSpan years);

    // Puts the ten-fund search's result of this rank (from 0) into the
    // selectors: its six funds, and the allocation the search found best
    // for them, as applyChosenRow does. Nothing for a rank it has not.
    void applyTenFundResult(int rank);

    // File menu: "Open Optimized Fund File" shows a saved report.
    void openReport();

    // Shows a search's report in the viewer, fixed-pitch as every report.
    void showReport(const std::vector<std::string>& lines);

    // Picks these weights (multiples of 0.05) in the six allocation
    // selectors. They are set together before the picks run, so the total
    // goes straight to the new one and never warns on the way, as it would
    // moving from 25/25/20/10/10/10 to 75/5/5/5/5/5 one selector at a time.
    void applyAllocation(const std::array<float, 6>& weights);

    // Puts a search's chosen row into the selectors: `names` becomes the
    // fund list, fund selector k takes the fund at positions[k], and the
    // weights are applied as applyAllocation does.
    void applyChosenRow(std::vector<std::string> names, const std::array<int, 6>& positions,
                        const std::array<float, 6>& weights, std::optional<YearSpan> years = std::nullopt);

    // The main window's year choosers: the figures, the style grid, the
    // charts, the exports and the six-fund search use the years from
    // `years.oldest` to `years.newest` of those the six funds share; nothing
    // for all of them. A span partly outside the shared years keeps the part
    // inside; one wholly outside, or funds not paired by calendar year, use
    // every shared year. The choice stays when other funds are picked and
    // is remembered between runs.
    void chooseYears(std::optional<YearSpan> years);

    // What Undo and Redo go back and forth between: the fund list, the
    // funds in the six slots and the allocation, with everything the window
    // shows of them. The report and what the searches found are left out
    // (empty in `state`): going back to other picks keeps them as they are.
    struct Picks {
        MainState state;
        std::array<std::string, 6> loadedFundFiles;
    };
    Picks picks() const;
    // Puts these picks back without a message; a slot's fund whose file
    // changed since is read again, as reloadChangedFunds does.
    void restorePicks(const Picks& picks);

    // Reads again the fund in each slot whose file changed since it was
    // loaded (the fund data editor or an import saved over it), so that the
    // figures follow the files. A file that cannot be read now leaves its
    // slot as it was.
    void reloadChangedFunds();

    // The shipped table of this name: the working directory's own copy, or
    // the first of the table directories that has one. FileError naming
    // every folder searched when none has it.
    std::filesystem::path tablePath(const std::string& name) const;

private:
    // Event handlers and procedures of the main window, in the order of their chains.
    bool loadPickedFund(int selector);
    void putFundInSlot(int selector, const std::vector<FundYear>& years);
    void applyPickedAllocation(int selector);
    void fillFundSelectors();
    // The names of a list the user chose; nothing, after a warning that
    // names the line at fault, when it cannot be read.
    std::optional<std::vector<std::string>> readChosenList(const std::filesystem::path& file);
    void unloadFunds();  // empties the six slots, their columns and figures
    void testx();    // notes whether all six slots hold a fund; when they do, rework
    void rework();   // the common window (the years all six hold) and its columns, then mixmosh
    void mixmosh();  // totals the allocation, warns above 101% when the total changes, then compreturn
    void totalChanged();
    void compreturn();  // the composite column, average return, deviation and spread
    void fundtype();    // testx, a pending search result applied, then the style grid tallied
    bool applyPendingResult();
    bool runSixFundSearch(AllocationRange range);
    bool searchTenFundList(const std::filesystem::path& listFile, std::optional<YearSpan> years);
    bool runTenFundSearch(const std::filesystem::path& listFile, std::optional<YearSpan> years);
    std::optional<std::filesystem::path> writeReport(const std::vector<std::string>& lines);
    bool writeReportTo(const std::filesystem::path& file, const std::vector<std::string>& lines);
    FileDialogRequest reportSaveRequest() const;  // the save dialog of a search's report

    std::filesystem::path inWorkingDirectory(const std::string& name) const;
    bool holdsDefaultList() const;
    void restoreAllocation();

    UserInterface& ui_;
    std::filesystem::path workingDirectory_;
    NumberFormat numberFormat_;
    std::vector<std::filesystem::path> tableDirectories_;
    MainState state_;
    MemorySettings ownSettings_;
    SettingsStore* settings_ = &ownSettings_;
    // The default list's six files, when it names six; and the file loaded in each slot.
    std::optional<std::array<std::string, 6>> defaultListFunds_;
    std::array<std::string, 6> loadedFundFiles_;
};

}  // namespace marivelt
