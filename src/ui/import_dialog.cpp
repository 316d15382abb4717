/*
 * Reads CSV files of prices or yearly returns into import_, lets the user set each fund's name,
 * type, symbol and kept years, previews the years and returns, and writes fund data files. Every
 * widget edit is handed to import_, and showState then redraws the preview, status, target text
 * and year choosers from import_, so import_ holds the state and the widgets mirror it. While
 * showing_ is set, widgets are being filled from import_, and their change signals are not written
 * back. After an import, the dialog stays open with a follow-up group only if offerFollowUp has
 * given it an analyzer and a command runner; otherwise it closes.
 */
#include "import_dialog.hpp"
#include "ui/report_font.hpp"
#include "ui/qt_text.hpp"

#include "app/messages.hpp"
#include "engine/style_grid.hpp"
#include "engine/text_utils.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace marivelt {
namespace {

// A description and a pattern, split by a vertical bar, handed to the file dialog request.
constexpr const char* kCsvFilter = "CSV File(*.csv)|*.csv";
// The type an imported fund has until the user picks one: Unknown.
constexpr const char* kImportDefaultTypeCode = "it";

// The 29 types, in the order of the fund data editor's list, each shown
// with its meaning and holding its code.
void addTypes(QComboBox& types) {
    // Each code is taken from its style cell, then sorted as text, so the list order follows the
    // codes and not the cell numbers.
    QStringList codes;
    for (int cell = 0; cell < kStyleCellCount; ++cell) {
        codes << qt(styleCellCode(cell));
    }
    codes.sort();
    for (const QString& code : codes) {
        types.addItem(qt(typeCodeWithMeaning(fileText(code))), code);
    }
}

// "\"A.mfd\", \"B.mfd\"": the names of the files, in their order.
QString quotedNames(const std::vector<std::string>& names) {
    // An empty list gives an empty string.
    QStringList quoted;
    for (const auto& name : names) {
        quoted << "\"" + qt(name) + "\"";
    }
    return quoted.join(", ");
}

// A chooser of the first or last year to keep, its year in plain digits
// (a spin box groups none). Years have four digits, so a year being typed
// counts only once its fourth digit is in.
QSpinBox* importYearBox(const char* name, const char* toolTip, QWidget* parent) {
    // The box gets no range here; showYears sets it from the chosen fund's years.
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setToolTip(toolTip);
    return box;
}

QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* pushButton = new QPushButton(text, parent);
    pushButton->setObjectName(name);
    // Not auto-default, so Enter typed in a field does not press one of these buttons.
    pushButton->setAutoDefault(false);
    return pushButton;
}

}  // namespace

