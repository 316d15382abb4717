#include "app/analyzer.hpp"

#include "files/allocation_tables.hpp"
#include "files/file_error.hpp"
#include "app/messages.hpp"
#include "app/remembered_folders.hpp"
#include "app/year_notices.hpp"
#include "files/six_fund_report.hpp"
#include "files/text_file.hpp"

namespace marivelt {
namespace {

// The busy pointer from the start of a search to its end, whichever way it ends.
class BusyPointer {
public:
    explicit BusyPointer(UserInterface& ui) : ui_(ui) { ui_.setBusy(true); }
    ~BusyPointer() { release(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

    void release() {
        if (busy_) {
            busy_ = false;
            ui_.setBusy(false);
        }
    }

private:
    UserInterface& ui_;
    bool busy_ = true;
};

constexpr const char* kNotSixFunds = "You have not selected six funds";

}  // namespace

bool Analyzer::searchAllocations(AllocationRange range) {
    if (!state_.allSixLoaded) {
        ui_.showMessage({kNotSixFunds, MessageButtons::Ok, MessageIcon::None, ""});
        return false;
    }
    if (state_.commonYears == 0) {
        showWarning(ui_, noSharedYearNotice(state_));
        return false;
    }
    clearReport();
    return runSixFundSearch(range);
}

bool Analyzer::runSixFundSearch(AllocationRange range) {
    BusyPointer busy(ui_);
    const AllocationTableFile table = allocationTableFile(range);
    std::vector<AllocationRow> allocations;
    try {
        allocations = readAllocationTable(tablePath(table.name), table.rows);
    } catch (const FileError& error) {
        busy.release();
        showWarning(ui_, failureText("The allocation table could not be read.", error));
        return false;
    }
    std::vector<RankedAllocation> ranked;
    ui_.runTask([&] {
        ranked = rankAllocations(state_.windowTable, state_.commonYears, allocations, [this] { ui_.processEvents(); });
    });

    const MessageAnswer answer =
        ui_.showMessage({"Print all results or efficient frontier only.  Yes for all.  No for efficient frontier",
                         MessageButtons::YesNo, MessageIcon::Question, ""});
    const auto lines = sixFundReportLines(state_.loadedFundNames, ranked,
                                          answer == MessageAnswer::Yes ? ReportRows::All : ReportRows::Frontier);
    const auto written = writeReport(lines);
    if (!written) {
        return false;
    }
    state_.report.text = joinLines(lines);
    state_.lastSixFundRanking = std::move(ranked);
    state_.resultPending = true;
    busy.release();
    fundtype();
    return true;
}

// Asks where to save a report and writes it whole: a report that cannot be
// written leaves no part of itself behind, and the user is told why. A
// cancelled dialog ends the search without a word.
std::optional<std::filesystem::path> Analyzer::writeReport(const std::vector<std::string>& lines) {
    const auto chosen = askForFileIn(ui_, settings(), FolderPurpose::Reports,
                                     {FileDialogMode::Save, workingDirectory_, "Optimized Fund File(*.off)|*.off",
                                      kOverwritePrompt | kCreatePrompt});
    state_.reportPath = chosen ? chosen->string() : std::string();
    if (!chosen) {
        return std::nullopt;
    }
    try {
        replaceFile(*chosen, joinLines(lines));
    } catch (const FileError& error) {
        showWarning(ui_, failureText("The report could not be saved.", error));
        return std::nullopt;
    }
    return chosen;
}

}  // namespace marivelt
