#include "six_fund_report_dialog.hpp"
#include "ui/qt_text.hpp"

#include "app/file_filter.hpp"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace marivelt {

SixFundReportDialog::SixFundReportDialog(const FileDialogRequest& request, const std::string& searched, Browse browse,
                                         ConfirmReplace confirmReplace, QWidget* parent)
    : QDialog(parent), request_(request), browse_(std::move(browse)), confirmReplace_(std::move(confirmReplace)) {
    setObjectName("SixFundReportDialog");
    setWindowTitle("Optimize Report");

    auto* rows = new QGroupBox("Report", this);
    allRows_ = new QRadioButton("&All results", rows);
    allRows_->setObjectName("allresults");
    allRows_->setChecked(true);
    frontierRows_ = new QRadioButton("&Efficient frontier only", rows);
    frontierRows_->setObjectName("frontieronly");
    frontierRows_->setToolTip("For each return, only the allocation with the lowest deviation");
    auto* rowColumn = new QVBoxLayout(rows);
    rowColumn->addWidget(allRows_);
    rowColumn->addWidget(frontierRows_);

    file_ = new QLineEdit(this);
    file_->setObjectName("reportfile");
    file_->setPlaceholderText("Not saved: shown only");
    file_->setClearButtonEnabled(true);
    file_->setMinimumWidth(file_->fontMetrics().averageCharWidth() * 40);
    auto* choose = new QPushButton("&Browse...", this);
    choose->setObjectName("reportbrowse");
    connect(choose, &QPushButton::clicked, this, [this] {
        if (auto chosen = browse_()) {
            browsed_ = *chosen;
            file_->setText(qtPath(*chosen));
        }
    });
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(choose);
    auto* fields = new QFormLayout;
    auto* saveLabel = new QLabel("&Save in:", this);
    saveLabel->setBuddy(file_);
    fields->addRow(saveLabel, fileRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName("reportbuttons");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* searchedYears = new QLabel(qt(searched), this);
    searchedYears->setObjectName("searchedyears");
    searchedYears->setWordWrap(true);

    auto* column = new QVBoxLayout(this);
    column->addWidget(searchedYears);
    column->addWidget(rows);
    column->addLayout(fields);
    column->addWidget(buttons);
}

// A typed name without a folder is taken in the dialog's folder.
std::optional<std::filesystem::path> SixFundReportDialog::typedFile() const {
    const QString text = file_->text().trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    std::filesystem::path file = pathOf(text);
    if (file.is_relative()) {
        std::filesystem::path folder = request_.initialDirectory;
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) {
            folder = folder.parent_path();
        }
        file = folder / file;
    }
    return withFilterExtension(file, request_.filter);
}

void SixFundReportDialog::accept() {
    // The save dialog asked already about the file it chose.
    const auto file = typedFile();
    std::error_code error;
    if (file && file != browsed_ && std::filesystem::exists(*file, error) && !confirmReplace_(*file)) {
        file_->setFocus();
        return;
    }
    QDialog::accept();
}

SixFundReportChoice SixFundReportDialog::choice() const {
    return {frontierRows_->isChecked() ? ReportRows::Frontier : ReportRows::All, typedFile()};
}

}  // namespace marivelt
