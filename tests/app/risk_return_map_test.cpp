#include "analyzer_fixture.hpp"

#include "app/risk_return_map.hpp"
#include "engine/number_reading.hpp"
#include "files/six_fund_report.hpp"
#include "files/text_file.hpp"
#include "number_formats.hpp"

#include <algorithm>
#include <sstream>

namespace marivelt::testing {
namespace {

RankedAllocation ranked(float returnPercent, float deviation, float spread) {
    return {{0.25f, 0.25f, 0.2f, 0.1f, 0.1f, 0.1f}, returnPercent, deviation, spread};
}

TEST(RiskReturnMap, OnePointPerPlaceAndTheEfficientFrontierByDeviation) {
    const std::vector<RankedAllocation> ranking{
        ranked(12.3f, 10.1f, 7.5f),  // 0: the highest return
        ranked(12.3f, 10.1f, 8.0f),  // 1: same place as 0
        ranked(12.3f, 10.4f, 6.0f),  // 2: the same return as 0 at more deviation
        ranked(11.0f, 8.0f, 5.0f),   // 3
        ranked(11.0f, 8.0f, 5.5f),   // 4: same place as 3
        ranked(-2.5f, 0.5f, 1.0f),   // 5: the lowest deviation
    };
    const RiskReturnMap map = riskReturnMap(ranking);
    // The figures are the ranking's singles, widened exactly.
    const std::vector<MapPoint> points{{10.1f, 12.3f, 0}, {10.4f, 12.3f, 2}, {8.0f, 11.0f, 3}, {0.5f, -2.5f, 5}};
    EXPECT_EQ(map.points, points);
    // Row 2 is beaten by row 0: less deviation, the same return.
    const std::vector<MapPoint> frontier{{0.5f, -2.5f, 5}, {8.0f, 11.0f, 3}, {10.1f, 12.3f, 0}};
    EXPECT_EQ(map.frontier, frontier);

    EXPECT_TRUE(riskReturnMap({}).points.empty());
    EXPECT_TRUE(riskReturnMap({}).frontier.empty());
}

// (deviation, return); the row numbers name the points.
TEST(RiskReturnMap, TheFrontierKeepsWhatNothingBeatsOnBothFigures) {
    const std::vector<MapPoint> points{
        {1, 2, 0},     // on: nothing has less deviation and as much return
        {2, 5, 1},     // on
        {2, 4, 2},     // off: 1 has the same deviation and more return
        {3, 5, 3},     // off: 1 has the same return and less deviation
        {4, 8, 4},     // on: the highest return
        {3.5, 3, 5},   // off: 1 beats it on both
        {0.5, -1, 6},  // on: the lowest deviation, though the lowest return
        {5, 7, 7},     // off: 4 beats it on both
        {4, 8, 8},     // the place of 4: the first given stays
        {6, 8, 9},     // off: 4 has the same return and less deviation
    };
    // Joined by deviation, both figures rising.
    const std::vector<MapPoint> frontier{{0.5, -1, 6}, {1, 2, 0}, {2, 5, 1}, {4, 8, 4}};
    EXPECT_EQ(efficientFrontier(points), frontier);
    // One point is its own frontier.
    EXPECT_EQ(efficientFrontier({{3, 5, 0}}), (std::vector<MapPoint>{{3, 5, 0}}));
}

// Points reaching a deviation of 9.2 and a return of 15.6, and the current
// allocation beyond them at 11.
TEST(RiskReturnMap, AxesHoldEveryPointAndTheCurrentAllocation) {
    RiskReturnMap map;
    map.points = {{0.5, 3.1, 0}, {9.2, 15.6, 1}, {4.0, 9.0, 2}};
    // Deviation 0.5 to 9.2: pad 0.435, padded 0.065 to 9.635, a sixth
    // 1.595, step 2: 0 to 10. Return 3.1 to 15.6: pad 0.625, padded 2.475
    // to 16.225, a sixth 2.29, step 2.5: 0 to 17.5.
    MapAxes axes = mapAxes(map, std::nullopt, kEnglishNumbers);
    EXPECT_EQ(axes.deviation.minimum, 0);
    EXPECT_EQ(axes.deviation.maximum, 10);
    EXPECT_EQ(axes.deviation.ticks.back().label, "10");
    EXPECT_EQ(axes.returnPercent.minimum, 0);
    EXPECT_EQ(axes.returnPercent.maximum, 17.5);
    // With the current allocation at deviation 11: 0.5 to 11, pad 0.525,
    // padded 0 (stopping at 0) to 11.525, a sixth 1.92, step 2: 0 to 12.
    axes = mapAxes(map, MapPoint{11, 5, 3}, kEnglishNumbers);
    EXPECT_EQ(axes.deviation.maximum, 12);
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
}

TEST(RiskReturnMap, TipsNameEachFundWithItsWeight) {
    const std::array<std::string, 6> names{"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta"};
    EXPECT_EQ(allocationTip(ranked(12.3f, 10.1f, 7.5f), names, kEnglishNumbers),
              "Alpha: 25%\nBeta: 25%\nGamma: 20%\nDelta: 10%\nEpsilon: 10%\nZeta: 10%\n"
              "Return 12.3% a year\nDeviation 10.1%");
    EXPECT_EQ(allocationTip({{0.75f, 0.05f, 0.05f, 0.05f, 0.05f, 0.0f}, -3.0f, 0.0f, 0}, names, kEnglishNumbers),
              "Alpha: 75%\nBeta: 5%\nGamma: 5%\nDelta: 5%\nEpsilon: 5%\nZeta: 0%\n"
              "Return -3.0% a year\nDeviation 0.0%");
    // The report shows 1.05 for the single 1.05f (1.0499999...): the tip
    // rounds what the report shows, a half away from zero.
    EXPECT_EQ(allocationTip(ranked(1.05f, 12.25f, 7.5f), names, kGermanNumbers),
              "Alpha: 25%\nBeta: 25%\nGamma: 20%\nDelta: 10%\nEpsilon: 10%\nZeta: 10%\n"
              "Return 1,1% a year\nDeviation 12,3%");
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
            figures.emplace_back(readLeadingNumber(fields[6]), readLeadingNumber(fields[7]));
        }
        return figures;
    }
};

