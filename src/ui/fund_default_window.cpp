/*
 * Builds the default fund list dialog: a folder browser of "*.lst" files starting at the
 * analyzer's working directory, a name box, two radio options, and Accept and Cancel. The dialog
 * keeps a DefaultListChooser current as the user works. Every change to the name box's text and to
 * the option is passed to it. Clicking a file in the browser fills the name box, which passes the
 * name on in turn. Accept asks the chooser to apply the choice, and the dialog closes only when
 * the chooser reports success.
 */
#include "fund_default_window.hpp"
#include "ui/qt_text.hpp"

#include "ui/folder_browser.hpp"
#include "ui/twips.hpp"
#include "ui/window_placement.hpp"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace marivelt {

FundDefaultWindow::FundDefaultWindow(Analyzer& analyzer, std::function<void()> reloadDefault, QWidget* parent)
    : QDialog(parent), analyzer_(analyzer), reloadDefault_(std::move(reloadDefault)) {
    setObjectName("Funddef");
    setWindowTitle("Marivelt");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(fromTwips(4725), fromTwips(4275));
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(silver);
    setAutoFillBackground(true);

    // Parented to the dialog, so it is deleted with it. No pointer is kept, because only its
    // signal is used.
    auto* browser = new FolderBrowser(this, "*.lst", qtPath(analyzer_.workingDirectory()));
    browser->place(twipsRect(240, 120, 4215, 315), twipsRect(240, 610, 2175, 1665), twipsRect(2640, 600, 1815, 1650));
    listName_ = new QLineEdit(this);
    listName_->setObjectName("Text1");
    listName_->setGeometry(twipsRect(2640, 2610, 1815, 285));
    connect(listName_, &QLineEdit::textChanged, this,
            [this](const QString& name) { chooser_.setName(fileText(name)); });
    // Setting the box text fires textChanged, so a clicked file reaches the chooser through the
    // same path as typing.
    connect(browser, &FolderBrowser::fileClicked, listName_, &QLineEdit::setText);
    buildOptions();
    buildButtons();

    centreOnScreen(*this);
}

void FundDefaultWindow::buildOptions() {
    auto* useFile = new QRadioButton("Use This File as Default", this);
    useFile->setObjectName("Option1_0");
    useFile->setGeometry(twipsRect(480, 2640, 2055, 255));
    // Checked before the toggled connection below exists, so this starting state is not passed to
    // the chooser through that lambda.
    useFile->setChecked(true);
    auto* noDefault = new QRadioButton("No Default", this);
    noDefault->setObjectName("Option1_1");
    noDefault->setGeometry(twipsRect(480, 3120, 1935, 255));
    // Tab as the window reads: the option, then the file it makes the default.
    setTabOrder(useFile, listName_);
    connect(useFile, &QRadioButton::toggled, this, [this](bool checked) {
        // The two radio buttons share a parent and are auto-exclusive by default. toggled on
        // useFile therefore fires for both choices: checked means this file, unchecked means the
        // other button was chosen.
        chooser_.setOption(checked ? DefaultListChooser::Option::UseThisFile : DefaultListChooser::Option::NoDefault);
    });
}

void FundDefaultWindow::buildButtons() {
    auto* acceptButton = new QPushButton("Accept", this);
    acceptButton->setObjectName("Command1");
    acceptButton->setGeometry(twipsRect(480, 3600, 1335, 375));
    // As the default button, Accept answers Enter pressed in the dialog.
    acceptButton->setDefault(true);
    connect(acceptButton, &QPushButton::clicked, this, &FundDefaultWindow::acceptChoice);
    auto* cancelButton = new QPushButton("Cancel", this);
    cancelButton->setObjectName("Command2");
    cancelButton->setGeometry(twipsRect(2880, 3600, 1335, 375));
    // Closing discards the choice; WA_DeleteOnClose then deletes the dialog.
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);
}

// The window stays open when the chooser refused the name, so the user can
// pick another.
void FundDefaultWindow::acceptChoice() {
    if (chooser_.accept(analyzer_.userInterface(), analyzer_.workingDirectory(), reloadDefault_)) {
        close();
    }
}

}  // namespace marivelt
