#include "app/analyzer.hpp"
#include "app/best_six_finder.hpp"
#include "app/scripted_user_interface.hpp"
#include "files/allocation_tables.hpp"
#include "files/best_six_parts.hpp"
#include "cli_run.hpp"
#include "sample_funds.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace marivelt::testing {
namespace {

// Eight funds of 9 to 16 years: 28 subsets over a window of 9 years.
class BestCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* table : {kWideAllocationFile, kNarrowAllocationFile}) {
            std::filesystem::copy_file(shippedTablesFolder() / table, workspace.path() / table);
        }
        for (int i = 0; i < 8; ++i) {
            funds.push_back(workspace.fundOfYears("Fund" + std::string(i + 1, 'q'), i % 3 ? "s2" : "b7", 9 + i));
        }
        workspace.list("eight.lst", funds);
    }

    CliRun run(std::vector<std::string> arguments) const { return runIn(workspace, arguments); }
    std::string file(const std::string& name) const { return contentOf(workspace.path() / name); }

    FundWorkspace workspace;
    std::vector<std::string> funds;
};

TEST_F(BestCommandTest, WritesTheReportTheCsvAndTheJson) {
    const auto text = run({"best", "eight.lst", "--top", "4", "--out", "best.off", "--csv", "best.csv"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out.rfind("Report written to best.off\nCSV written to best.csv\n\n"
                             "Best six of 8 funds over 9 years (28 subsets, 325584 rows):\n",  // 28 x 11628
                             0),
              0u)
        << text.out;
    const std::string report = file("best.off");
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 40);  // ten lines a row
    const std::string csv = file("best.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 5);  // a heading and four rows

    const auto json = run({"best", "eight.lst", "--top", "4", "--out", "best.off", "--json"});
    ASSERT_EQ(json.status, 0) << json.err;
    // Every fund ends in 2004; the shortest holds 9 years: 1996-2004.
    EXPECT_EQ(json.out.rfind("{\"funds\":8,\"year_range\":[1996,2004],\"years\":9,\"subsets\":28,\"rows\":325584,"
                             "\"results\":[{\"rank\":1,\"funds\":[\"" + funds[0] + "\",",
                             0),
              0u)
        << json.out;
    for (const char* member : {"\"weights\":[", "\"return\":", "\"deviation\":", "{\"rank\":4,"}) {
        EXPECT_NE(json.out.find(member), std::string::npos) << member;
    }
    EXPECT_EQ(file("best.off"), report);
}

// The window and the batch tool run one search: for every objective, table
// and limit, the report the window shows is the batch tool's report file
// byte for byte.
TEST_F(BestCommandTest, WritesTheReportTheWindowShows) {
    struct Case {
        std::vector<std::string> options;
        BestSixChoices choices;
    };
    const auto choices = [](AllocationRange range, BestSixObjective objective, BestSixLimits limits, int top) {
        BestSixChoices asked;
        asked.range = range;
        asked.objective = objective;
        asked.limits = limits;
        asked.top = top;
        return asked;
    };
    const Case cases[] = {
        {{}, choices(AllocationRange::Wide, BestSixObjective::Return, {}, 20)},
        {{"--range", "10-50", "--objective", "deviation", "--min-return", "1.5", "--top", "7"},
         choices(AllocationRange::Narrow, BestSixObjective::Deviation, {std::nullopt, 1.5, std::nullopt}, 7)},
        {{"--objective", "ratio", "--max-weight", "40", "--max-deviation", "20", "--top", "30"},
         choices(AllocationRange::Wide, BestSixObjective::Ratio, {20.0, std::nullopt, 40.0}, 30)},
    };
    for (const auto& c : cases) {
        auto arguments = std::vector<std::string>{"best", "eight.lst", "--out", "cli.off"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const auto batch = run(arguments);
        ASSERT_EQ(batch.status, 0) << batch.err;

        ScriptedUserInterface ui;
        Analyzer window(ui, workspace.path());
        window.start(Analyzer::DefaultList::Skip);
        BestSixFinder finder(window);
        BestSixChoices asked = c.choices;
        asked.listFile = workspace.path() / "eight.lst";
        ASSERT_TRUE(finder.search(asked, [](const BestSixProgress&) {}));
        EXPECT_TRUE(ui.messageTexts().empty());
        const std::string report = file("cli.off");
        EXPECT_FALSE(report.empty()) << c.options.size();
        EXPECT_EQ(window.state().report.text, report) << c.options.size();
    }
}

// Six funds of one year: one subset over one year, counted in the singular.
TEST_F(BestCommandTest, ASingleYearAndSubsetAreCountedInTheSingular) {
    workspace.list("one.lst", variedFunds(workspace, 6, 1));
    const auto text = run({"best", "one.lst", "--range", "10-50", "--out", "one.off"});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Best six of 6 funds over 1 year (1 subset, 1287 rows):\n"), std::string::npos) << text.out;
    const auto part = run({"best", "one.lst", "--range", "10-50", "--part", "1/1", "--out", "one.part"});
    EXPECT_EQ(part.out, "Part 1 of 1 written to one.part (1 subset, 1287 rows)\n");
}

TEST_F(BestCommandTest, MergeOfAllPartsIsTheSingleRunByteForByte) {
    const std::vector<std::vector<std::string>> searches = {
        {"--objective", "return", "--top", "25"},
        {"--objective", "deviation", "--range", "10-50", "--min-return", "1.5"},
        {"--objective", "ratio", "--max-weight", "40", "--max-deviation", "20", "--top", "7"},
        {"--objective", "deviation", "--min-class", "bond=20", "--max-class", "domestic=70", "--include", funds[1],
         "--exclude", funds[2], "--top", "9"},
    };
    for (const auto& search : searches) {
        auto single = std::vector<std::string>{"best", "eight.lst", "--out", "single.off", "--csv", "single.csv"};
        single.insert(single.end(), search.begin(), search.end());
        auto singleJson = single;
        singleJson.push_back("--json");
        const auto whole = run(singleJson);
        ASSERT_EQ(whole.status, 0) << whole.err;

        std::vector<std::string> merge = {"merge"};
        for (const std::string part : {"3/3", "1/3", "2/3"}) {
            const std::string name = "p" + part.substr(0, 1) + ".part";
            auto arguments = std::vector<std::string>{"best", "eight.lst", "--part", part, "--out", name};
            arguments.insert(arguments.end(), search.begin(), search.end());
            const auto partial = run(arguments);
            ASSERT_EQ(partial.status, 0) << partial.err;
            EXPECT_EQ(partial.out.rfind("Part " + part.substr(0, 1) + " of 3 written to " + name, 0), 0u);
            merge.push_back(name);
        }
        for (const char* option : {"--out", "merged.off", "--csv", "merged.csv", "--json"}) {
            merge.push_back(option);
        }
        const auto merged = run(merge);
        ASSERT_EQ(merged.status, 0) << merged.err;
        EXPECT_EQ(merged.err, "") << search[1];  // the funds are at hand: the figures were checked
        EXPECT_EQ(merged.out, whole.out) << search[1];
        EXPECT_EQ(file("merged.off"), file("single.off")) << search[1];
        EXPECT_EQ(file("merged.csv"), file("single.csv")) << search[1];
        EXPECT_FALSE(file("single.off").empty());
    }
}

// Parts carried to a machine without the funds: merge gives the same
// result, and says on standard error that the figures were not checked.
TEST_F(BestCommandTest, MergeWithoutTheFundsSaysTheFiguresWereNotChecked) {
    for (const std::string part : {"1/2", "2/2"}) {
        // --quiet: no progress even on a terminal.
        ASSERT_EQ(run({"best", "eight.lst", "--part", part, "--out", "p" + part.substr(0, 1) + ".part", "--quiet"})
                      .status,
                  0);
    }
    ASSERT_EQ(run({"merge", "p1.part", "p2.part", "--out", "here.off"}).status, 0);
    const auto elsewhere = workspace.path() / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    const WorkingFolder inElsewhere(elsewhere);
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::runCommand({"merge", "../p1.part", "../p2.part", "--out", "there.off"}, out, err,
                                       {workspace.path()});
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_EQ(err.str(), "marivelt-cli: the figures were not checked against the funds: the fund file \"" + funds[0] +
                             "\" is not in \"" + elsewhere.string() + "\"\n");
    EXPECT_EQ(file("elsewhere/there.off"), file("here.off"));
}

TEST_F(BestCommandTest, MergeRefusesIncompleteOrMixedParts) {
    for (const std::string part : {"1/2", "2/2"}) {
        ASSERT_EQ(run({"best", "eight.lst", "--part", part, "--out", "p" + part.substr(0, 1) + ".part"}).status, 0);
    }
    ASSERT_EQ(run({"best", "eight.lst", "--part", "2/2", "--top", "5", "--out", "other.part"}).status, 0);
    ASSERT_EQ(run({"best", "eight.lst", "--part", "2/2", "--max-class", "bond=40", "--out", "classes.part"}).status, 0);
    ASSERT_EQ(run({"best", "eight.lst", "--part", "2/2", "--exclude", funds[7], "--out", "kept.part"}).status, 0);
    ASSERT_EQ(run({"best", "eight.lst", "--part", "2/2", "--range", "10-50", "--out", "range.part"}).status, 0);
    struct Case {
        std::vector<std::string> parts;
        const char* expectedInError;
    };
    const Case cases[] = {
        {{"p1.part"}, "\"p1.part\": part 2 of 2 of this search is missing"},
        {{"p1.part", "p2.part", "p1.part"}, "\"p1.part\": part 1 of 2 again: \"p1.part\" is that part"},
        {{"p1.part", "other.part"}, "\"other.part\": a part of another search than \"p1.part\": the top differs"},
        {{"p1.part", "classes.part"}, "\"classes.part\": a part of another search than \"p1.part\": the limits differ"},
        {{"p1.part", "kept.part"}, "\"kept.part\": a part of another search than \"p1.part\": the limits differ"},
        // The table's weights are part of the data's fingerprint: the range is named, not the data.
        {{"p1.part", "range.part"}, "\"range.part\": a part of another range than \"p1.part\": 10-50, not 5-75"},
        {{"p1.part", "nothing.part"}, "\"nothing.part\": the file cannot be opened: there is no such file or folder"},
    };
    for (const auto& c : cases) {
        auto arguments = c.parts;
        arguments.insert(arguments.begin(), "merge");
        arguments.insert(arguments.end(), {"--out", "m.off"});
        const auto merged = run(arguments);
        EXPECT_EQ(merged.status, 2) << c.expectedInError;
        EXPECT_EQ(merged.err, std::string("marivelt-cli: ") + c.expectedInError + "\n");
        EXPECT_FALSE(std::filesystem::exists(workspace.path() / "m.off"));
    }
}

// Parts edited where a search could not have written them: merge names the
// file and line and writes nothing. Eight funds: the first result is line
// 11 + 8 + 3 + 1 = 23, its table row the eighth number after "result".
TEST_F(BestCommandTest, MergeRefusesPartsNoSearchWrites) {
    for (const std::string part : {"1/2", "2/2"}) {
        ASSERT_EQ(run({"best", "eight.lst", "--part", part, "--out", "p" + part.substr(0, 1) + ".part"}).status, 0);
    }
    const std::string good = file("p2.part");
    const auto withLine = [&](int line, const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream stream(good);
        for (std::string each; std::getline(stream, each);) {
            lines.push_back(each.substr(0, each.size() - 1));  // without the CR
        }
        lines[line - 1] = text;
        // Ended with the checksum of the lines so changed, as a faulty writer would.
        lines.pop_back();
        lines.push_back(bestSixPartChecksumLine(lines));
        return lines;
    };
    // The first result with the words from `at` on replaced.
    const auto firstResultWith = [&](std::size_t at, const std::vector<std::string>& replacements) {
        std::istringstream words(withLine(1, "")[29]);
        std::vector<std::string> numbers;
        for (std::string word; words >> word;) {
            numbers.push_back(word);
        }
        std::copy(replacements.begin(), replacements.end(), numbers.begin() + at);
        std::string line;
        for (const auto& number : numbers) {
            line += (line.empty() ? "" : " ") + number;
        }
        return line;
    };
    const auto firstResultWithRow = [&](const std::string& row) { return firstResultWith(8, {row}); };
    const auto firstResultWithReturn = [&](const std::string& averageReturn) {
        return firstResultWith(15, {averageReturn});
    };
    struct Case {
        int line;
        std::string text;
        std::string expectedInError;
    };
    const Case cases[] = {
        {30, firstResultWithRow("-2147483648"), "line 30: the table row -2147483648 is outside 1\u201311628"},
        {4, "max-deviation nan", "line 4: the max-deviation \"nan\" is not a number"},
        {12, "top 1073741824", "line 12: the top 1073741824 is outside 1\u2013100000"},
        {27, "subsets 15", "line 27: the number of subsets 15 is not the 14 of part 2 of 2 of 8 funds"},
        // The funds are at hand: a return they do not give is found out.
        {30, firstResultWithReturn("99.5"), "line 30: the return 99.5 of subset "},
    };
    for (const auto& c : cases) {
        workspace.list("p2.part", withLine(c.line, c.text));
        const auto merged = run({"merge", "p1.part", "p2.part", "--out", "m.off"});
        EXPECT_EQ(merged.status, 2) << c.expectedInError;
        EXPECT_EQ(merged.err.rfind("marivelt-cli: \"p2.part\", " + c.expectedInError, 0), 0u) << merged.err;
        EXPECT_FALSE(std::filesystem::exists(workspace.path() / "m.off"));
    }
}

// Seven funds steady at 1% to 7% a year: the highest return of the 10%-50%
// table puts 50% in the 7% fund and 10% in the 2% to 6% funds:
// 3.5 + 0.1 x 20 = 5.5. The sentence goes to the standard error whether the
// summary or the JSON is printed, and the search still ends with 0.
TEST_F(BestCommandTest, ALimitNoRowMeetsGivesAnEmptyResultSaidSo) {
    workspace.list("steady.lst", steadyFunds(workspace, 7));
    const std::string said = "No allocation has a return of 6.00 or more; the highest is 5.50.";
    const std::vector<std::string> search = {"best", "steady.lst", "--range",  "10-50", "--min-return",
                                             "6",    "--out",      "none.off", "--csv", "none.csv"};
    const auto text = run(search);
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("\n  " + said + "\n"), std::string::npos) << text.out;
    EXPECT_EQ(text.err, "marivelt-cli: " + said + "\n");
    EXPECT_EQ(file("none.off"), "");
    EXPECT_EQ(file("none.csv").find('\n'), file("none.csv").size() - 1);  // the heading alone

    auto withJson = search;
    withJson.push_back("--json");
    const auto json = run(withJson);
    ASSERT_EQ(json.status, 0);
    // 7 x 1287 rows over 2002-2004.
    EXPECT_EQ(json.out,
              "{\"funds\":7,\"year_range\":[2002,2004],\"years\":3,\"subsets\":7,\"rows\":9009,\"results\":[]}\n");
    EXPECT_EQ(json.err, "marivelt-cli: " + said + "\n");
}

// Funds 1, 4 and 7 of eight are bond funds (b7), the others domestic (s2).
// Kept and left-out funds and class limits reach the search: every result
// holds the kept fund, none the left-out one, and with bonds at most 0%
// and domestic funds at least 100% no row qualifies.
TEST_F(BestCommandTest, ClassAndFundLimitsShapeTheResults) {
    const auto count = [](const std::string& text, const std::string& name) {
        std::size_t found = 0;
        for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
            ++found;
        }
        return found;
    };
    const auto kept = run({"best", "eight.lst", "--top", "5", "--include", funds[4], "--exclude", funds[5], "--json",
                           "--out", "kept.off"});
    ASSERT_EQ(kept.status, 0) << kept.err;
    EXPECT_EQ(count(kept.out, funds[4]), 5u) << kept.out;
    EXPECT_EQ(count(kept.out, funds[5]), 0u) << kept.out;

    const auto domestic = run({"best", "eight.lst", "--top", "5", "--max-class", "bond=0", "--min-class",
                               "domestic=100", "--json", "--out", "domestic.off"});
    ASSERT_EQ(domestic.status, 0) << domestic.err;
    // Only five funds are domestic: no subset of six is wholly domestic.
    EXPECT_NE(domestic.out.find("\"results\":[]"), std::string::npos) << domestic.out;
    EXPECT_EQ(domestic.err, "marivelt-cli: No row meets the limits.\n");
}

