#pragma once

#include "app/fund_file_editor.hpp"

#include <QMainWindow>

#include <array>
#include <functional>

class QCloseEvent;
class QComboBox;
class QLineEdit;

namespace marivelt {

// "Fund File ": the fund data editor's window. It shows the editor's boxes,
// hands what the user typed back to it, and forwards the File menu.
// Widgets carry the control names ("Text1", "Combo2", "Text5_0" ... "Text5_41").
class FundFileWindow : public QMainWindow {
    Q_OBJECT

public:
    // `currentYear` is the year of the first row: this year, in the program.
    FundFileWindow(UserInterface& ui, const std::filesystem::path& workingDirectory, int currentYear,
                   const NumberFormat& numberFormat, QWidget* parent = nullptr);

    const FundFileEditor& editor() const { return editor_; }
    // Where the open dialog's last folder is kept.
    void useSettings(SettingsStore& settings) { editor_.useSettings(settings); }

    // Shows a fund data file, as Open does with the file chosen.
    void openFile(const std::filesystem::path& file);

    // Told after each command that may have written fund data files (Save,
    // the save asked for before New, Open or closing, an import), so that
    // the main window reads the funds it holds from them again.
    void whenFilesWritten(std::function<void()> filesWritten) { filesWritten_ = std::move(filesWritten); }

protected:
    // Exit and the close button: unsaved changes are asked about first.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls(QWidget* canvas);
    void buildMenu();
    // Runs an editor command on what the boxes hold, then shows the result.
    void run(void (FundFileWindow::*command)());
    void takeTypedText();
    void tellFilesWritten();
    void showBoxes();
    // Row k's return box framed in red, with the reason as its tooltip,
    // while the editor finds its return refused.
    void markReturn(int k);

    void open() { editor_.open(); }
    void newFile() { editor_.newFile(); }
    void save() { editor_.save(); }
    // "Import Returns": a CSV file's returns into a new fund data file.
    void importReturns();

    UserInterface& ui_;
    std::filesystem::path workingDirectory_;
    NumberFormat numberFormat_;
    FundFileEditor editor_;
    std::array<QLineEdit*, 4> header_{};  // Text1 ... Text4
    QComboBox* types_ = nullptr;
    std::array<QLineEdit*, kEditorRows> yearBoxes_{};
    std::array<QLineEdit*, kEditorRows> returnBoxes_{};
    std::function<void()> filesWritten_;
};

}  // namespace marivelt
