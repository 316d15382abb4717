#include "engine/fund_alone.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace marivelt {
namespace {

// Years 2001, 2002, ... oldest first, with these returns.
std::vector<YearReturn> yearsFrom2001(const std::vector<double>& returns) {
    std::vector<YearReturn> out;
    for (std::size_t t = 0; t < returns.size(); ++t) {
        out.push_back({std::to_string(2001 + t), returns[t]});
    }
    return out;
}

TEST(FundAlone, FiguresOfHandWorkedFunds) {
    struct Case {
        const char* what;
        std::vector<double> returns;
        double average;
        double deviation;
        const char* worstYear;
        const char* bestYear;
        double maxDrawdown;
    };
    const Case cases[] = {
        // 1.44 x 1 = 1.44, whose square root 1.2 is 20% a year. Mean 22,
        // 44^2 / 2 - 22^2 = 968 - 484 = 484, deviation 22. Never below 10,000.
        {"a square", {44, 0}, 20, 22, "2002", "2001", 0},
        // Ties: -10 in 2002 and 2004, 5 in 2001 and 2003; the newer counts.
        // (1.05 x 0.9)^2 = 0.945^2, its fourth root sqrt(0.945). Mean -2.5,
        // (25 + 100 + 25 + 100) / 4 - 6.25 = 56.25, deviation 7.5. Growth
        // 10,500, 9,450, 9,922.5, 8,930.25: (10,500 - 8,930.25) / 10,500 = 14.95%.
        {"tied years", {5, -10, 5, -10}, (std::sqrt(0.945) - 1) * 100, 7.5, "2004", "2003", 14.95},
        // A year that loses everything: nothing left to compound, -100%, and
        // all of the peak of 15,000 is gone. Mean -20/3, squares 2500 + 10000
        // + 900 = 13400: 13400 / 3 - 400 / 9 = 39800 / 9.
        {"everything lost", {50, -100, 30}, -100, std::sqrt(39800.0 / 9), "2002", "2001", 100},
        // One year is its own average, even a loss beyond everything.
        {"one year", {-150}, -150, 0, "2001", "2001", 100},
    };
    for (const auto& c : cases) {
        const auto figures = fundAloneFigures(yearsFrom2001(c.returns));
        EXPECT_NEAR(figures.averageReturn, c.average, 1e-12) << c.what;
        EXPECT_NEAR(figures.deviation, c.deviation, 1e-12) << c.what;
        EXPECT_EQ(figures.worstYear.year, c.worstYear) << c.what;
        EXPECT_EQ(figures.bestYear.year, c.bestYear) << c.what;
        EXPECT_NEAR(figures.maxDrawdown, c.maxDrawdown, 1e-12) << c.what;
    }
}

TEST(FundAlone, CorrelationOfEveryPair) {
    // x = 1, 2, 3 against 2, 4, 6 moves together (1) and against 3, 2, 1
    // oppositely (-1). Against 1, 3, 2: deviations -1, 0, 1 and -1, 1, 0,
    // products sum to 1, squares to 2 each: 1 / sqrt(2 x 2) = 0.5. A fund
    // that never varies has no correlation, not even with itself.
    const CorrelationMatrix matrix = correlationMatrix({{1, 2, 3}, {2, 4, 6}, {3, 2, 1}, {1, 3, 2}, {5, 5, 5}});
    const double expected[4][4] = {{1, 1, -1, 0.5}, {1, 1, -1, 0.5}, {-1, -1, 1, -0.5}, {0.5, 0.5, -0.5, 1}};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            ASSERT_TRUE(matrix[i][j]) << i << "," << j;
            EXPECT_NEAR(*matrix[i][j], expected[i][j], 1e-15) << i << "," << j;
        }
        EXPECT_EQ(matrix[i][4], std::nullopt) << i;
        EXPECT_EQ(matrix[4][i], std::nullopt) << i;
    }
    EXPECT_EQ(matrix[4][4], std::nullopt);
    // The diagonal is exactly 1, not a rounded quotient.
    EXPECT_EQ(*matrix[3][3], 1.0);

    // One year is too few to correlate anything.
    const CorrelationMatrix oneYear = correlationMatrix({{1}, {2}});
    EXPECT_EQ(oneYear[0][0], std::nullopt);
    EXPECT_EQ(oneYear[0][1], std::nullopt);
}

}  // namespace
}  // namespace marivelt
