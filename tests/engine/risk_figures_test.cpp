#include "engine/risk_figures.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace marivelt {
namespace {

// Years "1" to "n", oldest first, with these returns.
std::vector<YearReturn> yearsNumbered(const std::vector<double>& returns) {
    std::vector<YearReturn> out;
    for (std::size_t t = 0; t < returns.size(); ++t) {
        out.push_back({std::to_string(t + 1), returns[t]});
    }
    return out;
}

TEST(RiskFigures, GrowthAndDrawdownFromHandWorkedPaths) {
    struct Case {
        const char* what;
        std::vector<double> returns;
        std::vector<double> growth;
        double maxDrawdown;
    };
    const Case cases[] = {
        // 10,000 x 1.1 = 11,000; x 0.8 = 8,800; x 1.25 = 11,000. The fall from
        // the peak of 11,000 to 8,800 is 2,200 / 11,000 = 20%.
        {"a known drawdown", {10, -20, 25}, {11000, 8800, 11000}, 20},
        // 1.01, then 1.02, then 1.03 times: never below its peak.
        {"a path that never falls", {1, 2, 3}, {10100, 10302, 10611.06}, 0},
        // Losing 100% leaves 0, which stays 0 whatever follows: all of the
        // peak of 15,000 is lost.
        {"a path that loses everything", {50, -100, 30}, {15000, 0, 0}, 100},
        // Losing more than everything leaves 0 too, not a debt.
        {"a loss beyond everything", {50, -150, 30}, {15000, 0, 0}, 100},
        // The first year falls below the start of 10,000: 10% of it.
        {"a fall from the start", {-10, 5}, {9000, 9450}, 10},
    };
    for (const auto& c : cases) {
        const auto figures = riskFigures(yearsNumbered(c.returns), 0);
        ASSERT_EQ(figures.growth.size(), c.growth.size()) << c.what;
        for (std::size_t t = 0; t < c.growth.size(); ++t) {
            EXPECT_NEAR(figures.growth[t].value, c.growth[t], 1e-8) << c.what << ", year " << t + 1;
            EXPECT_EQ(figures.growth[t].year, std::to_string(t + 1));
        }
        EXPECT_NEAR(figures.maxDrawdown, c.maxDrawdown, 1e-9) << c.what;
    }
}

TEST(RiskFigures, WorstAndBestYearsTakeTheNewerOnATie) {
    const auto figures = riskFigures(yearsNumbered({7, -3, 12, -3, 12}), 0);
    EXPECT_EQ(figures.worstYear.year, "4");
    EXPECT_EQ(figures.worstYear.returnPercent, -3);
    EXPECT_EQ(figures.bestYear.year, "5");
    EXPECT_EQ(figures.bestYear.returnPercent, 12);
}

TEST(RiskFigures, SharpeAndSortinoByPencil) {
    struct Case {
        std::vector<double> returns;
        double riskFree;
        std::optional<double> sharpe;
        std::optional<double> sortino;
    };
    const Case cases[] = {
        // Excess 10, 20, 30: mean 20; sample deviation sqrt((100 + 0 + 100) / 2)
        // = 10; Sharpe 2. No year below 0: no Sortino ratio.
        {{10, 20, 30}, 0, 2.0, std::nullopt},
        // Excess 5, 15, 25: mean 15, deviation 10, Sharpe 1.5.
        {{10, 20, 30}, 5, 1.5, std::nullopt},
        // Excess -5, 5, 15: mean 5, deviation 10, Sharpe 0.5. Downside
        // sqrt((-5)^2 / 3) = 5 / sqrt(3), Sortino sqrt(3).
        {{10, 20, 30}, 15, 0.5, std::sqrt(3.0)},
        // Excess -4 and -2: mean -3, deviation sqrt((1 + 1) / 1) = sqrt(2);
        // downside sqrt((16 + 4) / 2) = sqrt(10).
        {{1, 3}, 5, -3 / std::sqrt(2.0), -3 / std::sqrt(10.0)},
        // One year has no sample deviation; its shortfall still counts.
        {{-4}, 0, std::nullopt, -1.0},
        // Equal years have no deviation.
        {{6, 6, 6}, 0, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto figures = riskFigures(yearsNumbered(c.returns), c.riskFree);
        EXPECT_EQ(figures.riskFree, c.riskFree);
        ASSERT_EQ(figures.sharpe.has_value(), c.sharpe.has_value()) << c.returns.size() << " years, rf " << c.riskFree;
        if (c.sharpe) {
            EXPECT_NEAR(*figures.sharpe, *c.sharpe, 1e-12);
        }
        ASSERT_EQ(figures.sortino.has_value(), c.sortino.has_value())
            << c.returns.size() << " years, rf " << c.riskFree;
        if (c.sortino) {
            EXPECT_NEAR(*figures.sortino, *c.sortino, 1e-12);
        }
    }
}

}  // namespace
}  // namespace marivelt
