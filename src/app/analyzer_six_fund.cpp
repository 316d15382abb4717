/*
 * Runs the six-fund allocation search over the loaded funds and writes its report.
 * searchAllocations checks that all six slots are loaded and share at least one year, clears the
 * old report, and hands over to runSixFundSearch. That method reads the allocation table for the
 * range and ranks its rows against windowTable inside a UI task. It then asks where to save and
 * how many rows to report, writes the report, and marks the result pending, so fundtype applies
 * the best row. A BusyPointer keeps the busy pointer up for the whole run.
 */
#include "app/analyzer.hpp"

#include "files/allocation_tables.hpp"
#include "files/file_error.hpp"
#include "app/messages.hpp"
#include "app/remembered_folders.hpp"
#include "app/year_notices.hpp"
#include "app/year_range.hpp"
#include "files/six_fund_report.hpp"
#include "files/text_file.hpp"

namespace marivelt {
namespace {

// The busy pointer from the start of a search to its end, whichever way it ends.
class BusyPointer {
public:
    // The pointer turns busy on construction and is cleared once, by release or by the destructor,
    // so any early return also clears it.
    explicit BusyPointer(UserInterface& ui) : ui_(ui) { ui_.setBusy(true); }
    ~BusyPointer() { release(); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

    // busy_ lets release be called early and again from the destructor while setting the pointer
    // back only once.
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
    // A window of zero years leaves nothing to rank; the notice is built from the current state.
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
        // Released before the warning, so the box does not show under a busy pointer.
        busy.release();
        showWarning(ui_, failureText("The allocation table could not be read.", error));
        return false;
    }
    std::vector<RankedAllocation> ranked;
    // The ranking runs as a UI task, and its callback lets the interface process events between
    // steps.
    ui_.runTask([&] {
        ranked = rankAllocations(state_.windowTable, state_.commonYears, allocations, [this] { ui_.processEvents(); });
    });

    const auto choice =
        ui_.chooseSixFundReport(reportSaveRequest(), searchedYearsSentence(spanOf(state_.commonWindow), state_.commonYears));
    // A cancelled choice leaves reportPath empty and no result pending.
    if (!choice) {
        state_.reportPath.clear();
        return false;
    }
    if (choice->file) {
        rememberFolderOf(settings(), FolderPurpose::Reports, *choice->file);
    }
    const auto lines = sixFundReportLines(state_.loadedFundNames, ranked, choice->rows);
    // The path is set only after a successful write; with no path, applyPendingResult reads the
    // best row from report.text instead of a file.
    state_.reportPath.clear();
    if (choice->file) {
        if (!writeReportTo(*choice->file, lines)) {
            return false;
        }
        state_.reportPath = choice->file->string();
    }
    state_.report.text = joinLines(lines);
    state_.lastSixFundRanking = std::move(ranked);
    // The pending flag makes fundtype call applyPendingResult. The pointer is released first
    // because that call may show a warning.
    state_.resultPending = true;
    busy.release();
    fundtype();
    return true;
}

FileDialogRequest Analyzer::reportSaveRequest() const {
    return {FileDialogMode::Save, lastFolder(*settings_, FolderPurpose::Reports, workingDirectory_),
            "Optimized Fund File(*.off)|*.off", kOverwritePrompt | kCreatePrompt};
}

// Asks where to save a report and writes it. A cancelled dialog ends the
// search without a word.
std::optional<std::filesystem::path> Analyzer::writeReport(const std::vector<std::string>& lines) {
    const auto chosen = askForFileIn(ui_, settings(), FolderPurpose::Reports, reportSaveRequest());
    // A cancelled dialog leaves reportPath empty.
    state_.reportPath = chosen ? chosen->string() : std::string();
    if (!chosen || !writeReportTo(*chosen, lines)) {
        return std::nullopt;
    }
    return chosen;
}

// Writes a report whole: a report that cannot be written leaves no part of
// itself behind, and the user is told why.
bool Analyzer::writeReportTo(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    try {
        replaceFile(file, joinLines(lines));
    } catch (const FileError& error) {
        showWarning(ui_, failureText("The report could not be saved.", error));
        return false;
    }
    return true;
}

}  // namespace marivelt
