#include "analyzer_fixture.hpp"
#include "number_formats.hpp"
#include "sample_funds.hpp"
#include "app/out_of_sample_check.hpp"

#include <gmock/gmock.h>

namespace marivelt::testing {
namespace {

// The seven funds of fadingLeaderFunds, 2000-2005. By return over the
// 5%-75% table the best six leave out Eta and put 75% in Alpha and 5% in
// each of the others, whatever the training years: every fund lost the
// same in 2000, and in every other year that row returns
//   0.75 x 20 + 0.05 x (10 + 8 + 6 + 4 + 2) = 16.5%.
// Training on 4 rolling years walks two test years:
//   2004, chosen on 2000-2003: in sample 100 ((0.5 x 1.165^3)^(1/4) - 1)
//         = -5.7054%, realized 16.5%;
//   2005, chosen on 2001-2004: in sample 16.5%, realized
//         0.75 x -30 + 0.05 x (5 x 6) = -21.0%.
// An equal share of the seven made 50 / 7 = 7.1429% in 2004 and
// (-30 + 6 x 6) / 7 = 0.8571% in 2005.
class OutOfSampleCheckTest : public AnalyzerTest {
protected:
    void SetUp() override {
        workspace.copyShippedTables();
        names = fadingLeaderFunds(workspace);
        list = workspace.list("seven.lst", names);
    }

    BestSixChoices choices() const {
        BestSixChoices asked;
        asked.listFile = list;
        asked.range = AllocationRange::Wide;
        return asked;
    }

