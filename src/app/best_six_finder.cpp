#include "best_six_finder.hpp"

#include "app/best_six_run.hpp"
#include "app/messages.hpp"
#include "app/remembered_choices.hpp"
#include "app/remembered_folders.hpp"
#include "engine/common_years.hpp"
#include "files/file_error.hpp"

namespace marivelt {
namespace {

// " (1995–1998)" when the years searched are calendar years, so that funds
// ending in different years show which years they share; else nothing.
std::string yearSpanText(const std::vector<std::string>& newestFirst) {
    if (newestFirst.size() < 2 || firstIrregularYear(newestFirst)) {
        return {};
    }
    return " (" + newestFirst.back() + "\u2013" + newestFirst.front() + ")";
}

// Why the search cannot answer the choices, as a message: the funds share
// too few years for the objective, or the limits contradict each other or
// name a fund the list does not hold. Nothing when it can; the kept and
// left-out funds' positions are then in `limits`.
std::optional<std::string> questionFault(const BestSixChoices& choices, const BestSixRun& run,
                                         BestSixLimits& limits) {
    if (auto fault = run.fault(choices.objective)) {
        return fault;
    }
    if (const auto fault = classLimitsFault(limits)) {
        std::string text = "The class limits contradict each other: ";
        text.append(*fault);
        text.push_back('.');
        return text;
    }
    return placeFundLimits(run.inputs().fundNames, choices.keptFunds, choices.leftOutFunds, limits);
}

}  // namespace

bool sameQuestion(const BestSixChoices& a, const BestSixChoices& b) {
    return a.listFile == b.listFile && a.range == b.range && a.objective == b.objective && a.limits == b.limits &&
           a.keptFunds == b.keptFunds && a.leftOutFunds == b.leftOutFunds;
}

std::optional<std::filesystem::path> BestSixFinder::chooseList() const {
    return askForFileIn(analyzer_.userInterface(), analyzer_.settings(), FolderPurpose::Lists,
                        {FileDialogMode::Open, analyzer_.workingDirectory(), "Fund List Files (*.lst)| *.lst", 0});
}

bool BestSixFinder::search(const BestSixChoices& choices, const ProgressHandler& progress) {
    UserInterface& ui = analyzer_.userInterface();
    rememberBestSixChoices(analyzer_.settings(), choices);
    lastEnd_ = SearchEnd::Failed;
    std::optional<BestSixRun> run;
    try {
        run.emplace(choices.listFile, choices.range, bestSixSources(analyzer_));
    } catch (const FileError& error) {
        showWarning(ui, failureText("The search for the best six could not read its data.", error));
        return false;
    }
    BestSixQuery query{choices.objective, choices.limits, choices.top};
    if (const auto fault = questionFault(choices, *run, query.limits)) {
        showWarning(ui, *fault);
        lastEnd_ = SearchEnd::Refused;
        refusal_ = *fault;
        return false;
    }
    BestSixControl control;
    control.cancel = &cancelRequested_;
    control.progress = [&ui, &progress](const BestSixProgress& done) {
        ui.postToWindow([&progress, done] { progress(done); });
    };
    cancelRequested_ = false;
    running_ = true;
    std::optional<BestSixOutcome> found;
    try {
        ui.runTask([&] { found = run->search(query, control); });
    } catch (...) {
        running_ = false;
        throw;
    }
    running_ = false;
    if (!found) {
        lastEnd_ = cancelRequested_ ? SearchEnd::Cancelled : SearchEnd::Failed;
        return false;
    }
    lastEnd_ = SearchEnd::Found;
    outcome_ = std::move(found);
    answered_ = choices;
    searchedYears_ = run->inputs().yearLabels;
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
    return found.entries.empty() ? text + " " + emptyResultNote(found, analyzer_.numberFormat()) : text;
}

std::string BestSixFinder::progressText(const BestSixProgress& progress) const {
    const NumberFormat& format = analyzer_.numberFormat();
    return shownCount(progress.subsetsDone, format) + " of " + shownCount(progress.subsets, format) +
           " subsets of six searched";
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
            break;
    }
    return "The search could not read its data.";
}

std::vector<BestSixTableRow> BestSixFinder::tableRows() const {
    return outcome_ ? bestSixTableRows(*outcome_, analyzer_.numberFormat()) : std::vector<BestSixTableRow>();
}

bool BestSixFinder::choicesChanged(const BestSixChoices& choices) {
    if (!outcome_ || sameQuestion(choices, answered_)) {
        return false;
    }
    outcome_.reset();
    return true;
}

void BestSixFinder::applyRow(int rank) {
    if (!outcome_ || rank < 0 || rank >= static_cast<int>(outcome_->entries.size())) {
        return;
    }
    const BestSixEntry& entry = outcome_->entries[rank];
    analyzer_.applyChosenRow(outcome_->fundNames, entry.row.funds, entry.weights);
}

}  // namespace marivelt
