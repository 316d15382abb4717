#include "import_dialog.hpp"
#include "ui/qt_text.hpp"

#include "app/messages.hpp"
#include "engine/style_grid.hpp"
#include "files/file_error.hpp"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace marivelt {
namespace {

// The 29 type codes, in the order of the fund data editor's list.
QStringList typeCodes() {
    QStringList codes;
    for (int cell = 0; cell < kStyleCellCount; ++cell) {
        codes << qt(styleCellCode(cell));
    }
    codes.sort();
    return codes;
}

}  // namespace

ImportDialog::ImportDialog(UserInterface& ui, std::filesystem::path workingDirectory, char decimalSeparator,
                           QWidget* parent)
    : QDialog(parent), ui_(ui), workingDirectory_(std::move(workingDirectory)),
      import_(workingDirectory_, decimalSeparator) {
    setObjectName("ImportDialog");
    setWindowTitle("Import Returns");

    file_ = new QLineEdit(this);
    file_->setObjectName("ImportFile");
    auto* browse = new QPushButton("&Browse...", this);
    browse->setObjectName("ImportBrowse");
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse);

    name_ = new QLineEdit(this);
    name_->setObjectName("ImportName");
    type_ = new QComboBox(this);
    type_->setObjectName("ImportType");
    type_->addItems(typeCodes());
    symbol_ = new QLineEdit(this);
    symbol_->setObjectName("ImportSymbol");
    symbol_->setMaxLength(5);

    preview_ = new QPlainTextEdit(this);
    preview_->setObjectName("ImportPreview");
    preview_->setReadOnly(true);
    preview_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    preview_->setMinimumHeight(200);
    target_ = new QLabel(this);
    target_->setObjectName("ImportTarget");
    target_->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    importButton_ = buttons->addButton("&Import", QDialogButtonBox::AcceptRole);
    importButton_->setObjectName("ImportButton");

    auto* form = new QFormLayout;
    // A row of several widgets takes its Alt letter from a label with a buddy.
    auto* fileLabel = new QLabel("CSV &file:", this);
    fileLabel->setBuddy(file_);
    form->addRow(fileLabel, fileRow);
    form->addRow("Fund &name:", name_);
    form->addRow("&Type:", type_);
    form->addRow("&Symbol:", symbol_);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(new QLabel("Years and returns the file will hold:", this));
    column->addWidget(preview_, 1);
    column->addWidget(target_);
    column->addWidget(buttons);

    connect(browse, &QPushButton::clicked, this, &ImportDialog::browse);
    connect(file_, &QLineEdit::editingFinished, this, [this] {
        if (!file_->text().isEmpty()) {
            readFile(pathOf(file_->text()));
        }
    });
    connect(name_, &QLineEdit::textChanged, this, &ImportDialog::showState);
    connect(type_, &QComboBox::currentIndexChanged, this, &ImportDialog::showState);
    connect(symbol_, &QLineEdit::textChanged, this, &ImportDialog::showState);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Import closes the dialog only once the file is written.
    connect(importButton_, &QPushButton::clicked, this, &ImportDialog::importFile);
    showState();
    resize(520, 480);
}

void ImportDialog::browse() {
    const auto chosen = askForFile(ui_, {FileDialogMode::Open, workingDirectory_, "CSV File(*.csv)|*.csv", 0});
    if (chosen) {
        file_->setText(QString::fromStdU16String(chosen->u16string()));
        readFile(*chosen);
    }
}

void ImportDialog::readFile(const std::filesystem::path& csvFile) {
    try {
        import_.read(csvFile);
        read_ = true;
    } catch (const FileError& error) {
        read_ = false;
        showWarning(ui_, failureText("The returns could not be imported.", error));
    }
    showState();
}

ImportFields ImportDialog::fields() const {
    return {fileText(name_->text()), fileText(type_->currentText()), fileText(symbol_->text())};
}

void ImportDialog::showState() {
    QStringList lines;
    if (read_) {
        for (const auto& row : import_.preview()) {
            lines << qt(row.year + "  " + row.returnText + "%");
        }
        if (!import_.returns().leftOut.empty()) {
            lines << "" << "Left out:";
            for (const auto& year : import_.returns().leftOut) {
                lines << QString("%1: %2").arg(year.year).arg(qt(year.why));
            }
        }
    }
    preview_->setPlainText(lines.join('\n'));
    const auto fault = import_.fieldFault(fields());
    if (!read_) {
        target_->setText("Choose the CSV file of prices or yearly returns.");
    } else if (fault) {
        target_->setText(qt(*fault));
    } else {
        target_->setText("The file will be saved as \"" + qt(import_.fileName(fields())) + "\".");
    }
    importButton_->setEnabled(read_ && !fault);
}

bool ImportDialog::importFile() {
    if (!read_) {
        return false;
    }
    const auto saved = import_.saveAsking(ui_, fields());
    if (!saved) {
        return false;
    }
    written_ = saved;
    accept();
    return true;
}

}  // namespace marivelt