    std::vector<std::string> names;
    std::filesystem::path list;
    OutOfSampleCheck check{analyzer};
    const OutOfSampleCheck::ProgressHandler ignoreProgress = [](const BestSixProgress&) {};
    static constexpr const char* kPick = "75% Alpha, 5% Beta, 5% Gamma, 5% Delta, 5% Epsilon, 5% Zeta";
};

TEST(DefaultTrainingYears, HalfTheYearsAtLeastFiveLeavingAYearToTest) {
    struct Case {
        int years;
        int expected;
    };
    const Case cases[] = {
        {40, 20}, {21, 10}, {12, 6}, {11, 5},  // half, rounded down
        {10, 5},  {8, 5},                      // never below 5
        {6, 5},   {5, 4},   {3, 2},            // a year left to test
        {2, 2},   {0, 2},                      // never below 2: the walk refuses, saying why
    };
    for (const auto& c : cases) {
        EXPECT_EQ(defaultTrainingYears(c.years), c.expected) << c.years << " years";
    }
}

// The rows, the growth lines and the sentence against the figures worked
// out above; the three lines start at 10,000 at the end of 2003:
//   picks:    10,000 x 1.165 = 11,650, then x 0.79 = 9,203.5;
//   promised: 10,000 x 0.942946 = 9,429.46, then x 1.165 = 10,985.32;
//   equal:    10,000 x 1.0714286 = 10,714.29, then x 1.0085714 = 10,806.12.
// The sentence compounds the picks' returns, sqrt(1.165 x 0.79) - 1 =
// -4.07%, takes the mean of the in-sample figures, (-5.71 + 16.5) / 2 =
// 5.40%, and compounds the equal share's, sqrt(1.0714286 x 1.0085714) - 1 =
// 3.95%.
TEST_F(OutOfSampleCheckTest, RowsGrowthAndSentenceOfEachYearsPick) {
    EXPECT_EQ(check.offeredTrainingYears(choices()), 5);  // 6 years: 5, leaving 2005 to test
    ASSERT_TRUE(check.check(choices(), {4, false}, ignoreProgress));
    EXPECT_TRUE(ui.messages().empty());
    const OutOfSampleResult& result = *check.result();

    EXPECT_EQ(result.rows, (std::vector<OutOfSampleRow>{
                               {"2004", "2000\u20132003", kPick, "-5.7%", "16.5%", "7.1%"},
                               {"2005", "2001\u20132004", kPick, "16.5%", "-21.0%", "0.9%"},
                           }));

    const OutOfSampleGrowth& growth = result.growth;
    EXPECT_EQ(growth.years, (std::vector<int>{2004, 2005}));
    EXPECT_THAT(growth.picks,
                ::testing::ElementsAre(::testing::DoubleNear(11650, 0.01), ::testing::DoubleNear(9203.5, 0.01)));
    EXPECT_THAT(growth.promised,
                ::testing::ElementsAre(::testing::DoubleNear(9429.46, 0.01), ::testing::DoubleNear(10985.32, 0.01)));
    EXPECT_THAT(growth.equalShare,
                ::testing::ElementsAre(::testing::DoubleNear(10714.29, 0.01), ::testing::DoubleNear(10806.12, 0.01)));

    // The chart: each line from 10,000 at the end of 2003, the picks' as the portfolio's.
    ASSERT_EQ(result.plot.lines.size(), 3u);
    EXPECT_EQ(result.plot.lines[0].name, "Best six in years not seen");
    EXPECT_EQ(result.plot.lines[0].slot, kPortfolioSlot);
    EXPECT_EQ(result.plot.lines[2].name, "Equal share of all 7 funds");
    EXPECT_EQ(result.plot.lines[1].points.front(), (std::pair<double, double>{2003, 10000}));
    EXPECT_EQ(result.plot.lines[1].points.back().first, 2005);
    EXPECT_EQ(result.plot.note, "");

    EXPECT_EQ(result.sentence,
              "Chosen on the 4 years before each year, the best six returned -4.1% a year in the 2 years it had not "
              "seen, against 5.4% in the years it was chosen on; an equal share of all 7 funds returned 4.0%.");
    EXPECT_EQ(check.checkEndText(true), result.sentence);
}

// With an average return of at least 0%, no row qualifies over 2000-2003
// (the best one's is -5.71%): 2004 has no pick. The picks' and the
// promise's lines stay at 10,000 through 2004, then follow the 2005 pick:
// 10,000 x 0.79 = 7,900 and 10,000 x 1.165 = 11,650. The sentence speaks
// of the one year with a pick; the equal share still counts both.
TEST_F(OutOfSampleCheckTest, AYearWithoutAPickLeavesTheBestSixFlat) {
    BestSixChoices asked = choices();
    asked.limits.minReturn = 0;
    ASSERT_TRUE(check.check(asked, {4, false}, ignoreProgress));
    const OutOfSampleResult& result = *check.result();

    EXPECT_EQ(result.rows.front(), (OutOfSampleRow{"2004", "2000\u20132003", "no pick", "", "", "7.1%"}));
    EXPECT_EQ(result.rows.back().realizedReturn, "-21.0%");
    EXPECT_THAT(result.growth.picks,
                ::testing::ElementsAre(::testing::DoubleEq(10000), ::testing::DoubleNear(7900, 0.01)));
    EXPECT_THAT(result.growth.promised,
                ::testing::ElementsAre(::testing::DoubleEq(10000), ::testing::DoubleNear(11650, 0.01)));
    EXPECT_EQ(result.plot.note, "In 1 year no allocation met the limits; the best six's lines stay flat that year.");
    EXPECT_EQ(result.sentence,
              "Chosen on the 4 years before each year, the best six returned -21.0% a year in the 1 year it had not "
              "seen, against 16.5% in the years it was chosen on; an equal share of all 7 funds returned 4.0%.");
}

// The sentence's other forms, on walks written out by hand: expanding
// training, a single year, a German user's decimal comma, and no pick at all.
TEST(OutOfSampleSentence, SaysHowThePicksWereChosenAndCountsTheYears) {
    WalkPick pick;
    pick.row.averageReturn = 12.44F;
    pick.realizedReturn = 6.06;
    struct Case {
        bool expanding;
        std::vector<std::optional<WalkPick>> picks;  // a test year each
        NumberFormat format;
        std::string expected;
    };
    // One year: realized 6.06%, equal share 7.0%. Two years without a pick:
    // the equal share compounds 7% and 7%, 100 (1.07 x 1.07)^(1/2) - 100 = 7.0%.
    const Case cases[] = {
        {true,
         {pick},
         kEnglishNumbers,
         "Chosen on every year before each year, the best six returned 6.1% a year in the 1 year it had not seen, "
         "against 12.4% in the years it was chosen on; an equal share of all 40 funds returned 7.0%."},
        {false,
         {pick},
         kGermanNumbers,
         "Chosen on the 10 years before each year, the best six returned 6,1% a year in the 1 year it had not seen, "
         "against 12,4% in the years it was chosen on; an equal share of all 40 funds returned 7,0%."},
        {false,
         {std::nullopt, std::nullopt},
         kEnglishNumbers,
         "Chosen on the 10 years before each year, no six met the limits in any of the 2 years tested; an equal "
         "share of all 40 funds returned 7.0%."},
    };
    for (const auto& c : cases) {
        WalkOutcome outcome;
        outcome.fundNames.assign(40, "Fund 21 s1 FUNDX.mfd");
        outcome.trainingYears = 10;
        outcome.expanding = c.expanding;
        int year = 2001;
        for (const auto& picked : c.picks) {
            outcome.steps.push_back({{year, year - 10, year - 1}, picked, 7.0});
            ++year;
        }
        outcome.summary = walkSummary(outcome.steps);
        EXPECT_EQ(outOfSampleSentence(outcome, c.format), c.expected);
    }
}

// The main window's six funds over the years it shows: 2001-2005 of the
// six that hold 2000-2005. Five years offer 4 training years, which leave
// 2005, chosen on 2001-2004: in sample 16.5%, realized -21.0%, and an
// equal share of the six (-30 + 5 x 6) / 6 = 0.0%.
TEST_F(OutOfSampleCheckTest, TheMainWindowsSixFundsOverTheYearsItShows) {
    startWith({names.begin(), names.begin() + 6});
    analyzer.chooseYears(YearSpan{2001, 2005});
    const auto offered = check.offerSlotsCheck();
    ASSERT_EQ(offered, 4);
    ASSERT_TRUE(check.checkSlots({*offered, false}, ignoreProgress));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(check.result()->sentence,
              "Chosen on the 4 years before each year, the best six returned -21.0% a year in the 1 year it had not "
              "seen, against 16.5% in the years it was chosen on; an equal share of all 6 funds returned 0.0%.");
    EXPECT_EQ(check.result()->rows.front().trainingYears, "2001\u20132004");
}

// The printed summary carries a check of exactly the six funds shown, in
// any order and from either window, and leaves out a check of other funds.
TEST_F(OutOfSampleCheckTest, TheSummaryCarriesOnlyACheckOfTheSixFundsShown) {
    EXPECT_EQ(check.summaryOfSlots(), std::nullopt);
    startWith({names.begin(), names.begin() + 6});
    ASSERT_TRUE(check.checkSlots({4, false}, ignoreProgress));
    const auto summary = check.summaryOfSlots();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->sentence, check.result()->sentence);
    EXPECT_EQ(summary->growth.lines.size(), 3u);

