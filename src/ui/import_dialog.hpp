#pragma once

#include "app/analyzer.hpp"
#include "app/funds_import.hpp"
#include "app/import_follow_up.hpp"
#include "app/import_years.hpp"
#include "app/pick_history.hpp"
#include "app/user_interface.hpp"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace marivelt {

// "Import Returns": CSV files' yearly returns into new fund data files in
// the working folder. The user picks one or several files (each a fund),
// or a wide CSV file (a fund per column), and gives each fund its name,
// type (Unknown, "it", until the user picks another), symbol and the years
// its file keeps (the newest 21 until the user chooses others); the dialog
// shows the lines the chosen fund's file will hold, the years kept and left
// out, the names the files will get, and asks before replacing a file of
// the same name. The field separator and the decimal mark are found in the
// files, unless the user chooses them; the dialog says which it read with.
// In the main window it then offers what to do with the funds written.
// Widgets: "ImportFile", "ImportBrowse", "ImportWide", "ImportDelimiter",
// "ImportDecimal", "ImportFunds", "ImportName", "ImportType",
// "ImportSymbol", "importFromYear", "importToYear", "ImportPreview",
// "ImportStatus", "ImportLayout", "ImportTarget", "ImportButton", and in
// "ImportFollowUp": "ImportSlot", "ImportPutIntoSlot", "ImportAddToList",
// "ImportNewList", "ImportOpenEditor", "ImportClose".
class ImportDialog : public QDialog {
    Q_OBJECT

public:
    ImportDialog(UserInterface& ui, std::filesystem::path workingDirectory, const NumberFormat& numberFormat,
                 QWidget* parent = nullptr);

    // After an import, offer the funds written to the main window's
    // analyzer, each follow-up run through `runCommand` as the main window's
    // own commands; without it, Import closes the dialog. "Open in the fund
    // data editor" closes the dialog, so that the editor takes input at
    // once: fileToEdit() then names the fund chosen.
    void offerFollowUp(Analyzer& analyzer, CommandRunner runCommand);
    const std::optional<std::filesystem::path>& fileToEdit() const { return fileToEdit_; }

    // Reads the CSV files, each a fund, or with "Wide CSV" ticked the one
    // file's columns, in the layout chosen, and shows what they give; the
    // user is told when one cannot be read. They are read again when the
    // layout chosen changes.
    void readFiles(const std::vector<std::filesystem::path>& csvFiles);
    void readFile(const std::filesystem::path& csvFile) { readFiles({csvFile}); }

    // Writes the funds' files, asking first for each one of its name that
    // exists; then offers the follow-up, or closes. Returns whether they were written.
    bool importFile();

    // The first file written, once they were, and all of them.
    std::optional<std::filesystem::path> written() const;
    const std::vector<std::filesystem::path>& writtenFiles() const { return written_; }

private:
    void browse();
    // The chosen fund's fields from the boxes.
    void takeFields();
    // The chosen fund's years to keep, once the user set one end.
    void takeYearEnd(KeptYearsEnd end, int year);
    // The years the chosen fund holds and keeps, in the year choosers.
    void showYears();
    // The funds, the chosen fund's boxes and preview, the status line, the
    // names the files will get or what is wrong, and whether Import may be pressed.
    void showState();
    void showChosenFund();
    void showFollowUp();
    std::optional<std::size_t> chosenFund() const;
    // The field separator and decimal mark chosen; none where the file is to say.
    CsvLayoutChoice layoutChoice() const;

    UserInterface& ui_;
    std::filesystem::path workingDirectory_;
    FundsImport import_;
    std::vector<std::filesystem::path> chosen_;  // the files read last
    std::vector<std::filesystem::path> written_;
    std::unique_ptr<ImportFollowUp> followUp_;
    Analyzer* analyzer_ = nullptr;
    CommandRunner runCommand_;
    std::optional<std::filesystem::path> fileToEdit_;
    bool showing_ = false;  // the boxes are being filled, not typed into

    QLineEdit* file_;
    QCheckBox* wide_;
    QComboBox* delimiter_;
    QComboBox* decimal_;
    QListWidget* funds_;
    QLineEdit* name_;
    QComboBox* type_;
    QLineEdit* symbol_;
    QSpinBox* fromYear_;
    QSpinBox* toYear_;
    QPlainTextEdit* preview_;
    QLabel* status_;
    QLabel* layout_;
    QLabel* target_;
    QPushButton* importButton_;
    QGroupBox* followUpBox_;
    QComboBox* slot_;
};

}  // namespace marivelt
