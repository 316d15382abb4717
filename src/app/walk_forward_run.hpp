#pragma once

#include "app/best_six_run.hpp"
#include "engine/best_six_search.hpp"
#include "engine/walk_forward.hpp"
#include "files/walk_report.hpp"

#include <optional>
#include <string>
#include <vector>

namespace marivelt {

// The fewest training years of a walk: over a single year every
// allocation's deviation is 0 (see kFewestYearsForDeviation), and a walk
// may rank by deviation.
inline constexpr int kFewestTrainingYears = kFewestYearsForDeviation;

// What a walk forward asks beyond the search of each of its steps.
struct WalkChoices {
    int trainingYears = 0;   // K, the years each pick is chosen on
    bool expanding = false;  // each pick chosen on every year before its test year, not on the K before it
    // The first and last calendar years to walk, when the walk is limited
    // to some of the years the funds share.
    std::optional<int> fromYear{};
    std::optional<int> toYear{};
};

// A walk forward over the funds of a best-six run, as the batch tool runs
// it and a window can: each test year's pick is rank 1 of the run's search
// over the training years before it, judged on the test year (see
// walkForward). The funds are lined up by calendar year over the years all
// of them hold, as the run reads them, within the choices' years.
class WalkForwardRun {
public:
    // Keeps a reference to `run`.
    WalkForwardRun(const BestSixRun& run, const WalkChoices& choices);

    // Why the walk cannot be run, as a message; nothing when it can: funds
    // whose years cannot be lined up by calendar year, fewer than 2
    // training years, or no year left to test after the training years.
    std::optional<std::string> fault() const;

    // The test years and their training years, oldest first.
    const std::vector<WalkWindow>& windows() const { return windows_; }

    // The walk of the query's search (its part and top are not used);
    // nothing when `control` cancelled it. Progress counts the subsets of
    // every step's search together. Runs on any thread; call it only when
    // there is no fault.
    std::optional<WalkOutcome> walk(const BestSixQuery& query, const BestSixControl& control) const;

private:
    const BestSixRun& run_;
    WalkChoices choices_;
    int oldestShared_ = 0;  // the years all the funds hold, when they line up by calendar year
    int newestShared_ = 0;
    int oldestYear_ = 0;  // the years walked; none when the oldest is after the newest
    int newestYear_ = 0;
    std::vector<WalkWindow> windows_;
};

}  // namespace marivelt
