#pragma once

#include "app/user_interface.hpp"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <optional>

class QLineEdit;
class QRadioButton;

namespace marivelt {

// The six-fund search's report in one question: every row or the
// efficient frontier only, and the file to save it in, which may be left
// empty (the report is then shown and can be saved from its window later).
class SixFundReportDialog : public QDialog {
    Q_OBJECT

public:
    using Browse = std::function<std::optional<std::filesystem::path>()>;
    using ConfirmReplace = std::function<bool(const std::filesystem::path&)>;

    // `request` is the save dialog's: a typed name is taken in its folder
    // and given its filter's extension. `browse` opens the save dialog;
    // `confirmReplace` asks before a typed name replaces a file. `searched`
    // heads the dialog: which years the search went over.
    SixFundReportDialog(const FileDialogRequest& request, const std::string& searched, Browse browse,
                        ConfirmReplace confirmReplace, QWidget* parent = nullptr);

    SixFundReportChoice choice() const;

    void accept() override;

private:
    std::optional<std::filesystem::path> typedFile() const;

    FileDialogRequest request_;
    Browse browse_;
    ConfirmReplace confirmReplace_;
    std::optional<std::filesystem::path> browsed_;
    QRadioButton* allRows_;
    QRadioButton* frontierRows_;
    QLineEdit* file_;
};

}  // namespace marivelt
