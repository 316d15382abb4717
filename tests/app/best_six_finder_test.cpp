#include "analyzer_fixture.hpp"
#include "number_formats.hpp"
#include "sample_funds.hpp"
#include "app/best_six_finder.hpp"
#include "app/remembered_choices.hpp"

#include <chrono>

namespace marivelt::testing {
namespace {

class BestSixFinderTest : public AnalyzerTest {
protected:
    // The window starts on a default list of the seven steady funds.
    void SetUp() override {
        workspace.copyShippedTables();
        steady = steadyFunds(workspace, 7);  // 1% to 7% every year
        startWith(steady);
        ASSERT_TRUE(ui.messages().empty());
    }

    // A search of these funds, listed in `fileName`, with no limits and the best 20 kept.
    BestSixChoices choices(const std::string& fileName, const std::vector<std::string>& names, AllocationRange range,
                           BestSixObjective objective = BestSixObjective::Return) const {
        BestSixChoices asked;
        asked.listFile = workspace.list(fileName, names);
        asked.range = range;
        asked.objective = objective;
        return asked;
    }

    std::vector<std::string> steady;
    BestSixFinder finder{analyzer};
    const BestSixFinder::ProgressHandler ignoreProgress = [](const BestSixProgress&) {};
};

// The steady funds hold 2002-2004. Searched over 2003-2004 only, the
// summary names those years and a row applied brings them to the main window.
TEST_F(BestSixFinderTest, SearchesTheChosenYearsAndAppliesARowWithThem) {
    BestSixChoices asked = choices("steady.lst", steady, AllocationRange::Narrow);
    EXPECT_EQ(finder.listYears(asked.listFile), (YearSpan{2002, 2004}));
    EXPECT_EQ(finder.listYears(workspace.path() / "missing.lst"), std::nullopt);
    asked.years = YearSpan{2003, 2004};
    ASSERT_TRUE(finder.search(asked, ignoreProgress));
    EXPECT_EQ(finder.resultSummary(), "7 subsets of six of 7 funds over 2 years (2003\u20132004) searched. "
                                      "Only 2 years: too few to judge a fund by.");
    finder.applyRow(0);
    EXPECT_EQ(state().chosenYears, (YearSpan{2003, 2004}));
    EXPECT_EQ(state().yearColumn.lines(), (std::vector<std::string>{"2004", "2003"}));

    // Other years ask another question: the result goes stale.
    asked.years.reset();
    EXPECT_TRUE(finder.choicesChanged(asked));
}

// A French user reads the counts of a running search grouped as French
// writes them, with a narrow no-break space.
TEST_F(BestSixFinderTest, ProgressCountsInTheUsersNumberFormat) {
    Analyzer french(ui, workspace.path(), kFrenchNumbers);
    const BestSixFinder frenchFinder(french);
    // 40 funds have 40! / (6! 34!) = 3,838,380 subsets of six.
    EXPECT_EQ(frenchFinder.progressText({1234, 3838380}), "1\u202f234 of 3\u202f838\u202f380 subsets of six searched");
    EXPECT_EQ(BestSixFinder(analyzer).progressText({0, 593775}), "0 of 593,775 subsets of six searched");
}

// With returns steady at 1% to 7%, every row's return is its weighted
// mean, so the best row of the 10%-50% table leaves out the 1% fund and
// puts 50% in the 7% fund: 0.5 x 7 + 0.1 x (2 + 3 + 4 + 5 + 6) = 5.5%.
TEST_F(BestSixFinderTest, TheBestRowShowsInTheViewerAndGoesIntoTheSelectors) {
    const auto& names = steady;
    BestSixChoices asked = choices("steady.lst", names, AllocationRange::Narrow);
    ASSERT_TRUE(finder.search(asked, ignoreProgress));
    ASSERT_TRUE(finder.outcome());
    EXPECT_EQ(finder.resultSummary(), "7 subsets of six of 7 funds over 3 years (2002\u20132004) searched. "
              "Only 3 years: too few to judge a fund by.");

    // A report row: the six names, the weights in percent, the return, the deviation, a blank line.
    std::string firstRow;
    for (int k = 1; k <= 6; ++k) {
        firstRow += names[k] + "\r\n";
    }
    firstRow += " 10  10  10  10  10  50 \r\n 5.5 \r\n";
    EXPECT_EQ(state().report.text.substr(0, firstRow.size()), firstRow);

    finder.applyRow(0);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(state().fundSelectors[k].position, k + 1);
        EXPECT_EQ(state().allocationSelectors[k].text, k < 5 ? "10%" : "50%");
    }
    EXPECT_EQ(state().fundList, names);
    EXPECT_EQ(state().allocationTotalText.text(), " 100%");
    EXPECT_EQ(state().averageReturnText.text(), "5.5%");
    EXPECT_TRUE(ui.messages().empty());
}

// A result answers the list, table, objective and limits it was found
// with: once any of them changes, its rows are gone and none can be applied
// until the next search. How many rows to keep is no new question.
TEST_F(BestSixFinderTest, ChangedChoicesForgetTheLastResult) {
    const BestSixChoices searched = choices("steady.lst", steady, AllocationRange::Narrow);
    struct Case {
        const char* what;
        void (*change)(BestSixChoices&);
        bool forgotten;
    };
    const Case cases[] = {
        {"list", [](BestSixChoices& c) { c.listFile = c.listFile.parent_path() / "other.lst"; }, true},
        {"table", [](BestSixChoices& c) { c.range = AllocationRange::Wide; }, true},
        {"objective", [](BestSixChoices& c) { c.objective = BestSixObjective::Ratio; }, true},
        {"deviation limit", [](BestSixChoices& c) { c.limits.maxDeviation = 15; }, true},
        {"return limit", [](BestSixChoices& c) { c.limits.minReturn = 8; }, true},
        {"weight limit", [](BestSixChoices& c) { c.limits.maxWeight = 40; }, true},
        {"class limit", [](BestSixChoices& c) { c.limits.classShares[0].atMost = 90; }, true},
        {"kept fund", [](BestSixChoices& c) { c.keptFunds = {"A 10 s1 AAAAA.mfd"}; }, true},
        {"left-out fund", [](BestSixChoices& c) { c.leftOutFunds = {"A 10 s1 AAAAA.mfd"}; }, true},
        {"rows kept", [](BestSixChoices& c) { c.top = 5; }, false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(finder.search(searched, ignoreProgress));
        EXPECT_FALSE(finder.choicesChanged(searched)) << c.what;
        BestSixChoices changed = searched;
        c.change(changed);
        EXPECT_EQ(finder.choicesChanged(changed), c.forgotten) << c.what;
        EXPECT_EQ(finder.tableRows().empty(), c.forgotten) << c.what;
        analyzer.selectAllocation(5, 2);
        finder.applyRow(0);
        // Applied, the best row puts 50% in the sixth selector; forgotten, it keeps the 10% picked.
        EXPECT_EQ(state().allocationSelectors[5].text, c.forgotten ? "10%" : "50%") << c.what;
    }
}

TEST_F(BestSixFinderTest, ALimitNoRowMeetsGivesAnEmptyResultSaidSo) {
    BestSixChoices asked = choices("steady.lst", steady, AllocationRange::Narrow);
    // The best row puts 50% in the 7% fund and 10% in the 2% to 6% funds:
    // 3.5 + 0.1 x 20 = 5.5%, short of 6.5%.
    asked.limits.minReturn = 6.5;
    ASSERT_TRUE(finder.search(asked, ignoreProgress));
    EXPECT_TRUE(finder.outcome()->entries.empty());
    EXPECT_EQ(finder.resultSummary(),
              "7 subsets of six of 7 funds over 3 years (2002\u20132004) searched. "
              "Only 3 years: too few to judge a fund by. "
              "No allocation has a return of 6.50 or more; the highest is 5.50.");
}

// Six funds of one year: one subset over one year, so no span of years.
// Keeping the 1% fund: the best row leaves out the 2% fund instead,
// 0.5 x 7 + 0.1 x (1 + 3 + 4 + 5 + 6) = 5.4%; leaving out the 7% fund too
// leaves exactly six, 0.5 x 6 + 0.1 x (1 + 2 + 3 + 4 + 5) = 4.5%.
TEST_F(BestSixFinderTest, KeptAndLeftOutFundsShapeTheBestRow) {
    BestSixChoices asked = choices("steady.lst", steady, AllocationRange::Narrow);
    asked.keptFunds = {steady[0]};
    ASSERT_TRUE(finder.search(asked, ignoreProgress));
    EXPECT_EQ(finder.outcome()->entries.front().row.funds, (SixPositions{0, 2, 3, 4, 5, 6}));
    EXPECT_FLOAT_EQ(finder.outcome()->entries.front().row.averageReturn, 5.4f);

    asked.leftOutFunds = {steady[6]};
    EXPECT_TRUE(finder.choicesChanged(asked));
    ASSERT_TRUE(finder.search(asked, ignoreProgress));
    EXPECT_EQ(finder.outcome()->entries.front().row.funds, (SixPositions{0, 1, 2, 3, 4, 5}));
    EXPECT_FLOAT_EQ(finder.outcome()->entries.front().row.averageReturn, 4.5f);
    EXPECT_TRUE(ui.messages().empty());
}

// A search remembers its class limits and its kept and left-out funds
// with the other choices, for the dialog's next opening.
TEST_F(BestSixFinderTest, ASearchRemembersItsClassLimitsAndMarkedFunds) {
    BestSixChoices asked = choices("steady.lst", steady, AllocationRange::Narrow);
    asked.limits.classShares[static_cast<int>(FundClass::Domestic)] = {50.0, 100.0};
    asked.keptFunds = {steady[0]};
    asked.leftOutFunds = {steady[6]};
    ASSERT_TRUE(finder.search(asked, ignoreProgress));
    const BestSixChoices back = rememberedBestSixChoices(analyzer.settings(), BestSixChoices());
    EXPECT_TRUE(sameQuestion(back, asked));
}

// Limits that cannot hold are refused before any search, saying which.
TEST_F(BestSixFinderTest, LimitsThatCannotHoldAreRefusedSayingWhich) {
    struct Case {
        const char* what;
        void (*change)(BestSixChoices&, const std::vector<std::string>&);
        std::string expected;
    };
    const Case cases[] = {
        {"a fund not in the list", [](BestSixChoices& c, const auto&) { c.keptFunds = {"Gone 10 s1 GONEX.mfd"}; },
         "The fund \"Gone 10 s1 GONEX.mfd\" is not in the list."},
        {"kept and left out",
         [](BestSixChoices& c, const auto& names) {
             c.keptFunds = {names[2]};
             c.leftOutFunds = {names[2]};
         },
         "is both kept and left out."},
        {"two left out of seven",
         [](BestSixChoices& c, const auto& names) {
             c.leftOutFunds = {names[0], names[1]};
         },
         "Leaving out 2 funds leaves 5, but a portfolio holds six."},
        {"class bounds crossed",
         [](BestSixChoices& c, const auto&) {
             c.limits.classShares[static_cast<int>(FundClass::Bond)] = {30.0, 20.0};
         },
         "The class limits contradict each other: the least share of bond, 30%, is above its largest share, 20%."},
        {"least shares above 100%",
         [](BestSixChoices& c, const auto&) {
             c.limits.classShares[static_cast<int>(FundClass::Domestic)].atLeast = 60.0;
             c.limits.classShares[static_cast<int>(FundClass::Bond)].atLeast = 45.0;
         },
         "The class limits contradict each other: the least shares of the classes add up to 105%, more than 100%."},
        {"seven kept", [](BestSixChoices& c, const auto& names) { c.keptFunds = names; },
         "7 funds are kept, but a portfolio holds six."},
        // Kept and left-out funds are named as the list names them.
        {"a path to a fund of the list",
         [](BestSixChoices& c, const auto& names) { c.leftOutFunds = {"/home/user/" + names[2]}; },
         "The fund \"/home/user/Steady C 03 s1 STEAD.mfd\" is not in the list. Its nearest entry is \"Steady C 03 s1 "
         "STEAD.mfd\"."},
        // The steady funds are domestic; the 10%-50% table gives each fund of a row 10% or more.
        {"a kept fund of a class limited to 0",
         [](BestSixChoices& c, const auto& names) {
             c.keptFunds = {names[0]};
             c.limits.classShares[static_cast<int>(FundClass::Domestic)].atMost = 0.0;
         },
         "The kept fund \"Steady A 03 s1 STEAD.mfd\" of the class domestic takes at least 10% of every row, but the "
         "largest share of domestic is 0%."},
        {"two kept funds above their class's largest share",
         [](BestSixChoices& c, const auto& names) {
             c.keptFunds = {names[0], names[1]};
             c.limits.classShares[static_cast<int>(FundClass::Domestic)].atMost = 15.0;
         },
         "The kept funds \"Steady A 03 s1 STEAD.mfd\" and \"Steady B 03 s1 STEAD.mfd\" of the class domestic take "
         "at least 20% of every row, but the largest share of domestic is 15%."},
        {"a least share of a class the list lacks",
         [](BestSixChoices& c, const auto&) { c.limits.classShares[static_cast<int>(FundClass::Bond)].atLeast = 20.0; },
         "The least share of bond is 20%, but the list holds no fund of the class bond."},
    };
    for (const auto& c : cases) {
        BestSixChoices asked = choices("steady.lst", steady, AllocationRange::Narrow);
        c.change(asked, steady);
        const std::size_t shown = ui.messages().size();
        EXPECT_FALSE(finder.search(asked, ignoreProgress)) << c.what;
        ASSERT_EQ(ui.messages().size(), shown + 1) << c.what;
        EXPECT_NE(ui.messages().back().text.find(c.expected), std::string::npos) << ui.messages().back().text;
        // The window's status line says it too.
        EXPECT_EQ(finder.searchEndText(true), ui.messages().back().text) << c.what;
        EXPECT_FALSE(finder.outcome()) << c.what;
    }
}

// Every fund of a class left out while the class is to hold a share:
// refused before the search, naming the class's funds.
TEST_F(BestSixFinderTest, AClassWithEveryFundLeftOutIsRefused) {
    std::vector<std::string> names = steady;
    names.push_back(workspace.fund("Bond A", "b1", {"4.00", "4.00", "4.00"}));
    names.push_back(workspace.fund("Bond B", "b2", {"5.00", "5.00", "5.00"}));
    BestSixChoices asked = choices("bonds.lst", names, AllocationRange::Narrow);
    asked.limits.classShares[static_cast<int>(FundClass::Bond)].atLeast = 30.0;
    asked.leftOutFunds = {names[8], names[7]};
    EXPECT_FALSE(finder.search(asked, ignoreProgress));
    ASSERT_EQ(ui.messageTexts().size(), 1u);
    EXPECT_EQ(
        ui.messageTexts()[0],
        "The least share of bond is 30%, but every fund of the class bond is left out: \"Bond A 03 b1 BONDA.mfd\" "
        "and \"Bond B 03 b2 BONDB.mfd\".");

    asked.leftOutFunds = {names[8]};
    EXPECT_TRUE(finder.search(asked, ignoreProgress));
}

// A list that names funds more than once searches each once: the result
// is the one of the list without the repeats, and the status line names
// the funds and their lines. Three funds twice each are three funds, too
// few for six.
TEST_F(BestSixFinderTest, AFundNamedTwiceIsSearchedOnce) {
    ASSERT_TRUE(finder.search(choices("steady.lst", steady, AllocationRange::Narrow), ignoreProgress));
    const auto once = finder.outcome()->entries;
    const std::string report = state().report.text;

    std::vector<std::string> repeated = steady;
    repeated.insert(repeated.end(), {steady[6], steady[0], steady[6]});  // lines 8, 9 and 10
    ASSERT_TRUE(finder.search(choices("repeats.lst", repeated, AllocationRange::Narrow), ignoreProgress));
    EXPECT_EQ(finder.outcome()->fundNames, steady);
    EXPECT_EQ(finder.outcome()->entries, once);
    EXPECT_EQ(state().report.text, report);
    EXPECT_EQ(
        finder.searchEndText(true),
        "7 subsets of six of 7 funds over 3 years (2002\u20132004) searched. Only 3 years: too few to judge a fund "
        "by. Named more than once in the list, so "
        "searched once: \"Steady A 03 s1 STEAD.mfd\" (lines 1 and 9), \"Steady G 03 s1 STEAD.mfd\" (lines 7, 8 "
        "and 10).");
    EXPECT_TRUE(ui.messages().empty());

    const std::vector<std::string> threeTwice = {steady[0], steady[1], steady[2], steady[0], steady[1], steady[2]};
    EXPECT_FALSE(finder.search(choices("three.lst", threeTwice, AllocationRange::Narrow), ignoreProgress));
    ASSERT_EQ(ui.messageTexts().size(), 1u);
    EXPECT_NE(ui.messageTexts()[0].find("three.lst\": the list names 3 different funds"), std::string::npos)
        << ui.messageTexts()[0];
}

TEST_F(BestSixFinderTest, ASingleYearAndSubsetAreCountedInTheSingular) {
    const auto one = variedFunds(workspace, 6, 1);
    ASSERT_TRUE(finder.search(choices("one.lst", one, AllocationRange::Narrow), ignoreProgress));
    EXPECT_EQ(finder.resultSummary(),
              "1 subset of six of 6 funds over 1 year searched. Only 1 year: too few to judge a fund by.");
}

TEST_F(BestSixFinderTest, AListThatCannotBeSearchedIsNamedAndChangesNothing) {
    const auto& names = steady;
    ASSERT_TRUE(finder.search(choices("steady.lst", names, AllocationRange::Narrow), ignoreProgress));
    const std::string shownReport = state().report.text;

    const std::vector<std::string> five(names.begin(), names.begin() + 5);
    EXPECT_FALSE(finder.search(choices("five.lst", five, AllocationRange::Narrow), ignoreProgress));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].text.find("five.lst\", line 6: the list ends after 5 funds"), std::string::npos);
    EXPECT_EQ(finder.outcome()->fundNames, names);
    EXPECT_EQ(state().report.text, shownReport);
}

