#include "files/allocation_tables.hpp"
#include "cli_run.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

namespace marivelt::testing {
namespace {

// What a step of walk's JSON says of its pick, as best's JSON says it of
// its first row ("funds", "weights", "return", "deviation"), or the nulls
// of a year without a pick when best lists no row.
std::string expectedPick(const std::string& bestJson) {
    const std::string first = "\"results\":[{\"rank\":1,";
    const auto start = bestJson.find(first);
    if (start == std::string::npos) {
        return "\"funds\":null,\"weights\":null,\"in_sample_return\":null,\"in_sample_deviation\":null,"
               "\"realized_return\":null";
    }
    std::string row = bestJson.substr(start + first.size());
    row = row.substr(0, row.find('}'));
    row.replace(row.find("\"return\":"), 9, "\"in_sample_return\":");
    row.replace(row.find("\"deviation\":"), 12, "\"in_sample_deviation\":");
    return row + ",\"realized_return\":";
}

// The first year of "train_years" in a step of walk's JSON.
int firstTrainingYear(const std::string& step) {
    const std::string key = "\"train_years\":[";
    return std::stoi(step.substr(step.find(key) + key.size(), 4));
}

// The steps of walk's JSON, each an object's text.
std::vector<std::string> stepsOf(const std::string& walkJson) {
    std::vector<std::string> steps;
    for (auto at = walkJson.find("{\"year\":"); at != std::string::npos; at = walkJson.find("{\"year\":", at + 1)) {
        steps.push_back(walkJson.substr(at, walkJson.find('}', at) - at + 1));
    }
    return steps;
}

// Eight funds of 9 to 16 years, all of them holding 1996-2004; funds 1, 4
// and 7 are bond funds (b7), the others domestic (s2).
class WalkCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        workspace.copyShippedTables();
        for (int i = 0; i < 8; ++i) {
            funds.push_back(workspace.fundOfYears("Fund" + std::string(i + 1, 'w'), i % 3 ? "s2" : "b7", 9 + i));
        }
        workspace.list("eight.lst", funds);
    }

    CliRun run(std::vector<std::string> arguments) const { return runIn(workspace, arguments); }

