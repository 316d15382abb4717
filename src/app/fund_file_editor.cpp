/*
 * Holds the fund data editor's boxes and carries out New, Open and Save on them through the
 * UserInterface. keepBoxes snapshots the boxes after each new file, open or save, and
 * hasUnsavedChanges compares against that snapshot, so settleUnsavedChanges can gate every command
 * that drops the boxes. Saving runs checkData, then checks each row's return, then rewrites
 * yearsText and hands the header and rows to saveEditorRows. Only a successful write moves the
 * snapshot. load must run first, since it fills the type list and starts the first file.
 */
#include "fund_file_editor.hpp"

#include "files/file_error.hpp"
#include "files/fund_file_name.hpp"
#include "app/messages.hpp"
#include "app/remembered_folders.hpp"
#include "engine/number_reading.hpp"
#include "engine/number_format.hpp"
#include "engine/number_text.hpp"
#include "files/text_file.hpp"
#include "engine/text_utils.hpp"

#include <algorithm>

namespace marivelt {

FundFileEditor::FundFileEditor(UserInterface& ui, std::filesystem::path workingDirectory, int currentYear,
                               NumberFormat numberFormat)
    : ui_(ui),
      workingDirectory_(std::move(workingDirectory)),
      currentYear_(currentYear),
      numberFormat_(std::move(numberFormat)) {}

void FundFileEditor::load() {
    typeCodes_.clear();
    for (char n = '1'; n <= '9'; ++n) {
        // Nine codes each of s, b and i, plus "mm" and "it", give 29 codes in all.
        typeCodes_.insert(typeCodes_.end(), {std::string("s") + n, std::string("b") + n, std::string("i") + n});
    }
    typeCodes_.insert(typeCodes_.end(), {"mm", "it"});
    std::sort(typeCodes_.begin(), typeCodes_.end());
    startNewFile();
}

void FundFileEditor::pickType(const std::string& code) { typeCode = code; }

void FundFileEditor::newFile() {
    if (settleUnsavedChanges()) {
        startNewFile();
    }
}

void FundFileEditor::startNewFile() {
    emptyBoxes();
    // Only row 0 takes currentYear_, and countYearsDownFrom fills the rest. For example, 2025 in
    // row 0 gives 2024 in row 1, down to 2005 in row 20.
    rows[0].yearText = std::to_string(currentYear_);
    countYearsDownFrom(0);
    // An empty path makes documentName "Untitled" and lets the fresh boxes count as saved.
    keepBoxes({});
}

FundFileEditor::Boxes FundFileEditor::boxes() const { return {fundName, yearsText, typeCode, symbol, rows}; }

void FundFileEditor::keepBoxes(std::filesystem::path file) {
    keptBoxes_ = boxes();
    file_ = std::move(file);
}

// The comparison covers the year texts too, so retyping a year also counts as a change.
bool FundFileEditor::hasUnsavedChanges() const { return boxes() != keptBoxes_; }

std::string FundFileEditor::documentName() const { return file_.empty() ? "Untitled" : file_.filename().string(); }

bool FundFileEditor::settleUnsavedChanges() {
    if (!hasUnsavedChanges()) {
        return true;
    }
    const MessageAnswer answer = askToSaveChanges(ui_, documentName());
    if (answer == MessageAnswer::Save) {
        // A failed save returns false, so the waiting command stops and the edits stay.
        return save();
    }
    // Cancel, or any answer other than Save or Discard, keeps the edits by returning false.
    return answer == MessageAnswer::Discard;
}

std::optional<std::string> FundFileEditor::returnProblem(int row) const {
    return marivelt::returnProblem(rows[row], numberFormat_);
}

void FundFileEditor::countYearsDownFrom(int row) {
    for (int k = row + 1; k < kEditorRows; ++k) {
        // Each row reads the row above as just rewritten, so the count runs on down the column.
        // Only the leading number counts: "1999x" above gives "1998".
        rows[k].yearText = std::to_string(static_cast<int>(readLeadingNumber(rows[k - 1].yearText)) - 1);
    }
}

// Year texts are left as they are, and callers set them afterwards.
void FundFileEditor::emptyBoxes() {
    fundName.clear();
    yearsText.clear();
    typeCode.clear();
    symbol.clear();
    for (auto& row : rows) {
        row.returnText.clear();
    }
}

// Opening reads the whole file before anything is shown, so a cancelled
// dialog or a file that cannot be shown leaves what the user was editing.
void FundFileEditor::open() {
    if (!settleUnsavedChanges()) {
        return;
    }
    // The dialog starts in the last fund file folder kept in settings_, or in workingDirectory_
    // when none is kept.
    const auto chosen = askForFileIn(
        ui_, *settings_, FolderPurpose::FundFiles,
        {FileDialogMode::Open, workingDirectory_, "Fund List Files (*.mfd)| *.mfd", kOverwritePrompt | kCreatePrompt});
    if (chosen) {
        showFile(*chosen);
    }
}

void FundFileEditor::openFile(const std::filesystem::path& file) {
    if (settleUnsavedChanges()) {
        showFile(file);
    }
}

void FundFileEditor::showFile(const std::filesystem::path& file) {
    // The name is checked before the file is read, so a misnamed file is refused without reading
    // it.
    const auto header = splitFundFileName(file.string());
    if (!header) {
        showWarning(ui_, "\"" + file.filename().string() +
                             "\" is not named as a fund data file: \"<fund name> <years> <type> <symbol>.mfd\", "
                             "such as \"Sample Growth 15 s3 ABCDE.mfd\".");
        return;
    }
    std::vector<FundYear> years;
    try {
        years = readFundFile(file, kEditorRows);
    } catch (const FileError& error) {
        showWarning(ui_, failureText("The fund data file could not be opened.", error));
        return;
    }
    // Every refusal returns before emptyBoxes, so the boxes the user was editing stay untouched.
    if (years.empty()) {
        showWarning(ui_, "\"" + file.filename().string() + "\" holds no returns.");
        return;
    }
    emptyBoxes();
    fundName = header->fundName;
    yearsText = header->years;
    typeCode = header->type;
    symbol = header->symbol;
    // The rows take the file's own years, so a file of any age opens, and
    // one the editor wrote saves back as it was, gaps between years and all.
    for (std::size_t k = 0; k < years.size(); ++k) {
        rows[k].yearText = years[k].yearLabel;
        // Each return is shown with two decimals in the user's format, whatever the file's own
        // text was.
        rows[k].returnText = shownPattern(years[k].returnPercent, "0.00", numberFormat_);
    }
    // Counting starts at the last filled row, so the rows below the oldest year each go one year
    // earlier.
    countYearsDownFrom(static_cast<int>(years.size()) - 1);
    keepBoxes(file);
}

bool FundFileEditor::check(bool fault, const char* message) {
    if (fault) {
        ui_.showMessage({message, MessageButtons::Ok, MessageIcon::None, ""});
        // dataInvalid stays set until the next checkData clears it.
        dataInvalid = true;
    }
    return !fault;
}

bool FundFileEditor::checkData() {
    dataInvalid = false;
    // A gap is one empty return between two filled ones. Two or more empty rows in a row between
    // filled ones do not match this pattern.
    for (int k = 0; k + 2 < kEditorRows; ++k) {
        const bool gap = !rows[k].returnText.empty() && rows[k + 1].returnText.empty() && !rows[k + 2].returnText.empty();
        if (!check(gap, "Problems with data")) {
            return false;
        }
    }
    const bool noReturns =
        std::all_of(rows.begin(), rows.end(), [](const EditorRow& row) { return row.returnText.empty(); });
    // && stops at the first failed check, so only one message shows. Lengths are counted in UTF-8
    // characters. yearsText is checked here before save replaces it with yearsOfData.
    return check(fundName.empty(), "Problems with filename") &&
           check(utf8Length(yearsText) != 2, "Need valid number of years data") &&
           check(utf8Length(typeCode) != 2, "Need valid fund type") &&
           check(utf8Length(symbol) != 5, "Symbol must be 5 letters") && check(noReturns, "Problems with data");
}

bool FundFileEditor::save() {
    if (!checkData()) {
        return false;
    }
    // A return that is not a number, or too large to compute with, would
    // make a file no reader accepts.
    for (int k = 0; k < kEditorRows; ++k) {
        // Rows without a year or without a return give no problem, as saving leaves them out.
        if (const auto problem = returnProblem(k)) {
            showWarning(ui_, *problem);
            return false;
        }
    }
    // yearsText is set on the box as well, so the editor shows the saved count and the snapshot
    // holds it.
    yearsText = yearsOfData(rows);
    try {
        // The loop above already refused every return saveEditorRows would throw InvalidReturnText
        // for, since both read with numberFormat_. Only FileError is caught, and keepBoxes runs
        // only after the write returns.
        keepBoxes(saveEditorRows(workingDirectory_, {fundName, yearsText, typeCode, symbol}, rows, numberFormat_));
    } catch (const FileError& error) {
        showWarning(ui_, failureText("The fund data file could not be saved.", error));
        return false;
    }
    return true;
}

}  // namespace marivelt
