/*
 * Prepares and runs a walk forward over a best-six run's funds. The constructor fixes the shared
 * years, the walked years and the training windows. fault() explains in words why no walk is
 * possible, and walk() runs each window's search and then summarizes the steps. walk() depends on
 * the years the constructor computed, so fault() should be empty before walk() is called.
 */
#include "walk_forward_run.hpp"

#include "engine/common_years.hpp"
#include "files/fund_file_name.hpp"

#include <algorithm>

namespace marivelt {
namespace {

// Joins two years with an en dash, so 1992 and 2000 give "1992–2000".
std::string yearRangeText(int first, int last) { return std::to_string(first) + "\u2013" + std::to_string(last); }

}  // namespace

WalkForwardRun::WalkForwardRun(const BestSixRun& run, const WalkChoices& choices) : run_(run), choices_(choices) {
    const BestSixInputs& inputs = run.inputs();
    // Funds that cannot be lined up by calendar year leave every year and windows_ at their
    // defaults; fault() reports them first.
    if (!inputs.unalignedYears.empty()) {
        return;
    }
    // Lined up by calendar year: the labels of the common window are its years.
    newestShared_ = *calendarYear(inputs.yearLabels.front());
    oldestShared_ = *calendarYear(inputs.yearLabels.back());
    // A chosen range can only narrow the shared years. With shared years 1990–2010, a toYear of
    // 2015 still ends at 2010, and a fromYear of 1995 gives 1995–2010.
    newestYear_ = std::min(newestShared_, choices.toYear.value_or(newestShared_));
    oldestYear_ = std::max(oldestShared_, choices.fromYear.value_or(oldestShared_));
    // With fewer training years than allowed, windows_ stays empty; fault() reports the count
    // before it looks at the windows.
    if (choices.trainingYears >= kFewestTrainingYears) {
        windows_ = walkWindows(oldestYear_, newestYear_, choices.trainingYears, choices.expanding);
    }
}

std::optional<std::string> WalkForwardRun::fault() const {
    const BestSixInputs& inputs = run_.inputs();
    if (!inputs.unalignedYears.empty()) {
        return inputs.unalignedYears + " A walk forward needs the funds' calendar years.";
    }
    const int trainingYears = choices_.trainingYears;
    if (trainingYears < kFewestTrainingYears) {
        return "A walk forward needs " + std::to_string(kFewestTrainingYears) + " training years or more, not " +
               std::to_string(trainingYears) + ".";
    }
    // A range chosen wholly outside the shared years leaves the oldest year after the newest. The
    // message quotes the chosen range and fills any unset end with the shared year.
    if (oldestYear_ > newestYear_) {
        return "The funds share no year within " +
               yearRangeText(choices_.fromYear.value_or(oldestShared_), choices_.toYear.value_or(newestShared_)) +
               "; the years they share are " + yearRangeText(oldestShared_, newestShared_) + ".";
    }
    if (windows_.empty()) {
        // The walked years are counted inclusively: 1996–2000 is 5 years, and a single year reads
        // "1 year."
        const int years = newestYear_ - oldestYear_ + 1;
        return "Training on " + std::to_string(trainingYears) + " years leaves no year to test: the years walked, " +
               yearRangeText(oldestYear_, newestYear_) + ", are " + std::to_string(years) +
               (years == 1 ? " year." : " years.");
    }
    return std::nullopt;
}

std::optional<WalkOutcome> WalkForwardRun::walk(const BestSixQuery& query, const BestSixControl& control) const {
    const BestSixInputs& inputs = run_.inputs();
    // The query is copied so the fund classes, taken from the run's fund names, can be added
    // without changing the caller's query.
    BestSixQuery classified = query;
    classified.fundClasses = fundClassesOf(inputs.fundNames);
    // newestShared_ is the year of the returns' newest label and is passed with the returns, while
    // windows_ carries the walked years.
    auto steps = walkForward(inputs.returns, newestShared_, inputs.allocations, classified, windows_, control);
    // No steps means the control cancelled the walk.
    if (!steps) {
        return std::nullopt;
    }
    WalkSummary summary = walkSummary(*steps);
    // The outcome records the walked years, not the shared ones, together with the query's
    // objective.
    return WalkOutcome{inputs.fundNames,       query.objective,    oldestYear_,       newestYear_,
                       choices_.trainingYears, choices_.expanding, std::move(*steps), std::move(summary)};
}

}  // namespace marivelt
