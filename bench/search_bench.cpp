/*
 * Times the allocation searches on fixed inputs: the six-fund ranking of the wide table over 21
 * years, the ten-fund search with one or two threads on random or sample returns, and a
 * step-by-step version of the ten-fund search for comparison. Seeded generators give each run the
 * same returns, and every table is read before the timed loop starts.
 */
#include "files/allocation_tables.hpp"
#include "engine/six_fund_search.hpp"
#include "ten_fund_reference.hpp"
#include "engine/ten_fund_search.hpp"
#include "real_returns.hpp"
#include "fund_workspace.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

namespace {

// Draws whole hundredths from -3500 to 6000, so a draw of 1234 becomes 12.34. The caller's
// generator carries on between calls, so each fund gets different years.
std::vector<double> randomReturns(std::mt19937& random, int years) {
    std::uniform_int_distribution<int> hundredths(-3500, 6000);
    std::vector<double> returns;
    for (int y = 0; y < years; ++y) {
        returns.push_back(hundredths(random) / 100.0);
    }
    return returns;
}

// Every six-fund search: 11628 allocations over 21 years, all three rankings.
void BM_SixFundSearchWide21Years(benchmark::State& state) {
    constexpr int kYears = 21;
    std::mt19937 random(42);
    marivelt::FundTable table(6, kYears);
    for (int s = 0; s < 6; ++s) {
        const auto returns = randomReturns(random, kYears);
        for (int y = 0; y < kYears; ++y) {
            // Each cell takes an empty text and the drawn return.
            table.at(s, y) = {"", returns[y]};
        }
    }
    const auto allocations = marivelt::readAllocationTable(
        marivelt::testing::shippedTablesFolder() / marivelt::kWideAllocationFile, marivelt::kWideAllocationRows);
    // The yield callback does nothing, so no work between sorting steps is timed.
    const marivelt::SortYield yield = [] {};
    for (auto _ : state) {
        benchmark::DoNotOptimize(marivelt::rankAllocations(table, kYears, allocations, yield));
    }
}
BENCHMARK(BM_SixFundSearchWide21Years)->Unit(benchmark::kMillisecond);

struct TenFundInputs {
    marivelt::TenFundReturns returns;
    std::vector<std::array<float, 6>> allocations;
    std::vector<marivelt::FundSubset> subsets;
};

// Random returns, or with `real` the sample funds' (see realReturns).
TenFundInputs tenFundInputs(int years, bool real = false) {
    TenFundInputs inputs;
    std::mt19937 random(7);
    // With `real` the generator is never drawn from, and the ten funds are the first ten that
    // realReturns deals out.
    const auto samples = real ? marivelt::bench::realReturns(10, years) : std::vector<std::vector<double>>();
    for (std::size_t k = 0; k < inputs.returns.size(); ++k) {
        inputs.returns[k] = real ? samples[k] : randomReturns(random, years);
    }
    // Only each row's six weights are kept, the form the ten-fund search takes.
    for (const auto& row :
         marivelt::readAllocationTable(marivelt::testing::shippedTablesFolder() / marivelt::kWideAllocationFile,
                                       marivelt::kWideAllocationRows, marivelt::SpreadColumn::Skip)) {
        inputs.allocations.push_back(row.weights);
    }
    inputs.subsets = marivelt::readSubsetTable(marivelt::testing::shippedTablesFolder() / marivelt::kSubsetFile);
    return inputs;
}

// The ten-fund search over 20 years: every subset's best allocation and the
// ranking; args: threads, data (0 random, 1 the sample funds' real returns).
void BM_TenFundSearch20Years(benchmark::State& state) {
    const auto inputs = tenFundInputs(20, state.range(1) == 1);
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        const auto best = marivelt::bestAllocationPerSubset(inputs.returns, 20, inputs.allocations, inputs.subsets,
                                                            [](int) {}, threads);
        benchmark::DoNotOptimize(marivelt::rankSubsets(best, [] {}));
    }
}
BENCHMARK(BM_TenFundSearch20Years)
    ->ArgNames({"threads", "data"})
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same search step by step as described, for comparison.
void BM_TenFundSearchLiteral20Years(benchmark::State& state) {
    const auto inputs = tenFundInputs(20);
    for (auto _ : state) {
        const auto best = marivelt::testing::literalBestAllocationPerSubset(inputs.returns, 20, inputs.allocations,
                                                                            inputs.subsets);
        benchmark::DoNotOptimize(marivelt::rankSubsets(best, [] {}));
    }
}
// Fixed at three iterations, unlike the benchmark above, which lets the library choose how many.
BENCHMARK(BM_TenFundSearchLiteral20Years)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