    // best over the list with `options`, the funds cut to first-last, in a
    // folder of their own.
    CliRun bestOver(const std::string& list, int first, int last, const std::vector<std::string>& options) const {
        const auto folder = workspace.path() / ("years " + std::to_string(first) + "-" + std::to_string(last));
        std::filesystem::create_directory(folder);
        for (const char* table : {kWideAllocationFile, kNarrowAllocationFile}) {
            std::filesystem::copy_file(shippedTablesFolder() / table, folder / table,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        for (const auto& fund : funds) {
            std::istringstream lines(contentOf(workspace.path() / fund));
            std::string kept;
            for (std::string line; std::getline(lines, line);) {
                const int year = std::stoi(line.substr(0, 4));
                if (year >= first && year <= last) {
                    kept += line + "\n";
                }
            }
            workspace.write(std::filesystem::relative(folder / fund, workspace.path()).string(), kept);
        }
        std::filesystem::copy_file(workspace.path() / list, folder / list,
                                   std::filesystem::copy_options::overwrite_existing);
        const WorkingFolder inFolder(folder);
        std::vector<std::string> arguments = {"best", list, "--out", "best.off", "--json"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::ostringstream out;
        std::ostringstream err;
        const int status = cli::runCommand(arguments, out, err);
        return {status, out.str(), err.str()};
    }

    FundWorkspace workspace;
    std::vector<std::string> funds;
};

// Each year's pick is rank 1 of best run by hand over its training years,
// to the last digit, for lists, objectives, limits, rolling and expanding
// training; a year whose training years no row meets has no pick, as best
// then lists none.
TEST_F(WalkCommandTest, EachPickIsTheFirstRowOfBestOverItsTrainingYears) {
    // A return limit between the best returns of the two-year windows
    // leaves some years with a pick and some without.
    const auto unlimited = run({"walk", "eight.lst", "--train", "2", "--json"});
    ASSERT_EQ(unlimited.status, 0) << unlimited.err;
    std::vector<std::pair<double, std::string>> bestReturns;
    for (const auto& step : stepsOf(unlimited.out)) {
        const std::string key = "\"in_sample_return\":";
        const auto start = step.find(key) + key.size();
        bestReturns.emplace_back(numberAfter(step, "in_sample_return"),
                                 step.substr(start, step.find(',', start) - start));
    }
    std::sort(bestReturns.begin(), bestReturns.end());
    const std::string middleReturn = bestReturns[bestReturns.size() / 2].second;

    struct Case {
        std::string list;
        std::vector<std::string> walkOnly;  // the walk's own options
        std::vector<std::string> shared;    // best's too
    };
    // Six funds of 1994-2004, in another order than eight.lst's.
    workspace.list("six.lst", {funds[7], funds[6], funds[5], funds[4], funds[3], funds[2]});
    const Case cases[] = {
        {"eight.lst", {"--train", "3"}, {}},
        {"eight.lst", {"--train", "4", "--expanding"}, {"--objective", "deviation", "--range", "10-50"}},
        {"eight.lst", {"--train", "3"}, {"--objective", "ratio", "--max-weight", "40", "--max-deviation", "25"}},
        {"eight.lst", {"--train", "2"}, {"--min-return", middleReturn}},
        {"eight.lst",
         {"--train", "3", "--expanding", "--years", "1997-2003"},
         {"--objective", "deviation", "--min-class", "bond=20", "--include", funds[1], "--exclude", funds[2]}},
        {"six.lst", {"--train", "5"}, {"--objective", "ratio", "--max-class", "domestic=60"}},
    };
    int noPick = 0;
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"walk", c.list, "--json"};
        arguments.insert(arguments.end(), c.walkOnly.begin(), c.walkOnly.end());
        arguments.insert(arguments.end(), c.shared.begin(), c.shared.end());
        const auto walk = run(arguments);
        ASSERT_EQ(walk.status, 0) << walk.err;
        const auto steps = stepsOf(walk.out);
        ASSERT_FALSE(steps.empty()) << walk.out;
        for (const auto& step : steps) {
            const int last = static_cast<int>(numberAfter(step, "year")) - 1;
            const auto best = bestOver(c.list, firstTrainingYear(step), last, c.shared);
            ASSERT_EQ(best.status, 0) << best.err;
            const std::string pick = expectedPick(best.out);
            EXPECT_NE(step.find(pick), std::string::npos) << "best: " << best.out << "\nwalk: " << step;
            noPick += pick.rfind("\"funds\":null", 0) == 0 ? 1 : 0;
        }
    }
    EXPECT_GT(noPick, 0);
}

// Six funds over 2001-2006: the first returns 8% but 1% in 2003 and -20% in
// 2006, the others 1% to 5% every year. Over two years of 8%, the best
// return of the 10%-50% table puts 50% in the first fund and 10% in each
// other: 4 + 0.1 x 15 = 5.5 a year, at least 5. Over a window with 2003,
// no row reaches 5: the average is at most the mean of the yearly returns,
// and the best mean is 0.5 x 5 + 0.1 x (4.5 + 4 + 3 + 2 + 1) = 3.95.
// The pick realizes 0.5 x 1 + 1.5 = 2 in 2003 and -10 + 1.5 = -8.5 in
// 2006; the six funds' mean is 16/6, 23/6, 23/6 and -5/6.
class WalkFiguresTest : public ::testing::Test {
protected:
    void SetUp() override {
        workspace.copyShippedTables();
        names.push_back(workspace.fund("Eights", "s1", {"-20", "8", "8", "1", "8", "8"}, 2006));
        for (const char* percent : {"1", "2", "3", "4", "5"}) {
            names.push_back(
                workspace.fund(std::string("Steady ") + percent, "b1", std::vector<std::string>(6, percent), 2006));
        }
        workspace.list("six.lst", names);
    }

    // walk with K = 2, the 10%-50% table, a return of at least `minReturn` and `options`.
    std::vector<std::string> walk(const std::vector<std::string>& options, const std::string& minReturn = "5") const {
        std::vector<std::string> arguments = {"walk",    "six.lst", "--train",      "2",
                                              "--range", "10-50",   "--min-return", minReturn};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return arguments;
    }

    std::string funds() const {
        std::string json = "[";
        for (const auto& name : names) {
            json += (json.size() > 1 ? ",\"" : "\"") + name + "\"";
        }
        return json + "]";
    }

