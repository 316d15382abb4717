/*
 * Gives the default two-step way of choosing the six-fund report: a Yes/No question about the
 * rows, then the file dialog.
 */
#include "user_interface.hpp"

namespace marivelt {

std::optional<SixFundReportChoice> UserInterface::chooseSixFundReport(const FileDialogRequest& request,
                                                                     const std::string& /*searched*/) {
    // The question comes before the dialog. Yes selects all rows, and any other answer selects the
    // frontier only.
    const MessageAnswer answer =
        showMessage({kSixFundRowsQuestion, MessageButtons::YesNo, MessageIcon::Question, ""});
    auto file = chooseFile(request);
    // An empty path counts as a cancel, just like no path, so no choice is returned with an empty
    // file.
    if (!file || file->empty()) {
        return std::nullopt;
    }
    return SixFundReportChoice{answer == MessageAnswer::Yes ? ReportRows::All : ReportRows::Frontier,
                               std::move(file)};
}

}  // namespace marivelt