// Over one year every row's deviation is 0: a search by deviation or by
// ratio is refused before it starts (it once ran for an hour to find
// nothing), while the return may still be searched.
TEST_F(BestSixFinderTest, ADeviationOrRatioSearchOfOneYearIsRefusedAtOnce) {
    std::vector<std::string> names(steady.begin(), steady.begin() + 5);
    names.push_back(workspace.fundOfYears("Fundone", "s2", 1));
    const std::string why =
        "The funds of the list have only 1 year in common. Over a single year every allocation's deviation is 0, so "
        "a search for the lowest deviation or the best return per deviation needs two years or more.";
    EXPECT_FALSE(
        finder.search(choices("one.lst", names, AllocationRange::Narrow, BestSixObjective::Deviation), ignoreProgress));
    EXPECT_FALSE(
        finder.search(choices("one.lst", names, AllocationRange::Narrow, BestSixObjective::Ratio), ignoreProgress));
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].text, why);
    EXPECT_EQ(ui.messages()[1].text, why);
    EXPECT_FALSE(finder.outcome());

    EXPECT_TRUE(finder.search(choices("one.lst", names, AllocationRange::Narrow), ignoreProgress));
    EXPECT_EQ(ui.messages().size(), 2u);
}

// Twenty funds of twenty years on the 5%-75% table: 38,760 subsets, far
// more than the first progress report, 100 ms in, lets through.
TEST_F(BestSixFinderTest, CancelEndsTheSearchSoonAndChangesNothing) {
    ASSERT_TRUE(finder.search(choices("steady.lst", steady, AllocationRange::Narrow), ignoreProgress));
    const std::string shownReport = state().report.text;

    const auto many = variedFunds(workspace, 20, 20);
    using Clock = std::chrono::steady_clock;
    Clock::time_point cancelledAt;
    int reports = 0;
    const bool found = finder.search(choices("many.lst", many, AllocationRange::Wide, BestSixObjective::Deviation),
                                     [&](const BestSixProgress&) {
                                         if (reports++ == 0) {
                                             cancelledAt = Clock::now();
                                             finder.cancel();
                                         }
                                     });
    const auto latency = Clock::now() - cancelledAt;
    EXPECT_FALSE(found);
    EXPECT_FALSE(finder.running());
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_LT(latency, std::chrono::seconds(1));  // 100 ms at most in a release build
    EXPECT_EQ(finder.outcome()->fundNames, steady);
    EXPECT_EQ(state().report.text, shownReport);
}

