#include "engine/benchmark_figures.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace marivelt {
namespace {

// Consecutive years from `first`, oldest first, with these returns.
std::vector<YearReturn> yearsFrom(int first, const std::vector<double>& returns) {
    std::vector<YearReturn> out;
    for (std::size_t t = 0; t < returns.size(); ++t) {
        out.push_back({std::to_string(first + static_cast<int>(t)), returns[t]});
    }
    return out;
}

void expectNear(const std::optional<double>& actual, std::optional<double> expected, const char* what) {
    ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
    if (expected) {
        EXPECT_NEAR(*actual, *expected, 1e-10) << what;
    }
}

TEST(BenchmarkFigures, HandWorkedPortfolios) {
    struct Case {
        const char* what;
        std::vector<double> portfolio;
        std::vector<double> benchmark;
        std::vector<double> excess;
        std::optional<double> trackingError;
        std::optional<double> beta;
        std::optional<double> correlation;
        std::optional<double> upCapture;
        std::optional<double> downCapture;
    };
    const Case cases[] = {
        // Twice the benchmark: beta 2, correlation 1, the excess the benchmark
        // itself. Its mean 25/3 leaves 5/3, -40/3, 35/3, whose squares sum to
        // 2850/9; over n - 1 = 2, 1425/9, tracking error sqrt(1425) / 3.
        // Up years 10 and 20: (100 (sqrt(1.2 x 1.4) - 1)) / (sqrt(1.1 x 1.2) - 1).
        // The down year -5 against -10: 100 x -0.1 / -0.05 = 200.
        {"a doubled benchmark",
         {20, -10, 40},
         {10, -5, 20},
         {10, -5, 20},
         std::sqrt(1425.0) / 3,
         2.0,
         1.0,
         100 * (std::sqrt(1.68) - 1) / (std::sqrt(1.32) - 1),
         200.0},
        // Opposite moves: covariance -2 over variance 2 is a beta of -1.
        // Excess -2, 0, 2: squares 8 over 2, tracking error 2. Every year is
        // up, and both hold the factors 1.01, 1.02 and 1.03: an up capture
        // of 100. No down year.
        {"opposite moves", {1, 2, 3}, {3, 2, 1}, {-2, 0, 2}, 2.0, -1.0, -1.0, 100.0, std::nullopt},
        // Three up years of 25, 15.2 and 20 (1.25 x 1.152 x 1.2 = 1.728 = 1.2^3)
        // against the portfolio's 10% each: 100 x 0.1 / 0.2 = 50. Two down
        // years of -10 (0.9^2) against -5 (0.95^2): 100 x -0.05 / -0.1 = 50.
        // The flat year counts in neither. Excess -15, 5, -5.2, 7, 5, -10:
        // sum -13.2, mean -2.2, squared deviations 163.84 + 51.84 + 9 + 84.64
        // + 51.84 + 60.84 = 422; over 5, 84.4.
        {"three up and two down years",
         {10, -5, 10, 7, -5, 10},
         {25, -10, 15.2, 0, -10, 20},
         {-15, 5, -5.2, 7, 5, -10},
         std::sqrt(84.4),
         std::nullopt,
         std::nullopt,
         50.0,
         50.0},
        // One year: no deviation, beta or correlation; its capture is its ratio.
        {"one year", {6}, {3}, {3}, std::nullopt, std::nullopt, std::nullopt, 200.0, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto figures = benchmarkFigures(yearsFrom(2001, c.portfolio), yearsFrom(2001, c.benchmark));
        ASSERT_EQ(figures.excess.size(), c.excess.size()) << c.what;
        for (std::size_t t = 0; t < c.excess.size(); ++t) {
            EXPECT_NEAR(figures.excess[t].returnPercent, c.excess[t], 1e-12) << c.what << " " << t;
        }
        expectNear(figures.trackingError, c.trackingError, c.what);
        if (c.beta) {
            expectNear(figures.beta, c.beta, c.what);
            expectNear(figures.correlation, c.correlation, c.what);
        }
        expectNear(figures.upCapture, c.upCapture, c.what);
        expectNear(figures.downCapture, c.downCapture, c.what);
    }
}

TEST(BenchmarkFigures, BetaOfADoubledBenchmarkIsExactlyTwo) {
    // Doubling is exact in binary: every deviation of the portfolio is
    // exactly twice the benchmark's, so the quotient is 2 to the last bit.
    const auto figures =
        benchmarkFigures(yearsFrom(2001, {0.2, -0.6, 2.2, 1.4}), yearsFrom(2001, {0.1, -0.3, 1.1, 0.7}));
    ASSERT_TRUE(figures.beta);
    EXPECT_EQ(*figures.beta, 2.0);
}

TEST(BenchmarkFigures, AFlatBenchmarkHasNoBetaOrCorrelation) {
    const auto figures = benchmarkFigures(yearsFrom(2001, {1, 5, -3}), yearsFrom(2001, {4, 4, 4}));
    EXPECT_EQ(figures.beta, std::nullopt);
    EXPECT_EQ(figures.correlation, std::nullopt);
    EXPECT_EQ(figures.downCapture, std::nullopt);
    // Up capture over all three years: (1.01 x 1.05 x 0.97)^(1/3) against 1.04.
    expectNear(figures.upCapture, 100 * (std::cbrt(1.01 * 1.05 * 0.97) - 1) / 0.04, "flat");
}

TEST(BenchmarkFigures, PairsByCalendarYearOrElseByLine) {
    // A benchmark of 1999-2005 against a portfolio of 2001-2003: the three
    // years both hold, the benchmark's 2001-2003 returns 3, 4 and 5.
    const auto byYear = benchmarkFigures(yearsFrom(2001, {10, 20, 30}), yearsFrom(1999, {1, 2, 3, 4, 5, 6, 7}));
    ASSERT_EQ(byYear.excess.size(), 3u);
    EXPECT_EQ(byYear.excess[0].year, "2001");
    EXPECT_EQ(byYear.excess[2].year, "2003");
    EXPECT_DOUBLE_EQ(byYear.excess[0].returnPercent, 7);
    EXPECT_DOUBLE_EQ(byYear.excess[2].returnPercent, 25);

    // Labels that are not years pair the newest lines: the benchmark's last two.
    const std::vector<YearReturn> unlabelled = {{"a", 1}, {"b", 2}, {"c", 3}};
    const auto byLine = benchmarkFigures(yearsFrom(2001, {10, 20}), unlabelled);
    ASSERT_EQ(byLine.excess.size(), 2u);
    EXPECT_EQ(byLine.excess[0].year, "2001");
    EXPECT_DOUBLE_EQ(byLine.excess[0].returnPercent, 8);
    EXPECT_DOUBLE_EQ(byLine.excess[1].returnPercent, 17);

    // No shared year: nothing to compare.
    const auto apart = benchmarkFigures(yearsFrom(2001, {10, 20}), yearsFrom(1990, {1, 2}));
    EXPECT_TRUE(apart.excess.empty());
    EXPECT_EQ(apart.trackingError, std::nullopt);
    EXPECT_EQ(apart.upCapture, std::nullopt);
}

}  // namespace
}  // namespace marivelt
