#pragma once

#include "app/settings_store.hpp"
#include "app/user_interface.hpp"
#include "ui/page_printer.hpp"

#include <QMainWindow>

#include <filesystem>
#include <string>

class QPlainTextEdit;
class QPrinter;

namespace marivelt {

class FindBar;

// "Optimized Results": the report viewer's text in a window of its own,
// resizable, in a fixed-pitch type large enough to read, with Find, Copy,
// Save As and Print. The main window keeps one and shows in it whatever its
// viewer shows.
class ReportWindow : public QMainWindow {
    Q_OBJECT

public:
    // Save As asks through `ui` for the file, starting in `workingDirectory`;
    // printed pages carry `pageHeader`.
    ReportWindow(UserInterface& ui, std::filesystem::path workingDirectory, PageHeader pageHeader = {},
                 QWidget* parent = nullptr);

    // Keeps the window's size and place, and Save As's last folder, in
    // `settings`, and takes the size and place kept there now. Until this
    // is called they are kept for the window's life only.
    void useSettings(SettingsStore& settings);

    // Shows the text, CR LF between lines. A `flowing` text (the welcome
    // text) wraps at the window's width; a report keeps its columns.
    void showReport(const std::string& text, bool flowing);
    const std::string& report() const { return report_; }

    FindBar* findBar() const { return find_; }

    // The selection to the clipboard, or the whole text when nothing is selected.
    void copy();

    // Writes the text exactly as shown, CR LF lines, to a file the user
    // chooses, replacing it in one step. Returns whether it was written; the
    // user is told why when it could not be.
    bool saveAs();

    // Shows a preview of the pages, from which the user prints.
    void print();
    // The text on the printer's pages (see page_printer.hpp).
    void printTo(QPrinter& printer) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    PrintJob pages() const;

    UserInterface& ui_;
    MemorySettings ownSettings_;
    SettingsStore* settings_ = &ownSettings_;
    std::filesystem::path workingDirectory_;
    PageHeader pageHeader_;
    std::string report_;
    QPlainTextEdit* text_;
    FindBar* find_;
};

}  // namespace marivelt
