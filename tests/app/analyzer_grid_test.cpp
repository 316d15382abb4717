/*
 * Tests the style grid, whose cells are named by fund type codes. Each cell shows the total
 * percent allocated to the funds carrying its code. Codes that name no cell are skipped, and the
 * grid stays at its reset captions until the sixth fund is picked. cell looks a caption up by code
 * through styleCellIndex. cellsShowing counts the captions other than "0", which are the cells
 * named by some loaded fund.
 */
#include "analyzer_fixture.hpp"

namespace marivelt::testing {
namespace {

// The caption of the cell a code names.
std::string cell(const MainState& state, const char* code) { return state.styleGrid[*styleCellIndex(code)]; }

int cellsShowing(const MainState& state) {
    int count = 0;
    for (const auto& caption : state.styleGrid) {
        count += caption != "0";
    }
    return count;
}

TEST_F(AnalyzerTest, GridTalliesEachFundIntoItsTypeCell) {
    std::vector<std::string> names;
    // Six different codes, one of them in capitals to show that case is ignored.
    for (const char* type : {"s1", "i5", "b9", "mm", "it", "S3"}) {
        names.push_back(workspace.fundOfYears(std::string("Fund ") + type, type, 4));
    }
    startWith(names);
    // No allocation yet: every named cell shows a blank and 0.
    EXPECT_EQ(cell(state(), "s1"), " 0");
    EXPECT_EQ(cell(state(), "s3"), " 0");  // a capital code counts as lower case
    EXPECT_EQ(cellsShowing(state()), 6);

    allocate({5, 10, 15, 20, 25, 25});
    EXPECT_EQ(cell(state(), "s1"), " 5");
    EXPECT_EQ(cell(state(), "i5"), " 10");
    EXPECT_EQ(cell(state(), "b9"), " 15");
    EXPECT_EQ(cell(state(), "mm"), " 20");
    EXPECT_EQ(cell(state(), "it"), " 25");
    EXPECT_EQ(cell(state(), "s3"), " 25");
    EXPECT_EQ(cellsShowing(state()), 6);
}

TEST_F(AnalyzerTest, GridSumsSharedCodesAndSkipsUnknownCodes) {
    const auto b4 = workspace.fundOfYears("Bond", "b4", 3);
    const auto unknown = workspace.fundOfYears("Odd", "x1", 3);
    startWith({b4, b4, unknown, unknown, unknown, unknown});
    allocate({30, 45, 25, 0, 0, 0});
    // 30 + 45 = 75 goes to the b4 cell. The 25% held by the x1 fund shows nowhere, so only one
    // cell counts.
    EXPECT_EQ(state().styleGrid[21], " 75");
    EXPECT_EQ(cellsShowing(state()), 1);
}

TEST_F(AnalyzerTest, GridWaitsForTheSixthFund) {
    const auto a = workspace.fundOfYears("Alpha", "s1", 3);
    startWith({a, a, a, a, a, a, a});  // seven names: nothing picked
    for (int k = 0; k < 5; ++k) {
        analyzer.selectFund(k, k);
    }
    // Entry 3 is 15%.
    analyzer.selectAllocation(0, 3);
    EXPECT_EQ(state().fundSelectors[5].text, "Sixth Fund");
    EXPECT_EQ(state().styleGrid, resetStyleCaptions());
    EXPECT_EQ(state().allocationTotalText.text(), " 15%");
    // Entry 6 is the seventh name, fund a again. With six slots picked, the s1 cell shows slot 1's
    // 15%.
    analyzer.selectFund(5, 6);
    EXPECT_EQ(cell(state(), "s1"), " 15");
}

}  // namespace
}  // namespace marivelt::testing
