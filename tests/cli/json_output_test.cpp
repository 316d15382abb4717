#include "cli/best_command.hpp"
#include "cli/json_writer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace marivelt::cli {
namespace {

TEST(JsonNumber, WritesTheShortestDigitsAndNullForWhatIsNotANumber) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        const char* json;
    };
    const Case doubles[] = {
        {12.5, "12.5"},      {-0.1, "-0.1"},       {1e21, "1e+21"},        {0, "0"},
        {kInfinity, "null"}, {-kInfinity, "null"}, {std::nan(""), "null"},
    };
    for (const auto& c : doubles) {
        EXPECT_EQ(jsonNumber(c.value), c.json) << c.value;
    }
    // A single keeps its own shortest digits, not those of the double it widens to
    // (14.66378f is 14.663780212402344 as a double).
    EXPECT_EQ(jsonNumber(14.66378f), "14.66378");
    EXPECT_EQ(jsonNumber(std::numeric_limits<float>::infinity()), "null");
    EXPECT_EQ(jsonNumber(std::nanf("")), "null");
}

// A search over returns so large that the figures overflow still prints JSON.
TEST(BestSixJson, FiguresThatAreNotFiniteAreNull) {
    BestSixOutcome outcome;
    outcome.fundNames = {"A", "B", "C", "D", "E", "F"};
    outcome.years = 1;
    outcome.subsets = 1;
    outcome.rowsSearched = 1;
    BestSixEntry entry;
    entry.row.funds = {0, 1, 2, 3, 4, 5};
    entry.row.averageReturn = std::numeric_limits<float>::infinity();
    entry.row.deviation = std::nanf("");
    entry.weights = {0.5f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f};  // 50% and 10%s, to one decimal
    outcome.entries = {entry};
    EXPECT_EQ(bestSixJson(outcome, "[2004,2004]"),
              "{\"funds\":6,\"year_range\":[2004,2004],\"years\":1,\"subsets\":1,\"rows\":1,\"results\":[{\"rank\":1,"
              "\"funds\":[\"A\",\"B\",\"C\",\"D\",\"E\",\"F\"],\"weights\":[50,10,10,10,10,10],"
              "\"return\":null,\"deviation\":null}]}");
}

}  // namespace
}  // namespace marivelt::cli