// import_ is built from the member workingDirectory_, not the moved-from parameter, so
// workingDirectory_ must be initialized before import_.
ImportDialog::ImportDialog(UserInterface& ui, std::filesystem::path workingDirectory,
                           const NumberFormat& numberFormat, QWidget* parent)
    : QDialog(parent), ui_(ui), workingDirectory_(std::move(workingDirectory)), import_(workingDirectory_, numberFormat) {
    setObjectName("ImportDialog");
    setWindowTitle("Import Returns");

    file_ = new QLineEdit(this);
    file_->setObjectName("ImportFile");
    auto* browse = button("&Browse...", "ImportBrowse", this);
    wide_ = new QCheckBox("&Wide CSV: a column per fund", this);
    wide_->setObjectName("ImportWide");
    wide_->setToolTip("A date or year column and one column of prices or returns per fund, named by its header");
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse);
    // Each holds the character it stands for; none: the file says.
    delimiter_ = new QComboBox(this);
    delimiter_->setObjectName("ImportDelimiter");
    // An empty item makes layoutChoice leave that part of the layout unset, for the file to
    // decide.
    delimiter_->addItem("Found in the file", QString());
    delimiter_->addItem("Commas", ",");
    delimiter_->addItem("Semicolons", ";");
    delimiter_->addItem("Tabs", "\t");
    delimiter_->addItem("Vertical bars", "|");
    decimal_ = new QComboBox(this);
    decimal_->setObjectName("ImportDecimal");
    decimal_->addItem("Found in the file", QString());
    decimal_->addItem("Point (12.5)", ".");
    decimal_->addItem("Comma (12,5)", ",");
    for (QComboBox* choice : {delimiter_, decimal_}) {
        choice->setToolTip("Spreadsheets write \";\" between fields where the decimal mark is a comma; a figure "
                           "such as \"1,234\" with nothing else to tell the mark by needs it chosen");
    }

    funds_ = new QListWidget(this);
    funds_->setObjectName("ImportFunds");
    funds_->setMaximumHeight(110);
    name_ = new QLineEdit(this);
    name_->setObjectName("ImportName");
    type_ = new QComboBox(this);
    type_->setObjectName("ImportType");
    addTypes(*type_);
    // A fund's type is the user's to choose; until then, Unknown.
    type_->setCurrentIndex(type_->findData(kImportDefaultTypeCode));
    symbol_ = new QLineEdit(this);
    symbol_->setObjectName("ImportSymbol");
    // Symbols are at most five characters.
    symbol_->setMaxLength(5);
    fromYear_ = importYearBox("importFromYear",
                              "The oldest year the file keeps; at most 21 years fit in a fund data file", this);
    toYear_ =
        importYearBox("importToYear", "The newest year the file keeps; at most 21 years fit in a fund data file", this);

    preview_ = new QPlainTextEdit(this);
    preview_->setObjectName("ImportPreview");
    preview_->setReadOnly(true);
    preview_->setFont(withEvenAdvances(QFontDatabase::systemFont(QFontDatabase::FixedFont)));
    preview_->setMinimumHeight(160);
    status_ = new QLabel(this);
    status_->setObjectName("ImportStatus");
    layout_ = new QLabel(this);
    layout_->setObjectName("ImportLayout");
    target_ = new QLabel(this);
    target_->setObjectName("ImportTarget");
    target_->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    importButton_ = buttons->addButton("&Import", QDialogButtonBox::AcceptRole);
    importButton_->setObjectName("ImportButton");

    followUpBox_ = new QGroupBox("The funds just written", this);
    followUpBox_->setObjectName("ImportFollowUp");
    slot_ = new QComboBox(followUpBox_);
    slot_->setObjectName("ImportSlot");
    // Shown as 1 to 6; the combo box index, 0 to 5, is what putIntoSlot receives.
    for (int slot = 1; slot <= 6; ++slot) {
        slot_->addItem(QString("Slot %1").arg(slot));
    }
    auto* putIntoSlot = button("&Put into fund slot\u2026", "ImportPutIntoSlot", followUpBox_);
    putIntoSlot->setToolTip("Loads the fund chosen above into the slot, as a pick in its fund selector does");
    auto* addToList = button("&Add to the current fund list", "ImportAddToList", followUpBox_);
    auto* newList = button("&Make a new fund list of them", "ImportNewList", followUpBox_);
    auto* openEditor = button("Open in t&he fund data editor", "ImportOpenEditor", followUpBox_);
    auto* close = button("Clos&e", "ImportClose", followUpBox_);
    auto* followUpGrid = new QGridLayout(followUpBox_);
    followUpGrid->addWidget(putIntoSlot, 0, 0);
    followUpGrid->addWidget(slot_, 0, 1);
    followUpGrid->addWidget(addToList, 1, 0, 1, 2);
    followUpGrid->addWidget(newList, 2, 0, 1, 2);
    followUpGrid->addWidget(openEditor, 3, 0, 1, 2);
    followUpGrid->addWidget(close, 4, 1);
    // Hidden until the files are written; showFollowUp reveals it.
    followUpBox_->hide();

    auto* form = new QFormLayout;
    // A row of several widgets takes its Alt letter from a label with a buddy.
    auto* fileLabel = new QLabel("CSV &files:", this);
    fileLabel->setBuddy(file_);
    form->addRow(fileLabel, fileRow);
    form->addRow("", wide_);
    form->addRow("Fie&lds separated by:", delimiter_);
    form->addRow("&Decimal mark:", decimal_);
    form->addRow("F&unds:", funds_);
    form->addRow("Fund &name:", name_);
    form->addRow("&Type:", type_);
    form->addRow("&Symbol:", symbol_);
    auto* yearsRow = new QHBoxLayout;
    // Each label's buddy gives its spin box the Alt letter in its text.
    for (const auto& [text, box] : {std::pair{"F&rom:", fromYear_}, std::pair{"T&o:", toYear_}}) {
        auto* label = new QLabel(text, this);
        label->setBuddy(box);
        yearsRow->addWidget(label);
        yearsRow->addWidget(box);
    }
    yearsRow->addStretch(1);
    form->addRow("Years to keep:", yearsRow);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(new QLabel("Years and returns the file will hold:", this));
    column->addWidget(preview_, 1);
    column->addWidget(status_);
    column->addWidget(layout_);
    column->addWidget(target_);
    column->addWidget(buttons);
    column->addWidget(followUpBox_);

    connect(browse, &QPushButton::clicked, this, &ImportDialog::browse);
    connect(file_, &QLineEdit::editingFinished, this, [this] {
        // An empty field reads nothing and leaves the funds already read.
        if (!file_->text().isEmpty()) {
            readFile(pathOf(file_->text()));
        }
    });
    for (QComboBox* choice : {delimiter_, decimal_}) {
        connect(choice, &QComboBox::currentIndexChanged, this, [this] {
            // A copy is passed because readFiles reassigns chosen_ from its argument. Changing
            // either choice rereads the same files with the new layout.
            if (!chosen_.empty()) {
                readFiles(std::vector<std::filesystem::path>(chosen_));
            }
        });
    }
    connect(funds_, &QListWidget::currentRowChanged, this, &ImportDialog::showChosenFund);
    for (QLineEdit* box : {name_, symbol_}) {
        connect(box, &QLineEdit::textChanged, this, &ImportDialog::takeFields);
    }
    connect(type_, &QComboBox::currentIndexChanged, this, &ImportDialog::takeFields);
    // Each box reports which end of the kept span it moves.
    connect(fromYear_, &QSpinBox::valueChanged, this, [this](int year) { takeYearEnd(KeptYearsEnd::Oldest, year); });
    connect(toYear_, &QSpinBox::valueChanged, this, [this](int year) { takeYearEnd(KeptYearsEnd::Newest, year); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Import closes the dialog, or shows the follow-up, only once the files are written.
    connect(importButton_, &QPushButton::clicked, this, &ImportDialog::importFile);
    connect(putIntoSlot, &QPushButton::clicked, this, [this] {
        const int slot = slot_->currentIndex();
        runCommand_("Put into fund slot " + std::to_string(slot + 1),
                    [this, fund = static_cast<std::size_t>(std::max(0, funds_->currentRow())), slot] {
                        followUp_->putIntoSlot(fund, slot);
                    });
    });
    connect(addToList, &QPushButton::clicked, this,
            [this] { runCommand_("Add to the current fund list", [this] { followUp_->addToCurrentList(); }); });
    connect(newList, &QPushButton::clicked, this,
            [this] { runCommand_("Make a new fund list", [this] { followUp_->makeNewList(); }); });
    connect(openEditor, &QPushButton::clicked, this, [this] {
        // written_ follows the order of import_'s file names, so the row picks the written file of
        // the fund chosen.
        fileToEdit_ = written_.at(static_cast<std::size_t>(std::max(0, funds_->currentRow())));
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // With nothing read yet, this shows the prompt to choose files and leaves Import disabled.
    showState();
    resize(560, 600);
}

void ImportDialog::offerFollowUp(Analyzer& analyzer, CommandRunner runCommand) {
    analyzer_ = &analyzer;
    // analyzer_ and runCommand_ are set together, so importFile's check of analyzer_ also guards
    // runCommand_.
    runCommand_ = std::move(runCommand);
}

void ImportDialog::browse() {
    const FileDialogRequest request{FileDialogMode::Open, workingDirectory_, kCsvFilter, 0};
    std::vector<std::filesystem::path> chosen;
    // A wide CSV holds every fund in one file, so only one file is asked for; otherwise several
    // may be chosen.
    if (wide_->isChecked()) {
        if (const auto file = askForFile(ui_, request)) {
            chosen.push_back(*file);
        }
    } else {
        chosen = ui_.chooseFiles(request);
    }
    // A cancelled dialog changes nothing.
    if (chosen.empty()) {
        return;
    }
    QStringList shown;
    for (const auto& file : chosen) {
        shown << qtPath(file);
    }
    // The names are joined with "; " for display only.
    file_->setText(shown.join("; "));
    readFiles(chosen);
}

CsvLayoutChoice ImportDialog::layoutChoice() const {
    CsvLayoutChoice layout;
    const QString separator = delimiter_->currentData().toString();
    const QString mark = decimal_->currentData().toString();
    if (!separator.isEmpty()) {
        // Only the first character is used, as a Latin-1 byte; for example the "Tabs" item gives
        // '\t'.
        layout.fieldSeparator = separator.at(0).toLatin1();
    }
    if (!mark.isEmpty()) {
        layout.decimalMark = mark.at(0).toLatin1();
    }
    return layout;
}

void ImportDialog::readFiles(const std::vector<std::filesystem::path>& csvFiles) {
    // The type now chosen is handed to readChosen along with the files.
    const std::string typeCode = fileText(type_->currentData().toString());
    chosen_ = csvFiles;
    import_.readChosen(ui_, csvFiles, wide_->isChecked(), typeCode, layoutChoice());
    // Clearing and refilling the list changes its current row; showing_ makes showChosenFund
    // ignore those changes.
    showing_ = true;
    funds_->clear();
    for (std::size_t k = 0; k < import_.fundCount(); ++k) {
        funds_->addItem(qt(import_.source(k)));
    }
    showing_ = false;
    // Setting row 0 after showing_ is cleared loads the first fund's fields; with no funds, row -1
    // leaves the fields as they were.
    funds_->setCurrentRow(import_.fundCount() == 0 ? -1 : 0);
    showState();
}

std::optional<std::size_t> ImportDialog::chosenFund() const {
    const int row = funds_->currentRow();
    // A row of -1, or one past the funds import_ holds, means no fund is chosen.
    if (row < 0 || static_cast<std::size_t>(row) >= import_.fundCount()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(row);
}

void ImportDialog::takeFields() {
    const auto fund = chosenFund();
    // Ignored while the widgets are being filled from import_, so filling them does not write back
    // into import_.
    if (showing_ || !fund) {
        return;
    }
    // Name, type code and symbol are always written together, whichever of them changed.
    import_.setFields(*fund, {fileText(name_->text()), fileText(type_->currentData().toString()),
                              fileText(symbol_->text())});
    showState();
}

void ImportDialog::takeYearEnd(KeptYearsEnd end, int year) {
    const auto fund = chosenFund();
    if (showing_ || !fund) {
        return;
    }
    // showState then resets the choosers from import_'s kept years, so they show the span import_
    // holds.
    import_.setKeptYearsEnd(*fund, end, year);
    showState();
}

void ImportDialog::showYears() {
    const auto fund = chosenFund();
    // The previous flag is restored afterwards, because showState may run while showing_ is
    // already set.
    const bool wasShowing = std::exchange(showing_, true);
    // Without a fund the choosers show no year: their lowest stands for none.
    const YearSpan held = fund ? import_.seriesYears(*fund) : YearSpan{1000, 9999};
    const YearSpan kept = fund ? import_.keptYears(*fund) : YearSpan{held.oldest, held.oldest};
    for (const auto& [box, year] : {std::pair{fromYear_, kept.oldest}, std::pair{toYear_, kept.newest}}) {
        box->setSpecialValueText(fund ? QString() : QString(" "));
        // setRange and setValue emit valueChanged, which takeYearEnd ignores while showing_ is
        // set.
        box->setRange(held.oldest, held.newest);
        box->setValue(year);
        // The choosers lock once the files are written.
        box->setEnabled(fund && written_.empty());
    }
    showing_ = wasShowing;
}

void ImportDialog::showChosenFund() {
    const auto fund = chosenFund();
    if (showing_) {
        return;
    }
    showing_ = true;
    if (fund) {
        const ImportFields fields = import_.fields(*fund);
        name_->setText(qt(fields.fundName));
        // The fund's code is lowered before the lookup; a code not in the list gives index -1 and
        // leaves no type chosen.
        type_->setCurrentIndex(type_->findData(qt(toLowerCase(fields.typeCode))));
        symbol_->setText(qt(fields.symbol));
    }
    showing_ = false;
    showState();
}

void ImportDialog::showState() {
    const auto fund = chosenFund();
    showYears();
    QStringList lines;
    layout_->clear();
    if (fund) {
        const ReturnsImporter returns = import_.fund(*fund);
        layout_->setText(qt(csvLayoutText(returns.returns().layout)));
        for (const auto& row : returns.preview()) {
            // Each preview line reads as year, two spaces and the return with a percent sign, for
            // example "2010  12.5%".
            lines << qt(row.year + "  " + row.returnText + "%");
        }
        if (!returns.returns().leftOut.empty()) {
            // Years the import dropped follow after a blank line, each with its reason.
            lines << "" << "Left out:";
            for (const auto& year : returns.returns().leftOut) {
                lines << QString("%1: %2").arg(year.year).arg(qt(year.why));
            }
        }
    }
    preview_->setPlainText(lines.join('\n'));
    const bool read = import_.fundCount() > 0;
    status_->setText(read ? qt(import_.statusText()) : QString());
    const auto fault = import_.fault();
    // The checks go in order: already written, nothing read, a fault, then the names the import
    // will save under.
    if (!written_.empty()) {
        target_->setText("Written: " + quotedNames(import_.fileNames()) + ".");
    } else if (!read) {
        target_->setText("Choose the CSV files of prices or yearly returns, or a wide CSV file.");
    } else if (fault) {
        target_->setText(qt(*fault));
    } else {
        target_->setText((import_.fundCount() == 1 ? "The file will be saved as " : "The files will be saved as ") +
                         quotedNames(import_.fileNames()) + ".");
    }
    // Import is enabled only with funds read, no fault and nothing written yet.
    importButton_->setEnabled(read && !fault && written_.empty());
}

bool ImportDialog::importFile() {
    // Nothing read, or files already written, leaves the dialog unchanged.
    if (import_.fundCount() == 0 || !written_.empty()) {
        return false;
    }
    // When saveAsking returns false nothing is recorded and the dialog stays open for another try.
    if (!import_.saveAsking(ui_)) {
        return false;
    }
    for (const auto& name : import_.fileNames()) {
        // The paths are recorded in the order of import_'s file names, which the follow-up buttons
        // rely on.
        written_.push_back(workingDirectory_ / name);
    }
    if (!analyzer_) {
        accept();
        return true;
    }
    // A file written over may hold a fund of the main window's slots.
    runCommand_(kReadChangedFundsStep, [this] { analyzer_->reloadChangedFunds(); });
    showFollowUp();
    return true;
}

void ImportDialog::showFollowUp() {
    // The follow-up acts on the names just written and on the analyzer given to offerFollowUp.
    followUp_ = std::make_unique<ImportFollowUp>(*analyzer_, import_.fileNames());
    // The funds list stays enabled so a fund can be chosen for the follow-up buttons.
    for (QWidget* input : std::initializer_list<QWidget*>{file_, findChild<QPushButton*>("ImportBrowse"), wide_,
                                                          delimiter_, decimal_, name_, type_, symbol_}) {
        input->setEnabled(false);
    }
    // The funds are written: Close in the follow-up takes the place of Import and Cancel.
    importButton_->parentWidget()->hide();
    // With written_ filled, the target text now says "Written:", and the year choosers and Import
    // are disabled.
    showState();
    followUpBox_->show();
    followUpBox_->findChild<QPushButton*>("ImportPutIntoSlot")->setFocus();
}

std::optional<std::filesystem::path> ImportDialog::written() const {
    // Empty until importFile has written the files.
    if (written_.empty()) {
        return std::nullopt;
    }
    // Only the first file written is returned.
    return written_.front();
}

}  // namespace marivelt
