/*
 * Times reading each of the two shipped tables that the searches start from, the wide allocation
 * table and the subset table, each read whole on every iteration.
 */
#include "files/allocation_tables.hpp"
#include "fund_workspace.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Every six-fund search over the wide table starts with this read.
void BM_ReadWideAllocationTable(benchmark::State& state) {
    for (auto _ : state) {
        // The path is built inside the loop, so joining it is timed along with the read.
        benchmark::DoNotOptimize(marivelt::readAllocationTable(
            marivelt::testing::shippedTablesFolder() / marivelt::kWideAllocationFile, marivelt::kWideAllocationRows));
    }
}
BENCHMARK(BM_ReadWideAllocationTable)->Unit(benchmark::kMillisecond);

void BM_ReadSubsetTable(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            marivelt::readSubsetTable(marivelt::testing::shippedTablesFolder() / marivelt::kSubsetFile));
    }
}
BENCHMARK(BM_ReadSubsetTable)->Unit(benchmark::kMicrosecond);

}  // namespace
