/*
 * Times the number formatting that reports and figures use: two pattern formats per iteration, and
 * the sign-spaced text of a double.
 */
#include "engine/number_text.hpp"

#include <benchmark/benchmark.h>

namespace {

// A six-fund report formats 4 numbers per row and up to 11628 rows.
void BM_ReportRowNumbers(benchmark::State& state) {
    float value = 12.3f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(marivelt::formatNumber(value / 100.0f, "0#.0%"));
        benchmark::DoNotOptimize(marivelt::formatNumber(value, "0#.0"));
        // Stepping the value makes each iteration format a different number.
        value += 0.1f;
    }
}
BENCHMARK(BM_ReportRowNumbers);

void BM_StrFormDouble(benchmark::State& state) {
    double value = 0.15;
    for (auto _ : state) {
        benchmark::DoNotOptimize(marivelt::signSpacedText(value));
        value += 0.05;
    }
}
BENCHMARK(BM_StrFormDouble);

}  // namespace
