#pragma once

#include "app/analyzer.hpp"
#include "app/default_list_chooser.hpp"

#include <QDialog>

#include <functional>

class QLineEdit;

namespace marivelt {

// "Select Default Fund List" (captioned "Marivelt"): makes a fund list file
// of the working directory the default list, or leaves no default. Widgets
// carry the names of the controls they stand for ("File1", "Text1",
// "Option1_0", ...). Modeless; the window deletes itself when closed, so
// each opening starts afresh.
class FundDefaultWindow : public QDialog {
    Q_OBJECT

public:
    // Messages go through the analyzer's user interface, and browsing starts
    // at its working directory. `reloadDefault` rereads the default list into
    // the main window after every change.
    FundDefaultWindow(Analyzer& analyzer, std::function<void()> reloadDefault, QWidget* parent = nullptr);

private:
    void buildOptions();
    void buildButtons();
    void acceptChoice();

    Analyzer& analyzer_;
    std::function<void()> reloadDefault_;
    DefaultListChooser chooser_;
    QLineEdit* listName_ = nullptr;
};

}  // namespace marivelt