TEST_F(BestCommandTest, ErrorsExitWithStatusTwo) {
    workspace.list("five.lst", {funds.begin(), funds.begin() + 5});
    // Five funds of 9 years or more and one of a single year share one year.
    workspace.list("one year.lst",
                   {funds[0], funds[1], funds[2], funds[3], funds[4], workspace.fundOfYears("Fundone", "s2", 1)});
    const char* oneYear =
        "The funds of the list have only 1 year in common. Over a single year every allocation's "
        "deviation is 0, so a search for the lowest deviation or the best return per deviation "
        "needs two years or more.";
    std::vector<std::string> many;
    for (int i = 0; i < 501; ++i) {
        many.push_back(funds[i % 8]);
    }
    workspace.list("many.lst", many);
    workspace.list("lost.lst", {funds[0], funds[1], funds[2], funds[3], funds[4], "Gone 10 s1 GONEX.mfd"});
    struct Case {
        std::vector<std::string> arguments;
        const char* expectedInError;
    };
    const Case cases[] = {
        {{"best", "five.lst", "--out", "x.off"}, "\"five.lst\", line 6: the list ends after 5 funds"},
        {{"best", "many.lst", "--out", "x.off"}, "\"many.lst\", line 501: a fund beyond the 500"},
        {{"best", "lost.lst", "--out", "x.off"}, "\"Gone 10 s1 GONEX.mfd\": the file cannot be opened"},
        {{"best", "missing.lst", "--out", "x.off"}, "\"missing.lst\": the file cannot be opened"},
        {{"best", "eight.lst"}, "--out is required"},
        {{"best", "eight.lst", "--objective", "best", "--out", "x.off"}, "--objective must be return, deviation"},
        {{"best", "eight.lst", "--range", "5-50", "--out", "x.off"}, "--range must be 5-75 or 10-50"},
        {{"best", "eight.lst", "--top", "0", "--out", "x.off"}, "--top needs a whole number from 1"},
        {{"best", "eight.lst", "--top", "5", "--top", "7", "--out", "x.off"}, "--top is given more than once"},
        {{"best", "eight.lst", "--min-return", "lots", "--out", "x.off"}, "--min-return needs a number"},
        {{"best", "eight.lst", "--part", "3/2", "--out", "x.off"}, "--part needs K/M with 1 <= K <= M"},
        {{"best", "eight.lst", "--part", "1/2", "--json", "--out", "x.off"}, "not with --part"},
        {{"merge", "--out", "x.off"}, "merge needs the part files"},
        // Class and fund limits: known classes, funds of the list, no contradictions.
        {{"best", "eight.lst", "--min-class", "stocks=30", "--out", "x.off"},
         "--min-class: there is no class \"stocks\"; the classes are domestic, international, bond, money and "
         "unknown"},
        {{"best", "eight.lst", "--max-class", "bond", "--out", "x.off"}, "--max-class needs CLASS=P"},
        {{"best", "eight.lst", "--max-class", "bond=101", "--out", "x.off"}, "--max-class needs CLASS=P"},
        {{"best", "eight.lst", "--min-class", "bond=30", "--min-class", "bond=40", "--out", "x.off"},
         "--min-class names the class bond more than once"},
        {{"best", "eight.lst", "--min-class", "bond=60", "--max-class", "bond=50", "--out", "x.off"},
         "the class limits contradict each other: the least share of bond, 60%, is above its largest share, 50%"},
        {{"best", "eight.lst", "--min-class", "bond=60", "--min-class", "domestic=50", "--out", "x.off"},
         "the least shares of the classes add up to 110%, more than 100%"},
        {{"best", "eight.lst", "--include", "Nowhere 10 s1 NOWHX.mfd", "--out", "x.off"},
         "--include: the fund \"Nowhere 10 s1 NOWHX.mfd\" is not in the list"},
        {{"best", "eight.lst", "--exclude", "Nowhere 10 s1 NOWHX.mfd", "--out", "x.off"},
         "--exclude: the fund \"Nowhere 10 s1 NOWHX.mfd\" is not in the list"},
        {{"best", "eight.lst", "--include", funds[3], "--exclude", funds[3], "--out", "x.off"},
         "is both in --include and in --exclude"},
        {{"best", "eight.lst", "--exclude", funds[0], "--exclude", funds[1], "--exclude", funds[2], "--out", "x.off"},
         "--exclude leaves 5 funds of the list, but a result holds six"},
        {{"best", "one year.lst", "--objective", "deviation", "--out", "x.off"}, oneYear},
        {{"best", "one year.lst", "--objective", "ratio", "--out", "x.off"}, oneYear},
    };
    for (const auto& c : cases) {
        const auto result = run(c.arguments);
        EXPECT_EQ(result.status, 2) << c.expectedInError;
        EXPECT_NE(result.err.find(c.expectedInError), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(workspace.path() / "x.off")) << c.expectedInError;
    }
    std::filesystem::remove(workspace.path() / kNarrowAllocationFile);
    const auto missing = run({"best", "eight.lst", "--range", "10-50", "--out", "x.off"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err,
              "marivelt-cli: \"allocate2.ini\": the table is missing; looked in " + workspace.path().string() + "\n");
    // An installed program finds the shipped table beside itself.
    const auto installed =
        runIn(workspace, {"best", "eight.lst", "--range", "10-50", "--out", "x.off"}, {shippedTablesFolder()});
    EXPECT_EQ(installed.status, 0) << installed.err;
}

// A list that names a fund twice once let a row hold it twice: three funds
// each listed twice with --max-weight 40 gave 60% in one fund. Each fund
// is searched once: a list of the eight funds and repeats gives the report
// of the eight byte for byte, and standard error names the repeats; fewer
// than six different funds are refused.
TEST_F(BestCommandTest, AFundNamedTwiceIsSearchedOnce) {
    ASSERT_EQ(run({"best", "eight.lst", "--max-weight", "40", "--out", "eight.off", "--json"}).status, 0);
    auto repeated = funds;
    repeated.insert(repeated.begin() + 2, funds[0]);  // line 3
    repeated.push_back(funds[7]);                     // line 10
    workspace.list("repeats.lst", repeated);
    const auto searched = run({"best", "repeats.lst", "--max-weight", "40", "--out", "repeats.off", "--json"});
    ASSERT_EQ(searched.status, 0) << searched.err;
    EXPECT_EQ(searched.err, "marivelt-cli: Named more than once in the list, so searched once: \"" + funds[0] +
                                "\" (lines 1 and 3), \"" + funds[7] + "\" (lines 9 and 10).\n");
    EXPECT_EQ(searched.out, run({"best", "eight.lst", "--max-weight", "40", "--out", "eight.off", "--json"}).out);
    EXPECT_EQ(file("repeats.off"), file("eight.off"));

    workspace.list("three twice.lst", {funds[0], funds[1], funds[2], funds[0], funds[1], funds[2]});
    workspace.list("one.lst", std::vector<std::string>(6, funds[3]));
    for (const char* list : {"three twice.lst", "one.lst"}) {
        const auto refused = run({"best", list, "--max-weight", "40", "--out", "x.off"});
        EXPECT_EQ(refused.status, 2) << list;
        EXPECT_NE(refused.err.find(std::string(list) + "\": the list names "), std::string::npos) << refused.err;
        EXPECT_FALSE(std::filesystem::exists(workspace.path() / "x.off")) << list;
    }
}

// --include and --exclude name a fund as the list names it: a path to the
// same file, a folder part or another case is refused with the list's
// nearest entry, not taken for that entry.
TEST_F(BestCommandTest, FundsAreNamedAsTheListNamesThem) {
    for (const std::string option : {"--include", "--exclude"}) {
        const std::vector<std::string> otherNames = {"/etc/" + funds[5], "sub/" + funds[5], "../" + funds[5],
                                                     (workspace.path() / funds[5]).string(),
                                                     "f" + funds[5].substr(1)};  // "fundqqqqqq..."
        for (const std::string& named : otherNames) {
            const auto refused = run({"best", "eight.lst", option, named, "--out", "x.off"});
            EXPECT_EQ(refused.status, 2) << named;
            EXPECT_EQ(refused.err.rfind("marivelt-cli: " + option + ": the fund \"" + named +
                                            "\" is not in the list; its nearest entry is \"" + funds[5] + "\"\n",
                                        0),
                      0u)
                << refused.err;
            EXPECT_FALSE(std::filesystem::exists(workspace.path() / "x.off")) << named;
        }
        EXPECT_EQ(run({"best", "eight.lst", option, funds[5], "--out", "named.off"}).status, 0) << option;
    }
}

// Limits that no row can meet, known before the search, are refused
// before it with both sides named: funds 1, 4 and 7 of eight are bond
// funds (b7), the others domestic (s2); a ninth, domestic, lets the three
// bond funds be left out with six funds still left. The 5%-75% table gives
// each fund of a row 5% or more, the 10%-50% table 10%. Class bounds are
// whole multiples of 5, as every class share of a row is.
TEST_F(BestCommandTest, ContradictionsAreRefusedBeforeTheSearch) {
    auto nine = funds;
    nine.push_back(workspace.fundOfYears("Fund" + std::string(9, 'q'), "s2", 17));
    workspace.list("nine.lst", nine);
    const auto quoted = [this](int fund) { return "\"" + funds[fund] + "\""; };
    struct Case {
        std::vector<std::string> options;
        std::string expected;
    };
    const Case cases[] = {
        {{"--include", funds[3], "--max-class", "bond=0"},
         "--include " + quoted(3) + " is of the class bond and takes at least 5% of every row, but --max-class bond=0"},
        {{"--range", "10-50", "--include", funds[0], "--include", funds[6], "--max-class", "bond=15"},
         "--include " + quoted(0) + " and " + quoted(6) +
             " are of the class bond and take at least 20% of every row, but --max-class bond=15"},
        {{"--min-class", "bond=20", "--exclude", funds[6], "--exclude", funds[0], "--exclude", funds[3]},
         "--min-class bond=20, but --exclude leaves out every fund of the class bond: " + quoted(0) + ", " + quoted(3) +
             " and " + quoted(6)},
        {{"--min-class", "money=10"}, "--min-class money=10, but the list holds no fund of the class money"},
        {{"--min-class", "bond=1e1"},
         "--min-class needs CLASS=P with P a whole percent from 0 to 100 in steps of 5, such as bond=30"},
        {{"--max-class", "bond=32.5"},
         "--max-class needs CLASS=P with P a whole percent from 0 to 100 in steps of 5, such as bond=30"},
        {{"--max-class", "bond=33"},
         "--max-class needs CLASS=P with P a whole percent from 0 to 100 in steps of 5, such as bond=30"},
        {{"--include", funds[1], "--include", funds[1]},
         "--include names the fund \"" + funds[1] + "\" more than once"},
        {{"--exclude", funds[2], "--exclude", funds[2]},
         "--exclude names the fund \"" + funds[2] + "\" more than once"},
    };
    for (const auto& c : cases) {
        auto arguments = std::vector<std::string>{"best", "nine.lst", "--out", "x.off"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const auto refused = run(arguments);
        EXPECT_EQ(refused.status, 2) << c.expected;
        EXPECT_EQ(refused.err.rfind("marivelt-cli: " + c.expected + "\n", 0), 0u) << refused.err;
        EXPECT_FALSE(std::filesystem::exists(workspace.path() / "x.off")) << c.expected;
    }
    // At the bound itself a row can still meet it: one kept bond fund at 5%.
    EXPECT_EQ(run({"best", "nine.lst", "--include", funds[3], "--max-class", "bond=5", "--out", "x.off"}).status, 0);
}

}  // namespace
}  // namespace marivelt::testing
