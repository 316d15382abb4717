#pragma once

#include "app/returns_importer.hpp"
#include "app/user_interface.hpp"

#include <QDialog>

#include <filesystem>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace marivelt {

// "Import Returns": a CSV file's yearly returns into a new fund data file
// in the working folder. The user picks the file and types the fund's
// name, type and symbol; the dialog shows the lines the file will hold and
// the years left out before anything is written, and asks before replacing
// a file of the same name. Widgets: "ImportFile", "ImportBrowse",
// "ImportName", "ImportType", "ImportSymbol", "ImportPreview",
// "ImportTarget", "ImportButton".
class ImportDialog : public QDialog {
    Q_OBJECT

public:
    ImportDialog(UserInterface& ui, std::filesystem::path workingDirectory, char decimalSeparator,
                 QWidget* parent = nullptr);

    // Reads the CSV file and shows what it gives; the user is told when it cannot be read.
    void readFile(const std::filesystem::path& csvFile);

    // Writes the fund data file, asking first when one of its name exists;
    // closes the dialog when it was written. Returns whether it was.
    bool importFile();

    // The file written, once it was.
    const std::optional<std::filesystem::path>& written() const { return written_; }

private:
    void browse();
    ImportFields fields() const;
    // The preview, the name the file will get or what is wrong, and whether Import may be pressed.
    void showState();

    UserInterface& ui_;
    std::filesystem::path workingDirectory_;
    ReturnsImporter import_;
    bool read_ = false;
    std::optional<std::filesystem::path> written_;

    QLineEdit* file_;
    QLineEdit* name_;
    QComboBox* type_;
    QLineEdit* symbol_;
    QPlainTextEdit* preview_;
    QLabel* target_;
    QPushButton* importButton_;
};

}  // namespace marivelt
