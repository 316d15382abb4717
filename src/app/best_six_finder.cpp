/*
 * Drives one best-six search from the window's choices to a shown result. search reads the list,
 * its funds and the range's table into a BestSixRun and refuses choices that bestSixQuestionFault
 * faults. Otherwise it runs the search on task_ and keeps the outcome together with the choices,
 * year labels and repeated-name note it answers. resultSummary, searchEndText, tableRows and
 * applyRow read that kept state afterwards. choicesChanged drops the outcome once the choices ask
 * another question, so no stale row can be applied, and lastEnd_ with refusal_ records how the
 * latest search ended.
 */
#include "best_six_finder.hpp"

#include "app/best_six_run.hpp"
#include "app/messages.hpp"
#include "app/remembered_choices.hpp"
#include "app/remembered_folders.hpp"
#include "app/year_range.hpp"
#include "engine/common_years.hpp"
#include "engine/number_format.hpp"
#include "files/file_error.hpp"
#include "files/fund_data_file.hpp"
#include "files/fund_list_file.hpp"
#include "files/funds_window.hpp"

namespace marivelt {
namespace {

// " (1995–1998)" when the years searched are calendar years, so that funds
// ending in different years show which years they share; else nothing.
std::string yearSpanText(const std::vector<std::string>& newestFirst) {
    // Two or more labels with no irregular one give a span. For example, labels {"1998", "1997",
    // "1996", "1995"} give " (1995–1998)": back() is the oldest label and front() the newest.
    if (newestFirst.size() < 2 || firstIrregularYear(newestFirst)) {
        return {};
    }
    return " (" + newestFirst.back() + "\u2013" + newestFirst.front() + ")";
}

// The calendar years of labels newest first; nothing when they are not years.
std::optional<YearSpan> calendarSpan(const std::vector<std::string>& newestFirst) {
    if (newestFirst.empty() || firstIrregularYear(newestFirst)) {
        return std::nullopt;
    }
    // Both ends are dereferenced only after firstIrregularYear has found no irregular label among
    // them.
    return YearSpan{*calendarYear(newestFirst.back()), *calendarYear(newestFirst.front())};
}

// A contradiction of the class limits with the kept and left-out funds,
// as the window words it, naming both sides.
std::string conflictText(const FundLimitsConflict& conflict, const std::vector<std::string>& fundNames,
                         const BestSixLimits& limits, const NumberFormat& format) {
    const std::string className = fundClassText(conflict.fundClass);
    // The class's enum value indexes the limits' per-class shares.
    const ClassShareLimit& bounds = limits.classShares[static_cast<int>(conflict.fundClass)];
    const auto percent = [&format](double value) { return shownText(value, format) + "%"; };
    const std::string funds = quotedFundNames(fundNames, conflict.funds);
    // Only KeptAboveLargest reads atMost. Every other kind is worded as a least share that cannot
    // be met, and reads atLeast.
    if (conflict.kind == FundLimitsConflict::Kind::KeptAboveLargest) {
        const bool one = conflict.funds.size() == 1;
        return (one ? "The kept fund " : "The kept funds ") + funds + " of the class " + className +
               (one ? " takes" : " take") + " at least " + percent(conflict.leastShare) +
               " of every row, but the largest share of " + className + " is " + percent(*bounds.atMost) + ".";
    }
    const std::string least = "The least share of " + className + " is " + percent(*bounds.atLeast);
    // With no funds named, the list has none of the class at all; otherwise the named funds are
    // that class's left-out ones.
    if (conflict.funds.empty()) {
        return least + ", but the list holds no fund of the class " + className + ".";
    }
    return least + ", but every fund of the class " + className + " is left out: " + funds + ".";
}

}  // namespace

// The checks run in a fixed order, and the first fault wins. The objective's years come first,
// then the class limits among themselves, then placing the named funds. The conflict test comes
// last because it reads the kept and left-out positions that placeFundLimits writes into limits.
std::optional<std::string> bestSixQuestionFault(const BestSixChoices& choices, const BestSixRun& run,
                                                BestSixLimits& limits, const NumberFormat& format) {
    if (auto fault = run.fault(choices.objective)) {
        return fault;
    }
    if (const auto fault = classLimitsFault(limits)) {
        std::string text = "The class limits contradict each other: ";
        text.append(*fault);
        text.push_back('.');
        return text;
    }
    if (auto fault = placeFundLimits(run.inputs().fundNames, choices.keptFunds, choices.leftOutFunds, limits)) {
        return fault;
    }
    if (const auto conflict = run.conflict(limits)) {
        return conflictText(*conflict, run.inputs().fundNames, limits, format);
    }
    return std::nullopt;
}

// top is left out of the comparison, so changing only the number of rows shown keeps the last
// result.
bool sameQuestion(const BestSixChoices& a, const BestSixChoices& b) {
    return a.listFile == b.listFile && a.range == b.range && a.objective == b.objective && a.limits == b.limits &&
           a.keptFunds == b.keptFunds && a.leftOutFunds == b.leftOutFunds && a.years == b.years;
}

std::optional<std::filesystem::path> BestSixFinder::chooseList() const {
    return askForFileIn(analyzer_.userInterface(), analyzer_.settings(), FolderPurpose::Lists,
                        {FileDialogMode::Open, analyzer_.workingDirectory(), "Fund List Files (*.lst)| *.lst", 0});
}

// Reads every fund named by the list. Any FileError, from the list or from one fund, gives nothing
// instead of a partial span.
std::optional<YearSpan> BestSixFinder::listYears(const std::filesystem::path& listFile) const {
    try {
        std::vector<std::vector<FundYear>> funds;
        for (const auto& name : readFundList(listFile)) {
            funds.push_back(readFundFile(analyzer_.workingDirectory() / name));
        }
        return spanOf(fundsWindow(funds).window);
    } catch (const FileError&) {
        return std::nullopt;
    }
}

bool BestSixFinder::search(const BestSixChoices& choices, const ProgressHandler& progress) {
    UserInterface& ui = analyzer_.userInterface();
    // The choices are remembered before anything can fail, so even refused or unreadable choices
    // come back next time.
    rememberBestSixChoices(analyzer_.settings(), choices);
    // Preset to Failed, so the early return on unreadable data leaves that end recorded.
    lastEnd_ = SearchEnd::Failed;
    std::optional<BestSixRun> run;
    try {
        // The constructor reads the files, so it sits inside the try; run stays empty if it
        // throws.
        run.emplace(choices.listFile, choices.range, bestSixSources(analyzer_), choices.years);
    } catch (const FileError& error) {
        showWarning(ui, failureText("The search for the best six could not read its data.", error));
        return false;
    }
    // query.limits is a copy that bestSixQuestionFault fills with the kept and left-out positions;
    // choices.limits is not changed.
    BestSixQuery query{choices.objective, choices.limits, choices.top};
    if (const auto fault = bestSixQuestionFault(choices, *run, query.limits, analyzer_.numberFormat())) {
        showWarning(ui, *fault);
        lastEnd_ = SearchEnd::Refused;
        refusal_ = *fault;
        return false;
    }
    // Set before the task starts, so progressText during this run counts this run's choosable
    // subsets.
    choosable_ = {static_cast<int>(run->inputs().fundNames.size()), query.limits.keptFunds, query.limits.leftOutFunds};
    started_ = clock_();
    // The lambda captures run and query by reference; both are locals that live until task_.run
    // returns.
    std::optional<BestSixOutcome> found = task_.run<BestSixOutcome>(
        ui, progress, [&](const BestSixControl& control) { return run->search(query, control); });
    if (!found) {
        // No result means either a cancel or a failure inside the search; task_ tells which.
        lastEnd_ = task_.cancelled() ? SearchEnd::Cancelled : SearchEnd::Failed;
        return false;
    }
    lastEnd_ = SearchEnd::Found;
    // outcome_ is replaced only here, so a cancelled, failed or refused search leaves the previous
    // result in place.
    outcome_ = std::move(found);
    answered_ = choices;
    searchedYears_ = run->inputs().yearLabels;
    searchedSpan_ = calendarSpan(searchedYears_);
    repeatedNote_ = repeatedFundsNote(run->inputs().repeatedNames);
    analyzer_.showReport(bestSixReportLines(*outcome_));
    return true;
}

std::string BestSixFinder::resultSummary() const {
    if (!outcome_) {
        return {};
    }
    const auto& found = *outcome_;
    std::string text = shownCount(found.subsets, analyzer_.numberFormat()) +
                       (found.subsets == 1 ? " subset" : " subsets") + " of six of " +
                       std::to_string(found.fundNames.size()) + " funds over " + std::to_string(found.years) +
                       (found.years == 1 ? " year" : " years") + yearSpanText(searchedYears_) + " searched.";
    // The phrase's first character is replaced by "O" so it starts a new sentence.
    if (const auto few = fewYearsPhrase(found.years); !few.empty()) {
        text.append(" O").append(few.substr(1)).append(".");
    }
    if (found.entries.empty()) {
        text.append(" ").append(emptyResultNote(found, analyzer_.numberFormat()));
    }
    return repeatedNote_.empty() ? text : text + " " + repeatedNote_;
}

std::string BestSixFinder::progressText(const BestSixProgress& progress) const {
    // Elapsed time is only measured while the task runs; otherwise zero is passed, which yields no
    // time-left text.
    return bestSixProgressText(progress, choosable_, task_.running() ? clock_() - started_ : std::chrono::seconds(0),
                               analyzer_.numberFormat());
}

std::string BestSixFinder::searchEndText(bool ran) const {
    if (!ran) {
        return "The main window is busy.  Search again when it has finished.";
    }
    switch (lastEnd_) {
        case SearchEnd::Found:
            return resultSummary();
        case SearchEnd::Cancelled:
            return "Cancelled.  Nothing has changed.";
        case SearchEnd::Refused:
            return refusal_;
        case SearchEnd::Failed:
            // Failed falls through to the text after the switch.
            break;
    }
    return "The search could not read its data.";
}

std::vector<BestSixTableRow> BestSixFinder::tableRows() const {
    return outcome_ ? bestSixTableRows(*outcome_, analyzer_.numberFormat()) : std::vector<BestSixTableRow>();
}

bool BestSixFinder::choicesChanged(const BestSixChoices& choices) {
    // Nothing is forgotten when there is no result, or when only top differs.
    if (!outcome_ || sameQuestion(choices, answered_)) {
        return false;
    }
    outcome_.reset();
    return true;
}

void BestSixFinder::applyRow(int rank) {
    // A rank outside the result's rows, or any call with no result, changes nothing.
    if (!outcome_ || rank < 0 || rank >= static_cast<int>(outcome_->entries.size())) {
        return;
    }
    const BestSixEntry& entry = outcome_->entries[rank];
    analyzer_.applyChosenRow(outcome_->fundNames, entry.row.funds, entry.weights, searchedSpan_);
}

}  // namespace marivelt
