/*
 * These tests run the stats command through runIn in a FundWorkspace and check its exit status and
 * its output. On success the JSON is matched whole or in slices, with numbers read back by
 * numberAfter. On failure the status is 2, the error text is in err and out is empty. Each test
 * builds its fund files first, then passes them as the six positional arguments followed by
 * options.
 */
#include "cli_run.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace marivelt::testing {
namespace {

TEST(StatsCommand, PrintsWhatTheWindowShowsAsJson) {
    FundWorkspace workspace;
    const auto up = workspace.fund("Up", "s1", {"10.00", "-5.00"});
    const auto bond = workspace.fund("Bond", "b4", {"10.00", "-5.00", "3.00"});
    // The weights add to 75 + 30 = 105, so the run still succeeds but reports the "Over 100%"
    // message. The four extra copies of up carry weight 0.
    const auto run =
        runIn(workspace, {"stats", up, bond, up, up, up, up, "--alloc", "75,30,0,0,0,0", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Everything from the risk object on is left to the next test. Closing the prefix with "}\n"
    // lets the rest be compared exactly.
    const auto risk = run.out.find(",\"risk\":{");
    ASSERT_NE(risk, std::string::npos) << run.out;
    // Composite: 1.05 x 10 = 10.50 and 1.05 x -5 = -5.25. Average: sqrt(1.105 x 0.9475) - 1 is
    // about 2.3%. Deviation: the half-spread 7.875, shown as 7.9. Only up's two years, 2004 and
    // 2003, are shared, so commonYears is 2.
    EXPECT_EQ(
        run.out.substr(0, risk) + "}\n",
        "{\"total\":\" 105%\",\"years\":[\"2004\",\"2003\"],\"year_range\":[2003,2004],"
        "\"columns\":[[\"10\",\"-5\"],[\"10\",\"-5\"],[\"10\",\"-5\"],[\"10\",\"-5\"],[\"10\",\"-5\"],"
        "[\"10\",\"-5\"]],"
        "\"composite\":[\"10.50%\",\"-5.25%\"],\"average\":\"2.3%\",\"deviation\":\"7.9\",\"spread\":\"28.0\","
        "\"messages\":[\"Mix Parameters Over 100%\"],"
        "\"grid\":{\"s1\":\" 75\",\"s2\":\"0\",\"s3\":\"0\",\"s4\":\"0\",\"s5\":\"0\",\"s6\":\"0\",\"s7\":\"0\","
        "\"s8\":\"0\",\"s9\":\"0\",\"i1\":\"0\",\"i2\":\"0\",\"i3\":\"0\",\"i4\":\"0\",\"i5\":\"0\",\"i6\":\"0\","
        "\"i7\":\"0\",\"i8\":\"0\",\"i9\":\"0\",\"b1\":\"0\",\"b2\":\"0\",\"b3\":\"0\",\"b4\":\" 30\",\"b5\":\"0\","
        "\"b6\":\"0\",\"b7\":\"0\",\"b8\":\"0\",\"b9\":\"0\",\"mm\":\"0\",\"it\":\"0\"},"
        "\"commonYears\":2}\n");
}

TEST(StatsCommand, AddsTheRiskFiguresOfTheComposite) {
    // The same fund at 75% and 25%: the composite is the fund itself, 10%,
    // -20%, 25% from 2002 to 2004 (each 0.75 R + 0.25 R exact). Growth
    // 11,000, 8,800, 11,000; the fall from 11,000 to 8,800 is 20%.
    // Sharpe: mean 5, sample deviation sqrt((25 + 625 + 400) / 2) = sqrt(525),
    // 5 / sqrt(525) = 1 / sqrt(21). Sortino: 5 / sqrt(20^2 / 3) = sqrt(3) / 4.
    FundWorkspace workspace;
    const auto fund = workspace.fund("Path", "s1", {"25.00", "-20.00", "10.00"});
    const auto run = runIn(workspace, {"stats", fund, fund, fund, fund, fund, fund, "--alloc", "75,25,0,0,0,0",
                                       "--risk-free", "0", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Anchoring on the growth array's first entry ties all later searches to the risk object. That
    // way the "value" keys of other members are never matched.
    const auto risk = run.out.find("\"risk\":{\"growth\":[{\"year\":\"2002\",\"value\":");
    ASSERT_NE(risk, std::string::npos) << run.out;
    // Three years of figures are too few to judge by, and the notice says so.
    EXPECT_TRUE(run.out.ends_with("},\"notices\":[\"These figures rest on only 3 years: too few to judge a fund by.\"]}\n"))
        << run.out;
    // All searches below look only from the start of the risk object onward.
    const std::string growth = run.out.substr(risk);
    const char* years[] = {"2002", "2003", "2004"};
    const double values[] = {11000, 8800, 11000};
    for (int t = 0; t < 3; ++t) {
        // The search starts each year's value read at that year's own entry, so the three values
        // cannot be mixed up.
        const auto at = growth.find(std::string("{\"year\":\"") + years[t] + "\",\"value\":");
        ASSERT_NE(at, std::string::npos) << years[t];
        EXPECT_NEAR(numberAfter(growth, "value", at), values[t], 1e-8);
    }
    EXPECT_NEAR(numberAfter(growth, "max_drawdown"), 20, 1e-9);
    EXPECT_NE(growth.find("\"worst_year\":{\"year\":\"2003\",\"return\":-20}"), std::string::npos) << growth;
    EXPECT_NE(growth.find("\"best_year\":{\"year\":\"2004\",\"return\":25}"), std::string::npos) << growth;
    EXPECT_NEAR(numberAfter(growth, "sharpe"), 1 / std::sqrt(21.0), 1e-12);
    EXPECT_NEAR(numberAfter(growth, "sortino"), std::sqrt(3.0) / 4, 1e-12);
    // The risk-free rate given on the command line is echoed as the last member of risk.
    EXPECT_NE(growth.find("\"risk_free\":0}"), std::string::npos) << growth;

    // No year below a risk-free rate of -30%: no Sortino ratio.
    const auto low = runIn(workspace, {"stats", fund, fund, fund, fund, fund, fund, "--alloc", "75,25,0,0,0,0",
                                       "--risk-free", "-30", "--json"});
    // Checking the text just before risk_free shows the Sortino ratio as null, not as 0 or a
    // missing key.
    EXPECT_NE(low.out.find("\"sortino\":null,\"risk_free\":-30}"), std::string::npos) << low.out;
}

TEST(StatsCommand, PrintsAReadableSummary) {
    FundWorkspace workspace;
    const auto fund = workspace.fund("Even", "mm", {"4.00", "2.00"});
    // The "--alloc=" form is accepted as well as a separate value. The six shares all go to one mm
    // fund, so the grid shows mm=100. The average is sqrt(1.04 x 1.02) - 1, about 3.0%.
    const auto run = runIn(workspace, {"stats", fund, fund, fund, fund, fund, fund, "--alloc=20,20,15,15,15,15"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Average return:       3.0%"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Style grid: mm=100"), std::string::npos) << run.out;
}

TEST(StatsCommand, PairsFundsByYearAndRefusesFundsThatShareNone) {
    FundWorkspace workspace;
    // 2000..1998 beside 2012..1999: the years both hold are 2000 and 1999.
    const auto early = workspace.fund("Early", "s1", {"10.00", "-5.00", "3.00"}, 2000);
    std::vector<std::string> lateReturns(12, "1.00");  // 2012..2001
    // Adds the returns for 2000 and 1999, the only years late shares with early.
    lateReturns.insert(lateReturns.end(), {"20.00", "-30.00"});
    const auto late = workspace.fund("Late", "b4", lateReturns, 2012);
    const auto run =
        runIn(workspace, {"stats", early, late, early, early, early, early, "--alloc", "50,50,0,0,0,0", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"years\":[\"2000\",\"1999\"],\"year_range\":[1999,2000],"
                           "\"columns\":[[\"10\",\"-5\"],[\"20\",\"-30\"],"),
              std::string::npos)
        << run.out;
    // 2000: (10 + 20) / 2 = 15; 1999: (-5 - 30) / 2 = -17.5.
    EXPECT_NE(run.out.find("\"composite\":[\"15.00%\",\"-17.50%\"]"), std::string::npos) << run.out;
    // Only the two shared years count, although late holds 14.
    EXPECT_NE(run.out.find("\"commonYears\":2,"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"worst_year\":{\"year\":\"1999\",\"return\":-17.5}"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"best_year\":{\"year\":\"2000\",\"return\":15}"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"notices\":[\"These figures rest on only 2 years: too few to judge a fund by. "
                           "The funds end in different years: the figures use 1999\u20132000, the "
                           "years all six hold. Fund 2 ends in 2012; funds 1, 3, 4, 5 and 6 in 2000.\"]"),
              std::string::npos)
        << run.out;

    // Recent holds only 2012 and 2011, with no year in common with early's 1998–2000.
    const auto recent = workspace.fund("Recent", "b4", {"1.00", "2.00"}, 2012);
    const auto apart = runIn(workspace, {"stats", early, recent, early, early, early, early, "--json"});
    // A failed pairing exits with 2 and leaves out empty. The error names the years each group of
    // funds holds.
    EXPECT_EQ(apart.status, 2);
    EXPECT_EQ(apart.out, "");
    EXPECT_EQ(apart.err,
              "marivelt-cli: The funds share no year: funds 1, 3, 4, 5 and 6 hold 1998\u20132000; fund 2 "
              "holds 2011\u20132012.\n");
}

TEST(StatsCommand, RefusesBadArgumentsAndUnreadableFunds) {
    FundWorkspace workspace;
    const auto fund = workspace.fund("Even", "mm", {"4.00", "2.00"});
    workspace.write("Bad 01 s1 BADXX.mfd", "2004 oops%\r\n");
    struct Case {
        std::vector<std::string> arguments;
        const char* expectedInError;
    };
    // Each case needs only one fragment of the error text. One case covers each check: argument
    // count, percentage count, steps of 5, the 75 cap, the rate format and range, a repeated
    // option, a missing file and a file that cannot be read.
    const Case cases[] = {
        {{}, "usage"},
        {{"frobnicate"}, "unknown command frobnicate"},
        {{"stats", fund, fund}, "exactly six fund data files"},
        {{"stats", fund, fund, fund, fund, fund, fund, "--alloc", "20,20,15,15,15"}, "six percentages"},
        {{"stats", fund, fund, fund, fund, fund, fund, "--alloc", "20,20,15,15,15,17"}, "multiples of 5"},
        {{"stats", fund, fund, fund, fund, fund, fund, "--alloc", "80,20,0,0,0,0"}, "from 0 to 75"},
        {{"stats", fund, fund, fund, fund, fund, fund, "--alloc"}, "--alloc needs a value"},
        {{"stats", fund, fund, fund, fund, fund, fund, "--verbose"}, "unknown option --verbose"},
        {{"stats", fund, fund, fund, fund, fund, fund, "--risk-free", "2%"}, "--risk-free needs a rate"},
        {{"stats", fund, fund, fund, fund, fund, fund, "--risk-free", "250"}, "from -100 to 100"},
        {{"stats", fund, fund, fund, fund, fund, fund, "--risk-free=1", "--risk-free", "2"},
         "--risk-free is given more than once"},
        {{"stats", fund, fund, "Missing 01 s1 MISSX.mfd", fund, fund, fund}, "Missing 01 s1 MISSX.mfd"},
        {{"stats", fund, fund, fund, fund, fund, "Bad 01 s1 BADXX.mfd"}, "line 1: the return is not a number"},
    };
    for (const auto& c : cases) {
        const auto run = runIn(workspace, c.arguments);
        // Every refusal, argument errors and file errors alike, exits with 2 and writes nothing to
        // out.
        EXPECT_EQ(run.status, 2) << c.expectedInError;
        EXPECT_NE(run.err.find(c.expectedInError), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace marivelt::testing
