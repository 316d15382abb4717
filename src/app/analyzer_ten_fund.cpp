/*
 * Runs the ten-fund search, which tries each six-fund subset from a subset table against a table
 * of allocations and ranks the subsets by their best allocation. searchTenFunds asks for a list
 * file, and searchTenFundsOver reruns the last list over other years. Both go through
 * searchTenFundList, which hides the progress whenever no report was written. runTenFundSearch
 * loads the list into the selectors, reads the ten fund files and both tables, and runs the search
 * as a UI task with progress posted back to the window. It then writes and shows the report and
 * keeps the results in lastTenFund, so applyTenFundResult can load a ranked row's funds, weights
 * and years.
 */
#include "app/analyzer.hpp"

#include "files/allocation_tables.hpp"
#include "files/file_error.hpp"
#include "files/fund_data_file.hpp"
#include "files/fund_list_file.hpp"
#include "files/funds_window.hpp"
#include "app/messages.hpp"
#include "app/remembered_folders.hpp"
#include "app/year_range.hpp"
#include "files/ten_fund_report.hpp"
#include "engine/ten_fund_search.hpp"
#include "files/text_file.hpp"

#include <algorithm>
#include <filesystem>

namespace marivelt {
namespace {

constexpr int kTenFunds = 10;
// Shown when the window is empty but fundsWindow gave no notice of its own.
constexpr const char* kNoYearChosenHeld = "The ten funds share none of the years chosen.";

// The funds and tables a ten-fund search reads before it starts.
struct TenFundInputs {
    TenFundReturns returns;
    // The number of years in the searched window, and so the number of returns used from each
    // fund.
    int commonYears = 0;
    std::optional<YearSpan> sharedYears;  // every year the ten share
    std::optional<YearSpan> years;        // the years searched
    // Weights of each row of the wide allocation table, read with its spread column skipped.
    std::vector<std::array<float, 6>> allocations;
    // Each subset lists six 1-based numbers into the ten-name list.
    std::vector<FundSubset> subsets;
};

}  // namespace

bool Analyzer::searchTenFunds(std::optional<YearSpan> years) {
    const auto chosen = askForFileIn(ui_, settings(), FolderPurpose::Lists,
                                     {FileDialogMode::Open, workingDirectory_, "Max Fund List Files (*.lst)| *.lst",
                                      kOverwritePrompt | kCreatePrompt});
    if (!chosen) {
        return false;
    }
    return searchTenFundList(*chosen, years);
}

bool Analyzer::searchTenFundsOver(YearSpan years) {
    // Without an earlier ten-fund search there is no list to run again.
    if (state_.lastTenFund.listFile.empty()) {
        return false;
    }
    return searchTenFundList(state_.lastTenFund.listFile, years);
}

bool Analyzer::searchTenFundList(const std::filesystem::path& listFile, std::optional<YearSpan> years) {
    const bool written = runTenFundSearch(listFile, years);
    // On any failure, the progress state is reset and hidden, so no stale counter stays on screen.
    if (!written) {
        state_.progress = {};
        ui_.showProgress(state_.progress.text, false);
    }
    return written;
}

// The search on the chosen list, over the years all ten funds share or
// those of them in `years`. The
// fund list and the selectors take the ten funds, so that what the
// selectors offer is what a pick loads; as they then show no six funds, the
// main window's slots are emptied until six are picked. A ten-fund report
// has no best allocation to apply, so no result is left pending.
bool Analyzer::runTenFundSearch(const std::filesystem::path& listFile, std::optional<YearSpan> years) {
    MainState& s = state_;
    // Progress is kept in the state as well as shown, so it moves with the search results when
    // picks are restored.
    auto showProgress = [this](const std::string& text, bool visible) {
        state_.progress = {text, visible};
        ui_.showProgress(text, visible);
    };
    std::vector<std::string> names;
    try {
        names = readFundList(listFile);
    } catch (const FileError& error) {
        showWarning(ui_, failureText("The fund list could not be read.", error));
        return false;
    }
    showProgress("Loading data", true);
    if (static_cast<int>(names.size()) != kTenFunds) {
        ui_.showMessage({"Incorrect number of funds.  Must be ten", MessageButtons::Ok, MessageIcon::None, ""});
        return false;
    }
    // The selectors take the ten names before any fund file is read. Because the list does not
    // hold six funds, fillFundSelectors empties the slots, even if loading fails later.
    s.fundList = names;
    fillFundSelectors();

    TenFundInputs inputs;
    try {
        std::vector<std::vector<FundYear>> funds;
        for (int k = 0; k < kTenFunds; ++k) {
            const auto file = inWorkingDirectory(names[k]);
            std::error_code error;
            // Recorded before createIfMissing makes the file exist; if exists itself fails, the
            // file is not counted as missing.
            const bool wasMissing = !std::filesystem::exists(file, error) && !error;
            createIfMissing(file);
            // A zero-byte file, including one just created, stops the search with a message naming
            // the fund. If the size cannot be read, this check is skipped and readFundFile reports
            // the problem.
            if (std::filesystem::file_size(file, error) == 0 && !error) {
                const std::string why = wasMissing ? " (it was missing and has been created empty)" : "";
                ui_.showMessage(
                    {names[k] + " fund file contains no data" + why, MessageButtons::Ok, MessageIcon::None, ""});
                return false;
            }
            funds.push_back(readFundFile(file));
        }
        auto window = fundsWindow(funds, years);
        if (window.window.years == 0) {
            showWarning(ui_, window.noSharedYear.empty() ? std::string(kNoYearChosenHeld) : window.noSharedYear);
            return false;
        }
        // Computed again without the year limit, to keep every year the ten share beside the years
        // searched.
        inputs.sharedYears = spanOf(fundsWindow(funds).window);
        inputs.years = spanOf(window.window);
        inputs.commonYears = window.window.years;
        std::move(window.returns.begin(), window.returns.end(), inputs.returns.begin());
        inputs.allocations.reserve(kWideAllocationRows);
        for (const auto& row : readAllocationTable(tablePath(kWideAllocationFile), kWideAllocationRows,
                                                   SpreadColumn::Skip)) {
            inputs.allocations.push_back(row.weights);
        }
        inputs.subsets = readSubsetTable(tablePath(kSubsetFile));
    } catch (const FileError& error) {
        showWarning(ui_, failureText("The ten-fund search could not read its data.", error));
        return false;
    }

    std::vector<SubsetBest> best;
    std::vector<int> order;
    ui_.runTask([&] {
        // With 210 subsets, for example, the progress reads "37 of 210 iterations".
        const std::string ofAll = " of " + std::to_string(inputs.subsets.size()) + " iterations";
        best = bestAllocationPerSubset(
            inputs.returns, inputs.commonYears, inputs.allocations, inputs.subsets, [&](int done) {
                // The callback runs inside the task, so progress is posted to the window rather
                // than shown directly. The lambda captures showProgress and the text by value
                // because it runs later.
                ui_.postToWindow([showProgress, text = std::to_string(done) + ofAll] { showProgress(text, true); });
            });
        order = rankSubsets(best, [this] { ui_.processEvents(); });
    });
    // Hides the progress but keeps its last text.
    showProgress(s.progress.text, false);

    TenFundResults results{names, {}, listFile, inputs.sharedYears, inputs.years, inputs.commonYears};
    std::vector<RankedSubset> ranked;
    // order holds subset indices from best to worst. Each row takes the weights of that subset's
    // best allocation row.
    for (const int subset : order) {
        TenFundResult row;
        row.averageReturn = best[subset].averageReturn;
        row.deviation = best[subset].deviation;
        row.weights = inputs.allocations[best[subset].allocationRow];
        for (int k = 0; k < 6; ++k) {
            // Subset entries are 1-based: an entry of 3 gives position 2, which is the third name
            // in the list.
            row.positions[k] = inputs.subsets[subset][k] - 1;
            row.fundNames[k] = names[row.positions[k]];
        }
        // The row is copied into the list that builds the report and moved into the kept results.
        ranked.push_back(row);
        results.ranked.push_back(std::move(row));
    }
    const auto lines = tenFundReportLines(ranked);
    // A cancelled or failed save ends the search without showing the report or replacing
    // lastTenFund.
    if (!writeReport(lines)) {
        return false;
    }
    showReport(lines);
    s.lastTenFund = std::move(results);
    return true;
}

void Analyzer::applyTenFundResult(int rank) {
    const TenFundResults& results = state_.lastTenFund;
    // Ranks outside the kept results are ignored.
    if (rank < 0 || rank >= static_cast<int>(results.ranked.size())) {
        return;
    }
    const TenFundResult& result = results.ranked[rank];
    // The ten-name list is passed along so that the row's positions index the same names the
    // search used.
    applyChosenRow(results.fundList, result.positions, result.weights, results.years);
}

}  // namespace marivelt
