#pragma once

#include "app/editor_rows.hpp"
#include "files/fund_data_file.hpp"
#include "app/user_interface.hpp"

#include <array>
#include <filesystem>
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
                   char decimalSeparator = '.');

    // The window's load: the year column from the current year down, the type list, empty boxes.
    void load();

    // A code picked in the type list becomes the fund type.
    void pickType(const std::string& code);

    // "New Data File": empties the header and every return, and counts the
    // years from the current year again.
    void newFile();

    // "Open Fund Data File": asks for a file and shows it, its lines in the
    // rows from the top, each row taking its line's year; the rows below
    // count on down from the oldest. A file of more than 21 lines shows its
    // newest 21. Nothing changes when the dialog is cancelled or the file
    // cannot be shown, and then the user is told why.
    void open();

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
    void emptyBoxes();
    // Each row below `row` one year before the row above it.
    void countYearsDownFrom(int row);
    bool check(bool fault, const char* message);

    UserInterface& ui_;
    std::filesystem::path workingDirectory_;
    int currentYear_;
    char decimalSeparator_;
    std::vector<std::string> typeCodes_;
};

}  // namespace marivelt
