#include "files/allocation_tables.hpp"
#include "engine/best_six_search.hpp"
#include "market_returns.hpp"
#include "real_returns.hpp"
#include "fund_workspace.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kYears = 20;

// Funds of independent yearly returns, evenly spread from -35% to 60%.
std::vector<std::vector<double>> independentFunds(int funds) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> hundredths(-3500, 6000);
    std::vector<std::vector<double>> returns(funds);
    for (auto& fund : returns) {
        for (int y = 0; y < kYears; ++y) {
            fund.push_back(hundredths(random) / 100.0);
        }
    }
    return returns;
}

std::vector<std::array<float, 6>> wideTable() {
    std::vector<std::array<float, 6>> allocations;
    for (const auto& row :
         marivelt::readAllocationTable(marivelt::testing::shippedTablesFolder() / marivelt::kWideAllocationFile,
                                       marivelt::kWideAllocationRows, marivelt::SpreadColumn::Skip)) {
        allocations.push_back(row.weights);
    }
    return allocations;
}

// The funds of the kind that a benchmark's data argument names.
std::vector<std::vector<double>> fundsOf(int data, int funds) {
    switch (data) {
        case 0:
            return independentFunds(funds);
        case 1:
            return marivelt::testing::marketReturns(11, funds, kYears);
        default:
            return marivelt::bench::realReturns(funds, kYears);
    }
}

// The best 20 rows of N funds over 20 years, the wide table, both cores;
// args: funds, objective (0 return, 1 deviation, 2 ratio), data (0
// independent, 1 market, 2 the real returns of the sample funds, turned
// by a year or more beyond the nine of 20 years). Counts the longest wait
// between progress reports.
void BM_BestSix(benchmark::State& state) {
    const int funds = static_cast<int>(state.range(0));
    marivelt::BestSixQuery query;
    query.objective = static_cast<marivelt::BestSixObjective>(state.range(1));
    const auto returns = fundsOf(static_cast<int>(state.range(2)), funds);
    const auto allocations = wideTable();
    double longestGap = 0;
    for (auto _ : state) {
        auto last = Clock::now();
        marivelt::BestSixControl control;
        control.threads = 2;
        control.progress = [&](const marivelt::BestSixProgress&) {
            const auto now = Clock::now();
            longestGap = std::max(longestGap, std::chrono::duration<double, std::milli>(now - last).count());
            last = now;
        };
        benchmark::DoNotOptimize(marivelt::searchBestSix(returns, kYears, allocations, query, control));
    }
    state.counters["longest_progress_gap_ms"] = longestGap;
}
BENCHMARK(BM_BestSix)
    ->ArgNames({"funds", "objective", "data"})
    ->ArgsProduct({{20}, {0, 1, 2}, {0, 1, 2}})
    ->Args({30, 0, 0})
    ->Args({30, 0, 1})
    ->ArgsProduct({{30}, {0, 1, 2}, {2}})
    ->ArgsProduct({{100}, {0}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// Twenty funds that are one fund listed twenty times (repeated 1) against
// twenty distinct funds (repeated 0), of the real returns, by return;
// repeated funds must cost no more than distinct ones.
void BM_BestSixRepeated(benchmark::State& state) {
    auto returns = marivelt::bench::realReturns(20, kYears);
    if (state.range(0) == 1) {
        returns.assign(20, returns.front());
    }
    const auto allocations = wideTable();
    marivelt::BestSixQuery query;
    for (auto _ : state) {
        marivelt::BestSixControl control;
        control.threads = 2;
        benchmark::DoNotOptimize(marivelt::searchBestSix(returns, kYears, allocations, query, control));
    }
}
BENCHMARK(BM_BestSixRepeated)
    ->ArgNames({"repeated"})
    ->DenseRange(0, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// How long a search of 40 funds takes to return once cancelled.
void BM_BestSixCancel(benchmark::State& state) {
    const auto returns = marivelt::testing::marketReturns(11, 40, kYears);
    const auto allocations = wideTable();
    marivelt::BestSixQuery query;
    query.objective = marivelt::BestSixObjective::Deviation;
    double slowest = 0;
    for (auto _ : state) {
        std::atomic<bool> cancel{false};
        Clock::time_point cancelledAt;
        marivelt::BestSixControl control;
        control.cancel = &cancel;
        control.progress = [&](const marivelt::BestSixProgress&) {
            if (!cancel) {
                cancelledAt = Clock::now();
                cancel = true;
            }
        };
        benchmark::DoNotOptimize(marivelt::searchBestSix(returns, kYears, allocations, query, control));
        slowest = std::max(slowest, std::chrono::duration<double, std::milli>(Clock::now() - cancelledAt).count());
    }
    state.counters["return_after_cancel_ms"] = slowest;
}
BENCHMARK(BM_BestSixCancel)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
