/*
 * Builds the steps of a walk forward and runs them. walkWindows lays out each test year with its
 * training years. walkForward searches each window's slice of the newest-first return table with
 * searchBestSix and scores rank 1 on the test year beside the equal-weight return, and walkSummary
 * folds the steps into figures. Calendar years become indices as newestYear minus the year. The
 * searches run through shareWork, each step writing only its own slots of the result, exception
 * and progress vectors, which are read once shareWork returns.
 */
#include "walk_forward.hpp"

#include "engine/portfolio_statistics.hpp"
#include "engine/subsets_of_six.hpp"
#include "engine/work_sharing.hpp"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <thread>

namespace marivelt {
namespace {

// The funds' returns over the training years of a window, newest first.
std::vector<std::vector<double>> trainingReturns(const std::vector<std::vector<double>>& returns, int newestYear,
                                                 const WalkWindow& window) {
    // With newestYear 2020 and training years 2015 to 2019, newest is 1 and years 5, so the copy
    // takes indices 1 to 5, 2019 back to 2015, still newest first.
    const auto newest = static_cast<std::ptrdiff_t>(newestYear - window.lastTrainingYear);
    const auto years = static_cast<std::ptrdiff_t>(window.lastTrainingYear - window.firstTrainingYear + 1);
    std::vector<std::vector<double>> training;
    training.reserve(returns.size());
    for (const auto& fund : returns) {
        training.emplace_back(fund.begin() + newest, fund.begin() + newest + years);
    }
    return training;
}

double realizedReturn(const std::vector<std::vector<double>>& returns, int year, const BestSixRow& row,
                      const std::array<float, 6>& weights) {
    std::array<double, 6> yearReturns{};
    for (int k = 0; k < 6; ++k) {
        // The test year's returns in the row's own fund order, the order of the weights passed
        // beside them.
        yearReturns[k] = returns[row.funds[k]][year];
    }
    return allocationYearReturn(selectorWeights(weights), yearReturns);
}

// The figures of the returns, given oldest first, taken newest first;
// none without a return.
std::optional<RowFigures> seriesFigures(std::vector<double> oldestFirst) {
    if (oldestFirst.empty()) {
        return std::nullopt;
    }
    // Callers gather the series oldest first; the vector is taken by value, so reversing it leaves
    // theirs as it was.
    std::reverse(oldestFirst.begin(), oldestFirst.end());
    return figuresOfYearlyReturns(oldestFirst.data(), static_cast<int>(oldestFirst.size()), kNoiseVarianceShare);
}

}  // namespace

std::vector<WalkWindow> walkWindows(int oldestYear, int newestYear, int trainingYears, bool expanding) {
    std::vector<WalkWindow> windows;
    // With oldest 2010, newest 2015 and K = 3, the test years are 2013 to 2015, the first trained
    // on 2010 to 2012; K = 6 leaves no test year.
    if (trainingYears > newestYear - oldestYear) {
        return windows;
    }
    for (int t = oldestYear + trainingYears; t <= newestYear; ++t) {
        windows.push_back({t, expanding ? oldestYear : t - trainingYears, t - 1});
    }
    return windows;
}

double equalWeightReturn(const std::vector<std::vector<double>>& returns, int year) {
    double sum = 0;
    for (const auto& fund : returns) {
        sum += fund[year];
    }
    return sum / static_cast<double>(returns.size());
}

std::optional<std::vector<WalkStep>> walkForward(const std::vector<std::vector<double>>& returns, int newestYear,
                                                 const std::vector<std::array<float, 6>>& allocations,
                                                 const BestSixQuery& query, const std::vector<WalkWindow>& windows,
                                                 const BestSixControl& control) {
    // Only rank 1 is used, and each search covers the whole list as one part, whatever the
    // caller's query asked for.
    BestSixQuery first = query;
    first.top = 1;
    first.part = 1;
    first.parts = 1;
    const std::size_t steps = windows.size();
    // The steps' searches side by side, each on its share of the threads:
    // a search's seeding runs on one thread, and many steps keep every
    // processor busy where one step alone would leave some waiting.
    const int threads =
        control.threads > 0 ? control.threads : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    // No more workers than steps: with 8 threads and 3 steps, 3 workers run, and each search gets
    // 8 / 3 = 2 threads.
    const int workers =
        static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(threads), std::max<std::size_t>(steps, 1)));
    const std::uint64_t subsetsEach = subsetsOfSix(static_cast<int>(returns.size()));
    // Each step's subsets done so far; a search that finds no row searches
    // again for the nearest figures, and its own count starts over.
    std::vector<std::atomic<std::uint64_t>> done(steps);
    std::vector<std::optional<BestSixResult>> results(steps);
    // What a search threw, to be thrown again on the caller's thread.
    std::vector<std::exception_ptr> thrown(steps);
    const auto search = [&](int, std::size_t k) {
        BestSixControl stepControl;
        stepControl.threads = std::max(1, threads / workers);
        stepControl.cancel = control.cancel;
        stepControl.progress = [&done, k, subsetsEach](const BestSixProgress& progress) {
            const std::uint64_t count = std::min(progress.subsetsDone, subsetsEach);
            std::uint64_t shown = done[k].load(std::memory_order_relaxed);
            // Raises the step's count and never lowers it. The smaller counts of a search that
            // starts over are ignored, so the summed progress never goes back, and the cap keeps a
            // step within its share.
            while (shown < count && !done[k].compare_exchange_weak(shown, count, std::memory_order_relaxed)) {
            }
        };
        const WalkWindow& window = windows[k];
        try {
            results[k] =
                searchBestSix(trainingReturns(returns, newestYear, window),
                              window.lastTrainingYear - window.firstTrainingYear + 1, allocations, first, stepControl);
        } catch (...) {
            thrown[k] = std::current_exception();
        }
    };
    // Sums the per-step counts instead of shareWork's count of finished steps, so progress moves
    // within a step's search.
    const auto report = [&](std::size_t) {
        if (control.progress) {
            std::uint64_t sum = 0;
            for (const auto& count : done) {
                sum += count.load(std::memory_order_relaxed);
            }
            control.progress({sum, subsetsEach * steps});
        }
    };
    const bool finished = shareWork(steps, workers, search, report, control.cancel);
    // Thrown again before the cancel check, the earliest step's first, so a failure is not
    // reported as a cancellation.
    for (const auto& exception : thrown) {
        if (exception) {
            std::rethrow_exception(exception);
        }
    }
    if (!finished) {
        return std::nullopt;
    }
    std::vector<WalkStep> walked;
    for (std::size_t k = 0; k < steps; ++k) {
        if (!results[k]) {
            return std::nullopt;
        }
        // The test year as an index into the newest-first returns.
        const int testYear = newestYear - windows[k].testYear;
        WalkStep& step = walked.emplace_back(WalkStep{windows[k], std::nullopt, equalWeightReturn(returns, testYear)});
        if (!results[k]->rows.empty()) {
            const BestSixRow& row = results[k]->rows.front();
            const auto& weights = allocations[row.allocationRow];
            step.pick = WalkPick{row, weights, realizedReturn(returns, testYear, row, weights)};
        }
    }
    return walked;
}

WalkSummary walkSummary(const std::vector<WalkStep>& steps) {
    WalkSummary summary;
    std::vector<double> realized;
    std::vector<double> equalWeight;
    double inSampleSum = 0;
    for (const auto& step : steps) {
        equalWeight.push_back(step.equalWeightReturn);
        if (step.pick) {
            realized.push_back(step.pick->realizedReturn);
            inSampleSum += step.pick->row.averageReturn;
        } else {
            ++summary.noPick;
        }
    }
    summary.realized = seriesFigures(realized);
    summary.equalWeight = seriesFigures(equalWeight);
    if (!realized.empty()) {
        summary.inSampleReturn = inSampleSum / static_cast<double>(realized.size());
    }
    return summary;
}

}  // namespace marivelt
