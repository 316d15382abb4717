/*
 * Runs the out-of-sample check, either over a fund list's best six (check) or over the six funds
 * in the main window's slots (checkSlots). Both build a BestSixRun and refuse with a warning when
 * the question cannot be answered. walk then runs a WalkForwardRun through task_ and stores the
 * formatted result. lastEnd_ records how the last check ended, and is set to Failed on entry so
 * that an early return without refuse counts as a read failure. checkEndText turns lastEnd_ into
 * text, and summaryOfSlots offers the result only while the slots hold the checked funds.
 */
#include "out_of_sample_check.hpp"

#include "app/best_six_run.hpp"
#include "app/messages.hpp"
#include "app/year_range.hpp"
#include "engine/number_format.hpp"
#include "files/file_error.hpp"

#include <algorithm>
#include <set>

namespace marivelt {
namespace {

constexpr const char* kCheckReadFailure = "The out-of-sample check could not read its data.";

// The funds loaded in the six slots, as the working folder names them.
std::vector<std::string> slotFundFiles(const Analyzer& analyzer) {
    const auto files = analyzer.picks().loadedFundFiles;
    return {files.begin(), files.end()};
}

// Why the main window's six funds cannot be checked, as a message; empty when they can.
std::string slotsCheckFault(const MainState& state, const std::vector<std::string>& files) {
    if (!state.allSixLoaded) {
        return "Load six funds before checking this allocation out of sample.";
    }
    // A set drops duplicate files, so it comes out smaller than the list whenever a file fills two
    // slots.
    if (std::set<std::string>(files.begin(), files.end()).size() != files.size()) {
        return "This allocation cannot be checked out of sample: the check searches six different funds, and a "
               "fund is in more than one slot.";
    }
    if (state.commonWindow.pairing != CommonYears::Pairing::ByYear) {
        return "This allocation cannot be checked out of sample: the check walks forward by calendar year, and "
               "the lines of its funds are not all calendar years.";
    }
    if (state.commonYears == 0) {
        return "This allocation cannot be checked out of sample: its funds share no year.";
    }
    return {};
}

// The years of `shared` within `chosen`, counted; every one of them without a choice.
int yearsWithin(const YearSpan& shared, const std::optional<YearSpan>& chosen) {
    if (!chosen) {
        return shared.years();
    }
    // Both ends are included. For example, shared 1990-2010 and chosen 2000-2020 give 2010-2000+1
    // = 11 years. Spans that do not overlap give a negative count, which is raised to 0.
    return std::max(0, std::min(shared.newest, chosen->newest) - std::max(shared.oldest, chosen->oldest) + 1);
}

OutOfSampleResult resultOf(WalkOutcome outcome, const NumberFormat& format) {
    OutOfSampleResult result{std::move(outcome), {}, {}, {}, {}};
    // The order matters: the plot reads result.growth, so growth has to be filled before it.
    result.sentence = outOfSampleSentence(result.outcome, format);
    result.rows = outOfSampleRows(result.outcome, format);
    result.growth = outOfSampleGrowth(result.outcome);
    result.plot = outOfSamplePlot(result.growth, result.outcome, format);
    return result;
}

}  // namespace

int OutOfSampleCheck::offeredTrainingYears(const BestSixChoices& choices) const {
    const auto shared = BestSixFinder(analyzer_).listYears(choices.listFile);
    // When the list gives no shared years, 0 years are passed on.
    return defaultTrainingYears(shared ? yearsWithin(*shared, choices.years) : 0);
}

std::optional<int> OutOfSampleCheck::offerSlotsCheck() const {
    const MainState& state = analyzer_.state();
    // This is the same test checkSlots makes, so the user is warned before being asked for walk
    // choices.
    if (const std::string fault = slotsCheckFault(state, slotFundFiles(analyzer_)); !fault.empty()) {
        showWarning(analyzer_.userInterface(), fault);
        return std::nullopt;
    }
    return defaultTrainingYears(state.commonYears);
}

bool OutOfSampleCheck::check(const BestSixChoices& choices, const WalkChoices& walkChoices,
                             const ProgressHandler& progress) {
    // Starting from Failed means a read error, which shows its own warning without calling refuse,
    // leaves this value for checkEndText.
    lastEnd_ = CheckEnd::Failed;
    std::optional<BestSixRun> run;
    try {
        run.emplace(choices.listFile, choices.range, bestSixSources(analyzer_), choices.years);
    } catch (const FileError& error) {
        showWarning(analyzer_.userInterface(), failureText(kCheckReadFailure, error));
        return false;
    }
    // Like checkSlots, this asks for a top of 1.
    BestSixQuery query{choices.objective, choices.limits, 1};
    if (const auto fault = bestSixQuestionFault(choices, *run, query.limits, analyzer_.numberFormat())) {
        return refuse(*fault);
    }
    return walk(*run, query, walkChoices, progress);
}

bool OutOfSampleCheck::checkSlots(const WalkChoices& walkChoices, const ProgressHandler& progress) {
    lastEnd_ = CheckEnd::Failed;
    const MainState& state = analyzer_.state();
    std::vector<std::string> files = slotFundFiles(analyzer_);
    if (const std::string fault = slotsCheckFault(state, files); !fault.empty()) {
        return refuse(fault);
    }
    std::optional<BestSixRun> run;
    try {
        // The slots are checked over the whole Wide range, and over the span of the common window
        // the main window uses.
        run.emplace(std::move(files), analyzer_.workingDirectory(), AllocationRange::Wide, bestSixSources(analyzer_),
                    spanOf(state.commonWindow));
    } catch (const FileError& error) {
        showWarning(analyzer_.userInterface(), failureText(kCheckReadFailure, error));
        return false;
    }
    BestSixQuery query;
    query.top = 1;
    return walk(*run, query, walkChoices, progress);
}

bool OutOfSampleCheck::walk(const BestSixRun& run, const BestSixQuery& query, const WalkChoices& walkChoices,
                            const ProgressHandler& progress) {
    // A fund changed since its years were offered may lack every year asked for.
    if (run.inputs().years == 0) {
        return refuse("The funds share no year within the years chosen.");
    }
    const WalkForwardRun walker(run, walkChoices);
    if (const auto fault = walker.fault()) {
        return refuse(*fault);
    }
    // This is set before the run starts, so progressText can already count the test windows while
    // the walk runs.
    testYears_ = static_cast<int>(walker.windows().size());
    std::optional<WalkOutcome> outcome = task_.run<WalkOutcome>(
        analyzer_.userInterface(), progress,
        [&](const BestSixControl& control) { return walker.walk(query, control); });
    if (!outcome) {
        // With no outcome, the task's cancelled flag tells a user's cancel apart from a failure.
        lastEnd_ = task_.cancelled() ? CheckEnd::Cancelled : CheckEnd::Failed;
        return false;
    }
    // result_ is replaced only when a walk succeeds.
    result_ = resultOf(std::move(*outcome), analyzer_.numberFormat());
    lastEnd_ = CheckEnd::Found;
    return true;
}

bool OutOfSampleCheck::refuse(const std::string& fault) {
    showWarning(analyzer_.userInterface(), fault);
    lastEnd_ = CheckEnd::Refused;
    // The fault is kept so that checkEndText can repeat it after the warning is closed.
    refusal_ = fault;
    return false;
}

std::optional<OutOfSampleSummary> OutOfSampleCheck::summaryOfSlots() const {
    if (!result_ || !analyzer_.state().allSixLoaded) {
        return std::nullopt;
    }
    std::vector<std::string> checked = result_->outcome.fundNames;
    std::vector<std::string> shown = slotFundFiles(analyzer_);
    // Sorting makes the comparison ignore slot order: the same six files in other slots still
    // match the checked funds.
    std::sort(checked.begin(), checked.end());
    std::sort(shown.begin(), shown.end());
    if (checked != shown) {
        return std::nullopt;
    }
    return OutOfSampleSummary{result_->sentence, result_->plot};
}

std::string OutOfSampleCheck::progressText(const BestSixProgress& progress) const {
    const NumberFormat& format = analyzer_.numberFormat();
    return shownCount(progress.subsetsDone, format) + " of " + shownCount(progress.subsets, format) +
           " subsets of six searched for " + std::to_string(testYears_) +
           (testYears_ == 1 ? " test year" : " test years");
}

std::string OutOfSampleCheck::checkEndText(bool ran) const {
    if (!ran) {
        return "The main window is busy.  Check again when it has finished.";
    }
    switch (lastEnd_) {
        case CheckEnd::Found:
            // Found is set only after result_ is assigned, so result_ holds a value here.
            return result_->sentence;
        case CheckEnd::Cancelled:
            return "Cancelled.  Nothing has changed.";
        case CheckEnd::Refused:
            return refusal_;
        case CheckEnd::Failed:
            break;
    }
    // Failed, set on entry and left by read errors or a failed task, gives the read failure text.
    return kCheckReadFailure;
}

}  // namespace marivelt
