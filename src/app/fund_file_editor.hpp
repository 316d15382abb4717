#pragma once

#include "app/settings_store.hpp"
#include "app/editor_rows.hpp"
#include "files/fund_data_file.hpp"
#include "app/user_interface.hpp"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace marivelt {

// The fund data editor without its window: the four header fields, the
// type list, and 21 rows of a year and a return, newest first: row 0 is the
// current calendar year for a new file, and the file's newest year for one
// opened. A window shows these texts, lets the user type into them and
// forwards the menu commands.
class FundFileEditor {
public:
    // `currentYear` is the calendar year of row 0 (today's, in the program).
    FundFileEditor(UserInterface& ui, std::filesystem::path workingDirectory, int currentYear,
                   NumberFormat numberFormat = {});

    // Where the open dialog's last folder is kept; until this is called,
    // only for the editor's life.
    void useSettings(SettingsStore& settings) { settings_ = &settings; }

    // The window's load: the year column from the current year down, the type list, empty boxes.
    void load();

    // A code picked in the type list becomes the fund type.
    void pickType(const std::string& code);

    // "New Data File": once unsaved changes are settled, empties the header
    // and every return, and counts the years from the current year again.
    void newFile();

    // "Open Fund Data File": once unsaved changes are settled, asks for a
    // file and shows it, its lines in the rows from the top, each row taking
    // its line's year; the rows below count on down from the oldest. A file
    // of more than 21 lines shows its newest 21. Nothing changes when the
    // dialog is cancelled or the file cannot be shown, and then the user is
    // told why.
    void open();
    // The same for a file named beforehand, such as one just imported.
    void openFile(const std::filesystem::path& file);

    // Whether any box differs from what it held after the last load, New,
    // Open or Save.
    bool hasUnsavedChanges() const;

    // What the save question names: the file last opened or saved, or
    // "Untitled" for a fund not saved yet.
    std::string documentName() const;

    // Before a command drops the boxes (Exit, closing the window, New,
    // Open): when they changed, asks "Save changes to <name>?". Save saves,
    // Discard goes on, Cancel keeps the edits. Returns whether the command
    // may go on: false after Cancel and after a save that failed.
    bool settleUnsavedChanges();

    // Why saving would refuse row `row`'s return, as Save words it; nothing
    // when it reads as a number or the row is empty.
    std::optional<std::string> returnProblem(int row) const;

    // The checks before saving, in order; the first that fails shows its
    // message. Returns whether all passed.
    bool checkData();

    // "Save new or edited file": the checks, then the file written under the
    // name the header builds, replacing one of that name whole. Returns
    // whether the file was written.
    bool save();

    // The boxes, as the window shows them and the user types into them.
    std::string fundName;   // fund name
    std::string yearsText;  // years of data
    std::string typeCode;   // fund type
    std::string symbol;     // symbol
    EditorRows rows;    // year box and return box of rows 0-20
    bool dataInvalid = false;

    // The type list, sorted: "b1" ... "b9", "i1" ... "i9", "it", "mm", "s1" ... "s9".
    const std::vector<std::string>& typeCodes() const { return typeCodes_; }

private:
    // Every box the user can change, to tell whether anything did.
    struct Boxes {
        std::string fundName, yearsText, typeCode, symbol;
        EditorRows rows;

        friend bool operator==(const Boxes&, const Boxes&) = default;
    };
    Boxes boxes() const;
    // The boxes as they are become the ones unsaved changes are measured from.
    void keepBoxes(std::filesystem::path file);
    void startNewFile();
    void showFile(const std::filesystem::path& file);
    void emptyBoxes();
    // Each row below `row` one year before the row above it.
    void countYearsDownFrom(int row);
    bool check(bool fault, const char* message);

    UserInterface& ui_;
    MemorySettings ownSettings_;
    SettingsStore* settings_ = &ownSettings_;
    std::filesystem::path workingDirectory_;
    int currentYear_;
    NumberFormat numberFormat_;
    std::vector<std::string> typeCodes_;
    Boxes keptBoxes_;
    std::filesystem::path file_;  // the file last opened or saved; empty for a new one
};

}  // namespace marivelt