    FundWorkspace workspace;
    std::vector<std::string> names;
};

// Realized 2 and -8.5: an average of 100 (sqrt(0.915 x 1.02) - 1) =
// -3.3925468713723 and a deviation of sqrt((72.25 + 4) / 2 - 3.25^2) = 5.25.
// Equal weight: 100 (((1 - 5/600) (1 + 23/600)^2 (1 + 16/600))^(1/4) - 1) =
// 2.3569160567447, deviation sqrt(131.6875) / 6 = 1.9125862362547 (see the
// engine's walk test). In sample: the mean of 5.5 and 5.5.
TEST_F(WalkFiguresTest, TheJsonHoldsEveryStepAndTheSummary) {
    const auto result = runIn(workspace, walk({"--json"}));
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string picked = "\"funds\":" + funds() + ",\"weights\":[50,10,10,10,10,10],";
    const std::string none =
        "\"funds\":null,\"weights\":null,\"in_sample_return\":null,"
        "\"in_sample_deviation\":null,\"realized_return\":null,";
    const std::string steps =
        "{\"funds\":6,\"year_range\":[2001,2006],\"objective\":\"return\",\"train\":2,\"expanding\":false,"
        "\"steps\":[{\"year\":2003,\"train_years\":[2001,2002]," +
        picked +
        "\"in_sample_return\":5.5,\"in_sample_deviation\":0,\"realized_return\":2,"
        "\"equal_weight_return\":2.6666666666666665},"
        "{\"year\":2004,\"train_years\":[2002,2003]," +
        none +
        "\"equal_weight_return\":3.8333333333333335},"
        "{\"year\":2005,\"train_years\":[2003,2004]," +
        none +
        "\"equal_weight_return\":3.8333333333333335},"
        "{\"year\":2006,\"train_years\":[2004,2005]," +
        picked +
        "\"in_sample_return\":5.5,\"in_sample_deviation\":0,\"realized_return\":-8.5,"
        "\"equal_weight_return\":-0.8333333333333334}]";
    ASSERT_EQ(result.out.substr(0, steps.size()), steps);
    const std::string summary = result.out.substr(steps.size());
    EXPECT_EQ(std::regex_replace(summary, std::regex("-?[0-9][0-9.e+-]*"), "#"),
              ",\"realized\":{\"average_return\":#,\"deviation\":#},\"equal_weight\":{\"average_return\":#,"
              "\"deviation\":#},\"in_sample_return\":#,\"no_pick\":#}\n");
    const auto equalWeight = summary.find("\"equal_weight\"");
    EXPECT_NEAR(numberAfter(summary, "average_return"), -3.3925468713723, 1e-12);
    EXPECT_DOUBLE_EQ(numberAfter(summary, "deviation"), 5.25);
    EXPECT_NEAR(numberAfter(summary, "average_return", equalWeight), 2.3569160567447, 1e-12);
    EXPECT_NEAR(numberAfter(summary, "deviation", equalWeight), 1.9125862362547, 1e-12);
    EXPECT_EQ(numberAfter(summary, "in_sample_return"), 5.5);
    EXPECT_EQ(numberAfter(summary, "no_pick"), 2);
}

// Without a pick in any year, the picks' figures are null and the equal
// share keeps its own.
TEST_F(WalkFiguresTest, WithoutAnyPickThePicksFiguresAreNull) {
    // No row reaches 9: the best yearly return is 5.5.
    const auto result = runIn(workspace, walk({"--json"}, "9"));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_NE(result.out.find("\"realized\":{\"average_return\":null,\"deviation\":null},\"equal_weight\":{"
                              "\"average_return\":2.3"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("\"in_sample_return\":null,\"no_pick\":4}"), std::string::npos) << result.out;
}

// The report has a line a test year and the summary in words, figures to
// two decimals; the CSV the same rows with every digit, the pick's fields
// empty in a year without one.
TEST_F(WalkFiguresTest, WritesTheReportAndTheCsv) {
    const auto result = runIn(workspace, walk({"--out", "walk.txt", "--csv", "walk.csv"}));
    ASSERT_EQ(result.status, 0) << result.err;
    std::string picked;
    const char* weights[] = {"50% ", ", 10% ", ", 10% ", ", 10% ", ", 10% ", ", 10% "};
    for (int k = 0; k < 6; ++k) {
        picked += weights[k] + names[k];
    }
    EXPECT_EQ(contentOf(workspace.path() / "walk.txt"),
              "2003, chosen on 2001-2002: " + picked +
                  "; in sample 5.50% (deviation 0.00); realized 2.00%; equal weight 2.67%\r\n"
                  "2004, chosen on 2002-2003: no allocation met the limits; equal weight 3.83%\r\n"
                  "2005, chosen on 2003-2004: no allocation met the limits; equal weight 3.83%\r\n"
                  "2006, chosen on 2004-2005: " +
                  picked +
                  "; in sample 5.50% (deviation 0.00); realized -8.50%; equal weight -0.83%\r\n"
                  "\r\n"
                  "Chosen on the 2 years before each year, the best six returned -3.39% a year in the 2 years "
                  "they had not seen, against 5.50% a year on average in the years they were chosen on; an equal "
                  "share of all 6 funds returned 2.36% a year.\r\n"
                  "Their deviation in those years was 5.25; the equal share's was 1.91 over all 4 years tested.\r\n"
                  "In 2 of the 4 years tested no allocation met the limits over the training years, so those "
                  "years have no pick.\r\n");
    std::string fundFields;
    for (const auto& name : names) {
        fundFields += name + ",";
    }
    const std::string empty(15, ',');
    EXPECT_EQ(contentOf(workspace.path() / "walk.csv"),
              "year,first training year,last training year,fund 1,fund 2,fund 3,fund 4,fund 5,fund 6,"
              "weight 1,weight 2,weight 3,weight 4,weight 5,weight 6,in-sample return,in-sample deviation,"
              "realized return,equal-weight return\r\n"
              "2003,2001,2002," +
                  fundFields + "50,10,10,10,10,10,5.5,0,2,2.6666666666666665\r\n" + "2004,2002,2003" + empty +
                  ",3.8333333333333335\r\n" + "2005,2003,2004" + empty + ",3.8333333333333335\r\n" + "2006,2004,2005," +
                  fundFields + "50,10,10,10,10,10,5.5,0,-8.5,-0.8333333333333334\r\n");
    EXPECT_EQ(result.out.rfind("Report written to walk.txt\nCSV written to walk.csv\n\n"
                               "Walk forward over 6 funds, 2001-2006: 4 test years.\n  Chosen on the 2 years",
                               0),
              0u)
        << result.out;
}

TEST_F(WalkCommandTest, ErrorsExitWithStatusTwoAndWriteNothing) {
    workspace.list("five.lst", {funds.begin(), funds.begin() + 5});
    auto gap = funds;
    gap[7] = "Gap 09 s1 GAPXX.mfd";
    workspace.write(gap[7], "2004 1%\r\n2003 2%\r\n2001 3%\r\n2000 4%\r\n1999 5%\r\n1998 1%\r\n1997 1%\r\n");
    workspace.list("gap.lst", gap);
    struct Case {
        std::vector<std::string> arguments;
        std::string expectedInError;
    };
    const Case cases[] = {
        {{"eight.lst"}, "--train is required"},
        {{"eight.lst", "--train", "1"}, "--train needs the training years, a whole number from 2 to 9999"},
        {{"eight.lst", "--train", "ten"}, "--train needs the training years"},
        // 1996-2004: nine years.
        {{"eight.lst", "--train", "9"},
         "Training on 9 years leaves no year to test: the years walked, 1996\u20132004, are 9 years."},
        {{"eight.lst", "--train", "3", "--years", "2002-2004"},
         "Training on 3 years leaves no year to test: the years walked, 2002\u20132004, are 3 years."},
        {{"eight.lst", "--train", "3", "--years", "1980-1985"},
         "The funds share no year within 1980\u20131985; the years they share are 1996\u20132004."},
        {{"eight.lst", "--train", "3", "--years", "2004-1996"}, "--years needs FROM-TO"},
        {{"eight.lst", "--train", "3", "--years", "1996"}, "--years needs FROM-TO"},
        {{"five.lst", "--train", "3"}, "\"five.lst\", line 6: the list ends after 5 funds"},
        {{"gap.lst", "--train", "3"},
         "The years could not be lined up: line 3 of fund 8 reads \"2001\" after \"2003\", not the year before it."},
        {{"eight.lst", "eight.lst", "--train", "3"}, "walk needs exactly one fund list file"},
        {{"eight.lst", "--train", "3", "--top", "5"}, "unknown option --top"},
        {{"eight.lst", "--train", "3", "--objective", "best"}, "--objective must be return, deviation"},
        {{"eight.lst", "--train", "3", "--range", "5-50"}, "--range must be 5-75 or 10-50"},
        {{"eight.lst", "--train", "3", "--min-return", "lots"}, "--min-return needs a number"},
        {{"eight.lst", "--train", "3", "--max-class", "bond=101"}, "--max-class needs CLASS=P"},
        {{"eight.lst", "--train", "3", "--min-class", "bond=60", "--max-class", "bond=50"},
         "the class limits contradict each other"},
        {{"eight.lst", "--train", "3", "--include", "Nowhere 10 s1 NOWHX.mfd"},
         "--include: the fund \"Nowhere 10 s1 NOWHX.mfd\" is not in the list"},
        {{"eight.lst", "--train", "3", "--exclude", funds[0], "--exclude", funds[1], "--exclude", funds[2]},
         "--exclude leaves 5 funds of the list, but a result holds six"},
        {{"eight.lst", "--train", "3", "--csv", "no folder/x.csv"}, "The CSV file could not be written."},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"walk"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        if (std::find(arguments.begin(), arguments.end(), "--csv") == arguments.end()) {
            arguments.insert(arguments.end(), {"--csv", "x.csv"});
        }
        arguments.insert(arguments.end(), {"--out", "x.off"});
        const auto result = run(arguments);
        EXPECT_EQ(result.status, 2) << c.expectedInError;
        EXPECT_NE(result.err.find(c.expectedInError), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(workspace.path() / "x.off")) << c.expectedInError;
        EXPECT_FALSE(std::filesystem::exists(workspace.path() / "x.csv")) << c.expectedInError;
    }
}

}  // namespace
}  // namespace marivelt::testing
