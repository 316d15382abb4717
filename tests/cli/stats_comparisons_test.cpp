#include "cli_run.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace marivelt::testing {
namespace {

// Three funds whose figures come out exact. Rise holds 100% in 2003 and
// -50% in 2004, Fall the other way round, Flat 0% in both:
//   Rise and Fall: 2 x 0.5 = 1, an average of 0%; mean 25, (10,000 + 2,500)
//   / 2 - 625 = 5,625, deviation 75; each falls from a peak to half, 50%.
//   Flat: 0 throughout, the newest year (2004) both worst and best.
//   Rise against Fall: deviations 75, -75 and -75, 75, a correlation of -1;
//   Flat does not vary, so it has none.
struct ThreeFunds {
    FundWorkspace workspace;
    std::string rise = workspace.fund("Rise", "s1", {"-50.00", "100.00"});
    std::string fall = workspace.fund("Fall", "s2", {"100.00", "-50.00"});
    std::string flat = workspace.fund("Flat", "mm", {"0.00", "0.00"});

    std::vector<std::string> stats(const std::vector<std::string>& more) const {
        std::vector<std::string> arguments{"stats", rise, fall, flat, flat, flat, flat, "--alloc", "50,50,0,0,0,0"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return arguments;
    }
};

// The text from `from` up to (not including) `to` in `json`.
std::string between(const std::string& json, const std::string& from, const std::string& to) {
    const auto start = json.find(from);
    const auto end = json.find(to, start);
    if (start == std::string::npos || end == std::string::npos) {
        ADD_FAILURE() << from << " ... " << to << " missing in " << json;
        return {};
    }
    return json.substr(start, end - start);
}

TEST(StatsComparisons, JsonMembersFollowTheRiskFigures) {
    ThreeFunds funds;
    // The benchmark holds 2002-2004; 2003 and 2004 are shared: 20% and 10%.
    const auto index = funds.workspace.fund("Index", "s1", {"10.00", "20.00", "5.00"});
    const auto prices = funds.workspace.fund("Prices", "it", {"25.00", "25.00"});
    const auto run = runIn(funds.workspace, funds.stats({"--benchmark", index, "--inflation", prices, "--json"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string fundsJson = between(run.out, ",\"funds\":", ",\"correlation\":");
    const std::string oneFlat =
        "{\"file\":\"Flat 02 mm FLATX.mfd\",\"average_return\":0,\"deviation\":0,\"worst_year\":{\"year\":\"2004\","
        "\"return\":0},\"best_year\":{\"year\":\"2004\",\"return\":0},\"max_drawdown\":0}";
    EXPECT_EQ(fundsJson,
              ",\"funds\":[{\"file\":\"Rise 02 s1 RISEX.mfd\",\"average_return\":0,\"deviation\":75,"
              "\"worst_year\":{\"year\":\"2004\",\"return\":-50},\"best_year\":{\"year\":\"2003\",\"return\":100},"
              "\"max_drawdown\":50},"
              "{\"file\":\"Fall 02 s2 FALLX.mfd\",\"average_return\":0,\"deviation\":75,"
              "\"worst_year\":{\"year\":\"2003\",\"return\":-50},\"best_year\":{\"year\":\"2004\",\"return\":100},"
              "\"max_drawdown\":50}," +
                  oneFlat + "," + oneFlat + "," + oneFlat + "," + oneFlat + "]");
    const std::string none = "[null,null,null,null,null,null]";
    EXPECT_EQ(between(run.out, ",\"correlation\":[", ",\"buy_and_hold\":"),
              ",\"correlation\":[[1,-1,null,null,null,null],[-1,1,null,null,null,null]," + none + "," + none + "," +
                  none + "," + none + "]");
    // Half in each, never rebalanced: Rise 5,000 -> 10,000 -> 5,000 and Fall
    // 5,000 -> 2,500 -> 5,000, so 12,500 and then 10,000, an average of 0%.
    // Rebalanced, the composite earns 25% in both years (12,500, 15,625).
    EXPECT_EQ(between(run.out, ",\"buy_and_hold\":", ",\"benchmark\":"),
              ",\"buy_and_hold\":{\"growth\":[{\"year\":\"2003\",\"value\":12500},{\"year\":\"2004\",\"value\":10000}],"
              "\"average_return\":0}");
    // The composite's 25% and 25% against 20% and 10%: excess 5 and 15,
    // their sample deviation sqrt(50). A portfolio that does not vary has a
    // covariance of 0 (beta 0) and no correlation. Both years are up:
    // 100 (sqrt(1.25^2) - 1) / (sqrt(1.2 x 1.1) - 1); no down year.
    const std::string benchmark = between(run.out, ",\"benchmark\":", ",\"real\":");
    EXPECT_EQ(
        benchmark.substr(0, benchmark.find(",\"tracking_error\":")),
        ",\"benchmark\":{\"file\":\"Index 03 s1 INDEX.mfd\",\"years\":2,\"excess\":[{\"year\":\"2003\",\"value\":5},"
        "{\"year\":\"2004\",\"value\":15}]");
    EXPECT_NEAR(numberAfter(benchmark, "tracking_error"), std::sqrt(50.0), 1e-12);
    EXPECT_NE(benchmark.find(",\"beta\":0,\"correlation\":null,\"up_capture\":"), std::string::npos) << benchmark;
    EXPECT_NEAR(numberAfter(benchmark, "up_capture"), 25 / (std::sqrt(1.32) - 1), 1e-9);
    EXPECT_EQ(benchmark.substr(benchmark.size() - 21), ",\"down_capture\":null}");
    // 1.25 / 1.25 is a real 0% in both years.
    EXPECT_EQ(run.out.substr(run.out.find(",\"real\":")),
              ",\"real\":{\"growth\":[{\"year\":\"2003\",\"value\":10000},{\"year\":\"2004\",\"value\":10000}],"
              "\"average_return\":0},\"notices\":[\"These figures rest on only 2 years: too few to judge a fund by.\"]}\n");

    // Without a benchmark or inflation their members are left out.
    const auto plain = runIn(funds.workspace, funds.stats({"--json"}));
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_NE(plain.out.find("\"average_return\":0},\"notices\":["), std::string::npos) << plain.out;
    EXPECT_EQ(plain.out.find("\"benchmark\""), std::string::npos);
    EXPECT_EQ(plain.out.find("\"real\""), std::string::npos);
    EXPECT_LT(plain.out.find("\"risk\":"), plain.out.find("\"funds\":"));
}

TEST(StatsComparisons, CsvAppendsEachFundAloneAndTheCorrelations) {
    ThreeFunds funds;
    const auto run = runIn(funds.workspace, funds.stats({"--csv", "f.csv"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string csv = contentOf(funds.workspace.path() / "f.csv");
    const std::string tables = csv.substr(csv.find("it,0\r\n") + 6);
    const std::string flat = "flat 02 mm flatx";
    EXPECT_EQ(tables,
              "\r\n"
              "Fund,Average return %,Standard deviation,Worst year,Worst return %,Best year,Best return %,"
              "Max drawdown %\r\n"
              "rise 02 s1 risex,0,75,2004,-50,2003,100,50\r\n"
              "fall 02 s2 fallx,0,75,2003,-50,2004,100,50\r\n" +
                  flat + ",0,0,2004,0,2004,0,0\r\n" + flat + ",0,0,2004,0,2004,0,0\r\n" + flat +
                  ",0,0,2004,0,2004,0,0\r\n" + flat + ",0,0,2004,0,2004,0,0\r\n" +
                  "\r\n"
                  "Correlation,rise 02 s1 risex,fall 02 s2 fallx," +
                  flat + "," + flat + "," + flat + "," + flat +
                  "\r\n"
                  "rise 02 s1 risex,1,-1,,,,\r\n"
                  "fall 02 s2 fallx,-1,1,,,,\r\n" +
                  flat + ",,,,,,\r\n" + flat + ",,,,,,\r\n" + flat + ",,,,,,\r\n" + flat + ",,,,,,\r\n");
}

TEST(StatsComparisons, ABenchmarkOrInflationThatCannotBeReadStopsTheRun) {
    ThreeFunds funds;
    funds.workspace.write("Bad 02 s1 BADXX.mfd", "2004 5.00%\r\n2003 oops%\r\n");
    funds.workspace.write("Empty 00 it EMPTY.mfd", "");
    struct Case {
        std::vector<std::string> more;
        const char* expectedInError;
    };
    const Case cases[] = {
        {{"--benchmark", "Bad 02 s1 BADXX.mfd"}, "The benchmark could not be read."},
        {{"--benchmark", "Bad 02 s1 BADXX.mfd"}, "\"Bad 02 s1 BADXX.mfd\", line 2: the return is not a number"},
        {{"--inflation", "Bad 02 s1 BADXX.mfd"}, "The inflation series could not be read."},
        {{"--inflation", "Missing.mfd"}, "\"Missing.mfd\""},
        {{"--inflation", "Empty 00 it EMPTY.mfd"}, "the file holds no returns"},
        {{"--benchmark"}, "--benchmark needs a value"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> more{"--json", "--csv", "out.csv"};
        more.insert(more.end(), c.more.begin(), c.more.end());
        const auto run = runIn(funds.workspace, funds.stats(more));
        EXPECT_EQ(run.status, 2) << c.expectedInError;
        EXPECT_NE(run.err.find(c.expectedInError), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(std::filesystem::exists(funds.workspace.path() / "out.csv")) << c.expectedInError;
    }
}

}  // namespace
}  // namespace marivelt::testing