// The window's status line after each way a search can end. A failed search
// after a cancelled one says it failed: the cancel belongs to the search it stopped.
TEST_F(BestSixFinderTest, TheStatusLineSaysHowTheSearchEnded) {
    EXPECT_EQ(finder.searchEndText(false), "The main window is busy.  Search again when it has finished.");

    ASSERT_TRUE(finder.search(choices("steady.lst", steady, AllocationRange::Narrow), ignoreProgress));
    EXPECT_EQ(finder.searchEndText(true), "7 subsets of six of 7 funds over 3 years (2002\u20132004) searched. "
              "Only 3 years: too few to judge a fund by.");
    EXPECT_EQ(finder.searchEndText(false), "The main window is busy.  Search again when it has finished.");

    const auto many = variedFunds(workspace, 20, 20);
    ASSERT_FALSE(finder.search(choices("many.lst", many, AllocationRange::Wide, BestSixObjective::Deviation),
                               [this](const BestSixProgress&) { finder.cancel(); }));
    EXPECT_EQ(finder.searchEndText(true), "Cancelled.  Nothing has changed.");

    const std::vector<std::string> five(steady.begin(), steady.begin() + 5);
    ASSERT_FALSE(finder.search(choices("five.lst", five, AllocationRange::Narrow), ignoreProgress));
    EXPECT_EQ(finder.searchEndText(true), "The search could not read its data.");
}

}  // namespace
}  // namespace marivelt::testing
