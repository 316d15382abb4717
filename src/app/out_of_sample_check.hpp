#pragma once

#include "app/analyzer.hpp"
#include "app/best_six_finder.hpp"
#include "app/out_of_sample_figures.hpp"
#include "app/search_task.hpp"
#include "app/walk_forward_run.hpp"
#include "engine/best_six_search.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace marivelt {

// A finished check and everything its window shows.
struct OutOfSampleResult {
    WalkOutcome outcome;  // its fundNames are the funds checked, as the working folder names them
    std::string sentence;
    std::vector<OutOfSampleRow> rows;
    OutOfSampleGrowth growth;
    GrowthPlot plot;
};

// "Check Out of Sample" without the windows: a walk forward (see
// WalkForwardRun) of the best-six search of the "Best Six of Many Funds"
// window's choices, or of the six funds in the main window's slots, on the
// port's task (another thread in the window) with its progress on the
// window's thread; Cancel stops it and leaves the last result as it was.
// It keeps the last result, of its own or kept from another check, for the
// printed summary.
class OutOfSampleCheck {
public:
    using ProgressHandler = std::function<void(const BestSixProgress&)>;

    explicit OutOfSampleCheck(Analyzer& analyzer) : analyzer_(analyzer) {}

    // The training length offered for a check of the choices' list
    // (defaultTrainingYears of the years it would walk: those its funds
    // share, within the choices' years).
    int offeredTrainingYears(const BestSixChoices& choices) const;

    // The training length offered for a check of the main window's six
    // funds over the years it shows; nothing, after a warning that says
    // why, when six different funds whose years are calendar years and
    // share one are not loaded.
    std::optional<int> offerSlotsCheck() const;

    // Runs the check of the choices' search with `walk`'s training years;
    // `progress` is called on the window's thread. Returns whether a result
    // came: false after a warning when an input could not be read, when the
    // search cannot answer the choices (see bestSixQuestionFault) or the
    // walk cannot be run (see WalkForwardRun::fault), and when cancelled.
    bool check(const BestSixChoices& choices, const WalkChoices& walk, const ProgressHandler& progress);

    // The same for the six funds in the main window's slots, as the list,
    // by the highest average return over the 5% to 75% table, with no
    // limits, over the years the main window shows.
    bool checkSlots(const WalkChoices& walk, const ProgressHandler& progress);

    // Stops a running check; called on the window's thread while its task runs.
    void cancel() { task_.cancel(); }
    bool running() const { return task_.running(); }

    const std::optional<OutOfSampleResult>& result() const { return result_; }
    // Makes another check's result the last one.
    void keep(const OutOfSampleResult& result) { result_ = result; }

    // The last result as the printed summary carries it, when it was found
    // for exactly the six funds in the main window's slots, in any order;
    // nothing otherwise.
    std::optional<OutOfSampleSummary> summaryOfSlots() const;

    // A running check's status line: "1,234 of 5,600 subsets of six
    // searched for 12 test years".
    std::string progressText(const BestSixProgress& progress) const;

    // The status line once a check ended: its sentence when a result came,
    // else why none came. `ran` is false when the main window refused the
    // check, a command of its own running.
    std::string checkEndText(bool ran) const;

private:
    enum class CheckEnd { Found, Cancelled, Failed, Refused };

    // Walks `run` with the query's search, or refuses with `fault`.
    bool walk(const BestSixRun& run, const BestSixQuery& query, const WalkChoices& walk,
              const ProgressHandler& progress);
    bool refuse(const std::string& fault);

    Analyzer& analyzer_;
    SearchTask task_;
    CheckEnd lastEnd_ = CheckEnd::Failed;
    std::string refusal_;
    int testYears_ = 0;  // of the check running or last run
    std::optional<OutOfSampleResult> result_;
};

}  // namespace marivelt
