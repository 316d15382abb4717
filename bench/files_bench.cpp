#include "files/allocation_tables.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

const std::filesystem::path kData = MARIVELT_DATA_DIR;

// Every six-fund search over the wide table starts with this read.
void BM_ReadWideAllocationTable(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            marivelt::readAllocationTable(kData / marivelt::kWideAllocationFile, marivelt::kWideAllocationRows));
    }
}
BENCHMARK(BM_ReadWideAllocationTable)->Unit(benchmark::kMillisecond);

void BM_ReadSubsetTable(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(marivelt::readSubsetTable(kData / marivelt::kSubsetFile));
    }
}
BENCHMARK(BM_ReadSubsetTable)->Unit(benchmark::kMicrosecond);

}  // namespace
