#include "analyzer_fixture.hpp"

#include "app/risk_return_map.hpp"
#include "files/six_fund_report.hpp"
#include "files/text_file.hpp"

#include <sstream>

namespace marivelt::testing {
namespace {

RankedAllocation ranked(float returnPercent, float deviation, float spread) {
    return {{0.25f, 0.25f, 0.2f, 0.1f, 0.1f, 0.1f}, returnPercent, deviation, spread};
}

TEST(RiskReturnMap, OnePointPerPlaceAndTheBestRowOfEachReturnOnTheFrontier) {
    const std::vector<RankedAllocation> ranking{
        ranked(12.3f, 10.1f, 7.5f),  // 0: first point, frontier
        ranked(12.3f, 10.1f, 8.0f),  // 1: same place as 0
        ranked(12.3f, 10.4f, 6.0f),  // 2: a place of its own, same return level
        ranked(11.0f, 8.0f, 5.0f),   // 3: a new return level: frontier
        ranked(11.0f, 8.0f, 5.5f),   // 4: same place as 3
        ranked(-2.5f, 0.5f, 1.0f),   // 5: frontier
    };
    const RiskReturnMap map = riskReturnMap(ranking);
    // The figures are the ranking's singles, widened exactly.
    const std::vector<MapPoint> points{{10.1f, 12.3f, 0}, {10.4f, 12.3f, 2}, {8.0f, 11.0f, 3}, {0.5f, -2.5f, 5}};
    EXPECT_EQ(map.points, points);
    const std::vector<MapPoint> frontier{{10.1f, 12.3f, 0}, {8.0f, 11.0f, 3}, {0.5f, -2.5f, 5}};
    EXPECT_EQ(map.frontier, frontier);

    EXPECT_TRUE(riskReturnMap({}).points.empty());
}

TEST(RiskReturnMap, WeightsGoToTheNearestSelectorStep) {
    struct Case {
        std::array<float, 6> weights;
        std::array<int, 6> positions;
    };
    const Case cases[] = {
        // 0.15f x 20 = 2.9999999 and 0.35f x 20 = 7.0000001: both the step of their percent.
        {{0.15f, 0.35f, 0.05f, 0.75f, 0.0f, 0.1f}, {3, 7, 1, 15, 0, 2}},
        {{0.2f, 0.2f, 0.15f, 0.15f, 0.15f, 0.15f}, {4, 4, 3, 3, 3, 3}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(allocationPositions(c.weights), c.positions);
    }
    EXPECT_EQ(allocationTip(ranked(12.3f, 10.1f, 7.5f)), "25% 25% 20% 10% 10% 10%  return 12.3%  deviation 10.1");
    EXPECT_EQ(allocationTip({{0.75f, 0.05f, 0.05f, 0.05f, 0.05f, 0.05f}, -3.0f, 0.0f, 0}),
              "75% 5% 5% 5% 5% 5%  return -3.0%  deviation 0.0");
}

class RiskReturnMapSearchTest : public AnalyzerTest {
protected:
    void startMixed() {
        workspace.copyShippedTables();
        std::vector<std::string> names;
        for (int i = 0; i < 6; ++i) {
            names.push_back(workspace.fundOfYears("Mixed" + std::string(i * 3, 'm'), "s4", 5 + i));
        }
        startWith(names);
    }

    // The return and deviation of each row of a report, as written.
    std::vector<std::pair<double, double>> reportFigures(const std::string& file) const {
        std::vector<std::pair<double, double>> figures;
        const auto lines = readLines(workspace.path() / file);
        for (std::size_t i = kBestRowLine - 1; i < lines.size(); ++i) {
            std::istringstream row(lines[i]);
            std::string field;
            std::vector<std::string> fields;
            while (row >> field) {
                fields.push_back(field);
            }
            figures.emplace_back(std::stod(fields[6]), std::stod(fields[7]));
        }
        return figures;
    }
};

// The map's frontier is the report's: the same rows, in the same order.
TEST_F(RiskReturnMapSearchTest, FrontierMatchesTheFrontierReport) {
    startMixed();
    ui.answerNext(MessageAnswer::No);
    ui.chooseNext(workspace.path() / "frontier.off");
    ASSERT_TRUE(analyzer.searchAllocations(AllocationRange::Narrow));
    const auto written = reportFigures("frontier.off");
    const RiskReturnMap map = riskReturnMap(state().lastSixFundRanking);
    ASSERT_EQ(map.frontier.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_NEAR(map.frontier[i].returnPercent, written[i].first, 1e-5) << i;
        EXPECT_NEAR(map.frontier[i].deviation, written[i].second, 1e-5) << i;
    }
    // The search applied its best row: the current allocation is row 0's point.
    EXPECT_EQ(currentMapPoint(state()), map.points.front());
}

TEST_F(RiskReturnMapSearchTest, ApplyingARowPicksItsWeightsAndMovesTheCurrentPoint) {
    startMixed();
    ui.answerNext(MessageAnswer::Yes);
    ui.chooseNext(workspace.path() / "all.off");
    ASSERT_TRUE(analyzer.searchAllocations(AllocationRange::Narrow));
    const auto& ranking = state().lastSixFundRanking;
    const RiskReturnMap map = riskReturnMap(ranking);
    ASSERT_GT(map.points.size(), 2u);
    const MapPoint chosen = map.points.back();
    const auto weights = ranking[chosen.row].weights;

    analyzer.applyAllocation(weights);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(state().allocationSelectors[k].position, allocationPositions(weights)[k]) << k;
        EXPECT_EQ(state().allocationSelectors[k].text, std::to_string(allocationPositions(weights)[k] * 5) + "%");
    }
    EXPECT_EQ(state().allocationTotalText.text(), " 100%");
    const auto current = currentMapPoint(state());
    ASSERT_TRUE(current);
    EXPECT_EQ(current->deviation, chosen.deviation);
    EXPECT_EQ(current->returnPercent, chosen.returnPercent);
}

// An allocation no search row has stands at the main window's own figures.
TEST_F(RiskReturnMapSearchTest, AnAllocationOutsideTheRankingStandsAtItsStatistics) {
    std::vector<std::string> names;
    for (const char* name : {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta"}) {
        names.push_back(workspace.fund(name, "s1", {"10.00", "-10.00"}));
    }
    startWith(names);
    allocate({50, 0, 0, 0, 0, 0});
    // Years of 5 and -5: a mean of 0, a deviation of 5, and an average of
    // sqrt(1.05 x 0.95) - 1 = sqrt(0.9975) - 1 = -0.12508%.
    const auto current = currentMapPoint(state());
    ASSERT_TRUE(current);
    EXPECT_DOUBLE_EQ(current->deviation, 5);
    EXPECT_NEAR(current->returnPercent, -0.12508, 1e-5);
    EXPECT_EQ(current->row, 0u);  // the ranking's size: no search yet

    MainState fewer;
    EXPECT_FALSE(currentMapPoint(fewer));
}

}  // namespace
}  // namespace marivelt::testing
