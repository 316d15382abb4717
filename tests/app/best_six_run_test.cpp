#include "app/analyzer.hpp"
#include "app/best_six_run.hpp"
#include "app/scripted_user_interface.hpp"
#include "fund_workspace.hpp"

#include <gtest/gtest.h>

namespace marivelt::testing {
namespace {

// Seven funds steady at 1,25% to 7,25% a year, saved with a decimal comma
// as a user whose decimal separator is the comma saves them.
class BestSixRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        workspace.copyShippedTables();
        std::vector<std::string> names;
        for (int k = 1; k <= 7; ++k) {
            const std::string percent = std::to_string(k) + ",25";
            names.push_back(workspace.fund("Comma " + std::string(1, static_cast<char>('A' + k - 1)), "s1",
                                           {percent, percent, percent}));
        }
        list = workspace.list("comma.lst", names);
    }

    FundWorkspace workspace;
    std::filesystem::path list;
    ScriptedUserInterface ui;
    Analyzer analyzer{ui, workspace.path()};
};

// Files saved where the decimal separator is a comma still open on every
// machine: the search and the merge of its parts read the comma as the
// decimal separator. The best row of the 10%-50% table puts 50% in the
// 7,25% fund and 10% in the 2,25% to 6,25% funds:
// 0.5 x 7.25 + 0.1 x (2.25 + 3.25 + 4.25 + 5.25 + 6.25) = 3.625 + 2.125 = 5.75.
TEST_F(BestSixRunTest, SearchAndMergeReadFundsSavedWithADecimalComma) {
    const BestSixRun run(list, AllocationRange::Narrow, bestSixSources(analyzer));
    EXPECT_EQ(run.fault(BestSixObjective::Deviation), std::nullopt);  // three years
    const auto whole = run.search({}, {});
    ASSERT_TRUE(whole);
    ASSERT_FALSE(whole->entries.empty());
    EXPECT_NEAR(whole->entries.front().row.averageReturn, 5.75, 1e-5);

    std::vector<std::filesystem::path> parts;
    for (int k = 1; k <= 2; ++k) {
        BestSixQuery query;
        query.part = k;
        query.parts = 2;
        parts.push_back(workspace.path() / ("comma" + std::to_string(k) + ".part"));
        writeBestSixPart(parts.back(), run.part(query, *run.search(query, {})));
    }
    const MergedBestSix merged = mergeBestSixRun(parts, bestSixSources(analyzer));
    EXPECT_EQ(merged.figuresUnchecked, std::nullopt);
    EXPECT_EQ(merged.outcome.entries, whole->entries);
}

// A fund is named as the list names it; a name that is not one of its
// entries is refused with the entry nearest to it, so that a path, a
// folder or another case shows the name to give.
TEST(NearestListEntryTest, IsTheEntryNearestTheFileName) {
    const std::vector<std::string> list = {"Gold 21 it GOLDX.mfd", "Silver 21 it SILVX.mfd", "Bond 10 b1 BONDX.mfd",
                                           "Bond 10 b2 BONDX.mfd"};
    const struct {
        const char* name;
        const char* nearest;
    } cases[] = {
        {"/etc/Gold 21 it GOLDX.mfd", "Gold 21 it GOLDX.mfd"},
        {"sub/Silver 21 it SILVX.mfd", "Silver 21 it SILVX.mfd"},
        {"../Bond 10 b2 BONDX.mfd", "Bond 10 b2 BONDX.mfd"},
        {"C:\\Funds\\Bond 10 b2 BONDX.mfd", "Bond 10 b2 BONDX.mfd"},
        {"silver 21 it silvx.mfd", "Silver 21 it SILVX.mfd"},  // case ignored: no step away
        {"Silver 21 it SILVX", "Silver 21 it SILVX.mfd"},      // four steps; the gold fund is twelve away
        {"Bond 10 b3 BONDX.mfd", "Bond 10 b1 BONDX.mfd"},      // one step from both bonds: the first
        // No file name: the whole text, 19 steps from each bond fund, 20 and 21 from the others.
        {"sub/", "Bond 10 b1 BONDX.mfd"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nearestListEntry(list, c.name), c.nearest) << c.name;
    }
}

// Each fund named more than once, with all its lines, in the order of
// their first lines.
TEST(RepeatedFundsNoteTest, NamesEachFundWithItsLines) {
    EXPECT_EQ(repeatedFundsNote({}), "");
    // Lines 1 to 7: B A B C A B A.
    const std::vector<RepeatedListName> repeated = {{"B", 3, 1}, {"A", 5, 2}, {"B", 6, 1}, {"A", 7, 2}};
    EXPECT_EQ(
        repeatedFundsNote(repeated),
        "Named more than once in the list, so searched once: \"B\" (lines 1, 3 and 6), \"A\" (lines 2, 5 and 7).");
    EXPECT_EQ(repeatedFundsNote({{"C", 9, 4}}),
              "Named more than once in the list, so searched once: \"C\" (lines 4 and 9).");
}

}  // namespace
}  // namespace marivelt::testing
