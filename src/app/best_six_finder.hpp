#pragma once

#include "app/analyzer.hpp"
#include "app/best_six_progress.hpp"
#include "app/best_six_table.hpp"
#include "app/search_task.hpp"
#include "engine/best_six_search.hpp"
#include "files/allocation_tables.hpp"
#include "files/best_six_report.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace marivelt {

// What the user asks of a search for the best six of many funds.
struct BestSixChoices {
    std::filesystem::path listFile;
    AllocationRange range = AllocationRange::Wide;
    BestSixObjective objective = BestSixObjective::Return;
    BestSixLimits limits;  // its kept and left-out funds are taken from the names below
    int top = 20;
    // Funds of the list, named as the list names them, that every row holds
    // or no row holds.
    std::vector<std::string> keptFunds;
    std::vector<std::string> leftOutFunds;
    // The years searched, of those the funds share; nothing for all of them.
    std::optional<YearSpan> years;
};

class BestSixRun;

// Why a search of `run`'s funds cannot answer the choices, as a message:
// the funds share too few years for the objective, or the limits
// contradict each other, name a fund the list does not hold or contradict
// the list's funds. Nothing when it can; the kept and left-out funds'
// positions are then in `limits`.
std::optional<std::string> bestSixQuestionFault(const BestSixChoices& choices, const BestSixRun& run,
                                                BestSixLimits& limits, const NumberFormat& format);

// Whether two choices ask the same question: the same list, table,
// objective, limits and years, kept and left-out funds among them. The
// number of rows kept does not change which rows are best.
bool sameQuestion(const BestSixChoices& a, const BestSixChoices& b);

// The "Best Six of Many Funds" window without the window. A search reads
// the list's funds from the working folder and the range's table, runs on
// the port's task (another thread in the window) and reports its progress
// on the window's thread; Cancel stops it within 100 ms and leaves the last
// result, the report viewer and the main window as they were. A finished
// search shows its report in the main window's viewer; a chosen row goes
// into the six fund and allocation selectors.
class BestSixFinder {
public:
    using ProgressHandler = std::function<void(const BestSixProgress&)>;

    explicit BestSixFinder(Analyzer& analyzer) : analyzer_(analyzer) {}

    // Asks for a list file in the working folder; nothing when cancelled.
    std::optional<std::filesystem::path> chooseList() const;

    // The calendar years all the funds of a list share, to choose the
    // years searched from; nothing when the list or a fund cannot be read,
    // or their years cannot be lined up.
    std::optional<YearSpan> listYears(const std::filesystem::path& listFile) const;

    // Runs the search; `progress` is called on the window's thread at least
    // every 100 ms. Returns whether a result came: false when an input could
    // not be read (the warning names the file and line), when the funds
    // share too few years for the objective (the warning says why, before
    // any search), when the limits contradict each other or name a fund
    // not in the list (the warning says which, and the list's nearest
    // entry), when they contradict the list's funds (a kept fund's class
    // limited below its least weight, a class to hold a share with none
    // of its funds left; the warning names both) or when cancelled.
    bool search(const BestSixChoices& choices, const ProgressHandler& progress);

    // Stops a running search; called on the window's thread while the
    // search's task runs.
    void cancel() { task_.cancel(); }
    bool running() const { return task_.running(); }

    // The last search's result; its rows best first.
    const std::optional<BestSixOutcome>& outcome() const { return outcome_; }

    // The last result's rows as the table shows them; none without one.
    std::vector<BestSixTableRow> tableRows() const;

    // Forgets the last result once the choices ask another question than
    // the one it answers, so that no row of it can be applied. Returns
    // whether it was forgotten.
    bool choicesChanged(const BestSixChoices& choices);

    // One line on the last result: how much was searched, or why no row
    // was found, and which funds the list names more than once.
    std::string resultSummary() const;

    // A running search's status line (bestSixProgressText): the subsets it
    // may choose, with the kept funds and without those left out, and the
    // time left once the search has run a second.
    std::string progressText(const BestSixProgress& progress) const;

    // Where the time of a search is taken from: the steady clock, unless a
    // test gives another.
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    void useClock(Clock clock) { clock_ = std::move(clock); }

    // The window's status line once a search asked for there ended: the
    // result's summary when one came, else why none came (for choices the
    // search refused, the warning it showed). `ran` is false
    // when the main window refused the search, a command of its own running.
    std::string searchEndText(bool ran) const;

    // Makes the searched list the main window's fund list and puts row
    // `rank` (0 the best) into its selectors: the six funds, their weights
    // and the years searched.
    void applyRow(int rank);

private:
    // How the last search ended; Failed: its data could not be read;
    // Refused: the funds share too few years for the objective, or the
    // limits cannot hold (refusal_ says why).
    enum class SearchEnd { Found, Cancelled, Failed, Refused };

    Analyzer& analyzer_;
    SearchEnd lastEnd_ = SearchEnd::Failed;
    std::string refusal_;
    SearchTask task_;
    std::optional<BestSixOutcome> outcome_;
    BestSixChoices answered_;                 // what outcome_ answers
    std::vector<std::string> searchedYears_;  // the labels of the years outcome_ covers, newest first
    std::optional<YearSpan> searchedSpan_;     // those years, when they are calendar years
    std::string repeatedNote_;                // on the funds the list of outcome_ names more than once
    Clock clock_ = &std::chrono::steady_clock::now;
    // Of the search running or last run: the subsets it may choose, and when it started.
    ChoosableSubsets choosable_;
    std::chrono::steady_clock::time_point started_{};
};

}  // namespace marivelt