    // The seven funds of the list are not the six shown.
    OutOfSampleCheck listCheck(analyzer);
    ASSERT_TRUE(listCheck.check(choices(), {4, false}, ignoreProgress));
    check.keep(*listCheck.result());
    EXPECT_EQ(check.summaryOfSlots(), std::nullopt);

    // A list of the same six, Zeta first, is.
    std::vector<std::string> six{names[5], names[0], names[1], names[2], names[3], names[4]};
    BestSixChoices sameSix = choices();
    sameSix.listFile = workspace.list("six.lst", six);
    ASSERT_TRUE(listCheck.check(sameSix, {4, false}, ignoreProgress));
    check.keep(*listCheck.result());
    EXPECT_TRUE(check.summaryOfSlots());

    // Alpha in the sixth slot as well: the funds shown are others now.
    analyzer.selectFund(5, 0);
    EXPECT_EQ(check.summaryOfSlots(), std::nullopt);
}

// Each refusal says why before anything is searched, and leaves the last result.
TEST_F(OutOfSampleCheckTest, RefusesWhatCannotBeCheckedSayingWhy) {
    EXPECT_EQ(check.offerSlotsCheck(), std::nullopt);
    EXPECT_FALSE(check.checkSlots({4, false}, ignoreProgress));
    EXPECT_EQ(ui.messageTexts(), (std::vector<std::string>(2,
                                                           "Load six funds before checking this allocation out of "
                                                           "sample.")));

    startWith({names.begin(), names.begin() + 6});
    analyzer.selectFund(1, 0);  // Alpha in two slots
    EXPECT_EQ(check.offerSlotsCheck(), std::nullopt);
    EXPECT_EQ(ui.messageTexts().back(),
              "This allocation cannot be checked out of sample: the check searches six different funds, and a fund "
              "is in more than one slot.");

    ASSERT_TRUE(check.check(choices(), {4, false}, ignoreProgress));
    const std::string found = check.result()->sentence;
    EXPECT_FALSE(check.check(choices(), {6, false}, ignoreProgress));
    const std::string noYear =
        "Training on 6 years leaves no year to test: the years walked, 2000\u20132005, are 6 years.";
    EXPECT_EQ(ui.messageTexts().back(), noYear);
    EXPECT_EQ(check.checkEndText(true), noYear);
    EXPECT_EQ(check.result()->sentence, found);

    BestSixChoices tooFew = choices();
    tooFew.listFile = workspace.list("five.lst", {names.begin(), names.begin() + 5});
    EXPECT_FALSE(check.check(tooFew, {4, false}, ignoreProgress));
    EXPECT_THAT(ui.messageTexts().back(), ::testing::StartsWith("The out-of-sample check could not read its data."));
    EXPECT_EQ(check.checkEndText(true), "The out-of-sample check could not read its data.");
    EXPECT_EQ(check.checkEndText(false), "The main window is busy.  Check again when it has finished.");
}

// Twenty funds of twenty years by deviation on 10 rolling years: ten
// searches of 38,760 subsets each, far more than the first progress
// report lets through. Cancelled then, the check ends without a result and
// the last one stays.
TEST_F(OutOfSampleCheckTest, CancelEndsTheCheckAndKeepsTheLastResult) {
    ASSERT_TRUE(check.check(choices(), {4, false}, ignoreProgress));
    const std::string found = check.result()->sentence;

    BestSixChoices many = choices();
    many.listFile = workspace.list("many.lst", variedFunds(workspace, 20, 20));
    many.objective = BestSixObjective::Deviation;
    BestSixProgress reported;
    EXPECT_FALSE(check.check(many, {10, false}, [&](const BestSixProgress& progress) {
        reported = progress;
        check.cancel();
    }));
    EXPECT_FALSE(check.running());
    EXPECT_EQ(reported.subsets, 387600u);
    EXPECT_EQ(check.progressText({1234, 387600}), "1,234 of 387,600 subsets of six searched for 10 test years");
    EXPECT_EQ(check.checkEndText(true), "Cancelled.  Nothing has changed.");
    EXPECT_EQ(check.result()->sentence, found);
    EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
}  // namespace marivelt::testing
