#include "cli_run.hpp"

#include <gtest/gtest.h>


namespace marivelt::testing {
namespace {

TEST(StatsCommand, PrintsWhatTheWindowShowsAsJson) {
    FundWorkspace workspace;
    const auto up = workspace.fund("Up", "s1", {"10.00", "-5.00"});
    const auto bond = workspace.fund("Bond", "b4", {"10.00", "-5.00", "3.00"});
    const auto run =
        runIn(workspace, {"stats", up, bond, up, up, up, up, "--alloc", "75,30,0,0,0,0", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "{\"total\":\" 105%\",\"years\":[\"2004\",\"2003\"],"
              "\"columns\":[[\"10\",\"-5\"],[\"10\",\"-5\"],[\"10\",\"-5\"],[\"10\",\"-5\"],[\"10\",\"-5\"],"
              "[\"10\",\"-5\"]],"
              "\"composite\":[\"10.50%\",\"-5.25%\"],\"average\":\"2.3%\",\"deviation\":\"7.9\",\"spread\":\"28.0\","
              "\"messages\":[\"Mix Parameters Over 100%\"],"
              "\"grid\":{\"s1\":\" 75\",\"s2\":\"0\",\"s3\":\"0\",\"s4\":\"0\",\"s5\":\"0\",\"s6\":\"0\",\"s7\":\"0\","
              "\"s8\":\"0\",\"s9\":\"0\",\"i1\":\"0\",\"i2\":\"0\",\"i3\":\"0\",\"i4\":\"0\",\"i5\":\"0\",\"i6\":\"0\","
              "\"i7\":\"0\",\"i8\":\"0\",\"i9\":\"0\",\"b1\":\"0\",\"b2\":\"0\",\"b3\":\"0\",\"b4\":\" 30\",\"b5\":\"0\","
              "\"b6\":\"0\",\"b7\":\"0\",\"b8\":\"0\",\"b9\":\"0\",\"mm\":\"0\",\"it\":\"0\"}}\n");
}

TEST(StatsCommand, PrintsAReadableSummary) {
    FundWorkspace workspace;
    const auto fund = workspace.fund("Even", "mm", {"4.00", "2.00"});
    const auto run = runIn(workspace, {"stats", fund, fund, fund, fund, fund, fund, "--alloc=20,20,15,15,15,15"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Average return:       3.0%"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Style grid: mm=100"), std::string::npos) << run.out;
}

TEST(StatsCommand, RefusesBadArgumentsAndUnreadableFunds) {
    FundWorkspace workspace;
    const auto fund = workspace.fund("Even", "mm", {"4.00", "2.00"});
    const auto bad = workspace.write("Bad 01 s1 BADXX.mfd", "2004 oops%\r\n");
    struct Case {
        std::vector<std::string> arguments;
        const char* expectedInError;
    };
    const Case cases[] = {
        {{}, "usage"},
        {{"frobnicate"}, "unknown command frobnicate"},
        {{"stats", fund, fund}, "exactly six fund data files"},
        {{"stats", fund, fund, fund, fund, fund, fund, "--alloc", "20,20,15,15,15"}, "six percentages"},
        {{"stats", fund, fund, fund, fund, fund, fund, "--alloc", "20,20,15,15,15,17"}, "multiples of 5"},
        {{"stats", fund, fund, fund, fund, fund, fund, "--alloc", "80,20,0,0,0,0"}, "from 0 to 75"},
        {{"stats", fund, fund, fund, fund, fund, fund, "--alloc"}, "--alloc needs a value"},
        {{"stats", fund, fund, fund, fund, fund, fund, "--verbose"}, "unknown option --verbose"},
        {{"stats", fund, fund, "Missing 01 s1 MISSX.mfd", fund, fund, fund}, "Missing 01 s1 MISSX.mfd"},
        {{"stats", fund, fund, fund, fund, fund, "Bad 01 s1 BADXX.mfd"}, "line 1: the return is not a number"},
    };
    for (const auto& c : cases) {
        const auto run = runIn(workspace, c.arguments);
        EXPECT_EQ(run.status, 2) << c.expectedInError;
        EXPECT_NE(run.err.find(c.expectedInError), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
    (void)bad;
}

}  // namespace
}  // namespace marivelt::testing