// On a whole search's ranking, checked against the definition: no point
// beats a frontier point on both figures, and a point off the frontier is
// beaten or matched by one on it. Every frontier point is a row the
// all-rows report lists.
TEST_F(RiskReturnMapSearchTest, FrontierOfASearchIsWhatNothingBeats) {
    startMixed();
    ui.answerNext(MessageAnswer::Yes);
    ui.chooseNext(workspace.path() / "all.off");
    ASSERT_TRUE(analyzer.searchAllocations(AllocationRange::Narrow));
    const RiskReturnMap map = riskReturnMap(state().lastSixFundRanking);
    auto beats = [](const MapPoint& a, const MapPoint& b) {
        return a.deviation <= b.deviation && a.returnPercent >= b.returnPercent &&
               (a.deviation < b.deviation || a.returnPercent > b.returnPercent);
    };
    ASSERT_GT(map.frontier.size(), 1u);
    for (std::size_t i = 0; i < map.frontier.size(); ++i) {
        for (const MapPoint& other : map.points) {
            EXPECT_FALSE(beats(other, map.frontier[i])) << i;
        }
        if (i > 0) {
            EXPECT_GT(map.frontier[i].deviation, map.frontier[i - 1].deviation) << i;
            EXPECT_GT(map.frontier[i].returnPercent, map.frontier[i - 1].returnPercent) << i;
        }
    }
    for (const MapPoint& point : map.points) {
        const bool onFrontier = std::find(map.frontier.begin(), map.frontier.end(), point) != map.frontier.end();
        const bool beaten = std::any_of(map.frontier.begin(), map.frontier.end(),
                                        [&](const MapPoint& best) { return beats(best, point); });
        EXPECT_NE(onFrontier, beaten) << point.deviation << ", " << point.returnPercent;
    }
    const auto written = reportFigures("all.off");
    for (const MapPoint& point : map.frontier) {
        EXPECT_NEAR(written[point.row].first, point.returnPercent, 1e-5);
        EXPECT_NEAR(written[point.row].second, point.deviation, 1e-5);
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
