/*
 * Checks the table of best-six objectives. Each entry must be unique in its objective and in each
 * of its four wordings, none of them empty, and lookup by objective must return the table's own
 * entry. The batch and settings words must parse back only when exact, with case and spaces
 * counting. Each objective's key must be larger for the better row and equal the ranking's
 * `objectiveKey`.
 */
#include "engine/best_six_objectives.hpp"
#include "engine/best_six_ranking.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string_view>

namespace marivelt {
namespace {

// Sets collect what each entry brings, so a repeat makes `insert` report false for that entry.
TEST(BestSixObjectivesTest, ListEachObjectiveOnceWithDistinctWords) {
    std::set<BestSixObjective> objectives;
    std::set<std::string_view> batchWords;
    std::set<std::string_view> settingsTexts;
    std::set<std::string_view> captions;
    std::set<std::string_view> picksWordings;
    for (const BestSixObjectiveInfo& info : kBestSixObjectives) {
        EXPECT_TRUE(objectives.insert(info.objective).second) << info.batchWord;
        EXPECT_TRUE(batchWords.insert(info.batchWord).second) << info.batchWord;
        EXPECT_TRUE(settingsTexts.insert(info.settingsText).second) << info.settingsText;
        EXPECT_TRUE(captions.insert(info.caption).second) << info.caption;
        EXPECT_TRUE(picksWordings.insert(info.picksWording).second) << info.picksWording;
        EXPECT_FALSE(info.batchWord.empty());
        EXPECT_FALSE(info.settingsText.empty());
        EXPECT_FALSE(info.caption.empty());
        EXPECT_FALSE(info.picksWording.empty());
        // Comparing addresses requires `bestSixObjective` to return a reference to this very table
        // entry.
        EXPECT_EQ(&bestSixObjective(info.objective), &info);
    }
    // The table must hold exactly these three objectives.
    EXPECT_EQ(objectives, (std::set<BestSixObjective>{BestSixObjective::Return, BestSixObjective::Deviation,
                                                      BestSixObjective::Ratio}));
}

struct WordCase {
    std::string_view word;
    std::optional<BestSixObjective> objective;
};

// The words the batch tool, the part files and the remembered setting have
// always used; any other text, even a near one, names no objective.
TEST(BestSixObjectivesTest, WordsRoundTrip) {
    using O = BestSixObjective;
    // The same word serves as both batch word and settings text, as the checks at the loop's end
    // require.
    const WordCase cases[] = {
        {"return", O::Return},    {"deviation", O::Deviation}, {"ratio", O::Ratio},       {"Return", std::nullopt},
        {"ratio ", std::nullopt}, {"", std::nullopt},          {"returns", std::nullopt},
    };
    for (const WordCase& c : cases) {
        EXPECT_EQ(objectiveOfBatchWord(c.word), c.objective) << c.word;
        EXPECT_EQ(objectiveOfSettingsText(c.word), c.objective) << c.word;
        if (c.objective) {
            EXPECT_EQ(bestSixObjective(*c.objective).batchWord, c.word);
            EXPECT_EQ(bestSixObjective(*c.objective).settingsText, c.word);
        }
    }
}

struct KeyCase {
    BestSixObjective objective;
    float averageReturn;
    float deviation;
    double expected;
};

// Return 9, deviation 4: the return 9, the deviation negated -4, the ratio
// 9 / 4 = 2.25; every figure is exact in a single and a double.
TEST(BestSixObjectivesTest, KeysAreLargerForTheBetterRow) {
    using O = BestSixObjective;
    // Deviation is negated so that a smaller deviation gives the larger key. `EXPECT_EQ` can
    // compare exactly because 9, -4 and 2.25 are exact.
    const KeyCase cases[] = {{O::Return, 9, 4, 9}, {O::Deviation, 9, 4, -4}, {O::Ratio, 9, 4, 2.25}};
    for (const KeyCase& c : cases) {
        EXPECT_EQ(bestSixObjective(c.objective).key(c.averageReturn, c.deviation), c.expected)
            << bestSixObjective(c.objective).batchWord;
        // The ranking's direct call gives the table's key.
        EXPECT_EQ(objectiveKey(c.averageReturn, c.deviation, c.objective), c.expected)
            << bestSixObjective(c.objective).batchWord;
    }
}

}  // namespace
}  // namespace marivelt
