#include "app/allocation_entries.hpp"
#include "analyzer_fixture.hpp"
#include "number_formats.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace marivelt::testing {
namespace {

TEST(AllocationEntries, ATypedAllocationNamesItsEntry) {
    const struct {
        const char* typed;
        std::optional<int> position;  // entry k is 5k%
    } cases[] = {
        {"0", 0},
        {"0%", 0},
        {"25", 5},
        {"25%", 5},
        {" 25 ", 5},
        {"  25 % ", 5},
        {"05", 1},
        {"75%", 15},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"%", std::nullopt},
        {"7", std::nullopt},   // not a step of 5
        {"80", std::nullopt},  // above the largest entry
        {"100%", std::nullopt},
        {"2.5", std::nullopt},  // not a whole number
        {"25.5", std::nullopt},
        {"25.0", 5},  // a whole number with zero decimals
        {"25.00 %", 5},
        {".0", std::nullopt},
        {"+5", std::nullopt},
        {"-5", std::nullopt},
        {"2 5", std::nullopt},
        {"25%%", std::nullopt},
        {"%25", std::nullopt},
        {"abc", std::nullopt},
        {"Fund1", std::nullopt},
        {"99999999999999999999", std::nullopt},  // too large for an int: refused, not wrapped
    };
    for (const auto& c : cases) {
        EXPECT_EQ(typedAllocationPosition(c.typed), c.position) << '"' << c.typed << '"';
    }
    // Where the decimal separator is a comma, either it or a period.
    const struct {
        const char* typed;
        std::optional<int> position;
    } german[] = {{"25,0", 5}, {"25.0", 5}, {"25,0%", 5}, {"2,5", std::nullopt}, {"25,5", std::nullopt}};
    for (const auto& c : german) {
        EXPECT_EQ(typedAllocationPosition(c.typed, kGermanNumbers), c.position) << '"' << c.typed << '"';
    }
}

TEST(AllocationEntries, ATotalWithinARoundingErrorOfOneIsFull) {
    // 0.05 x (5 + 5 + 4 + 2 + 2 + 2) added one weight at a time comes to
    // 0.9999999999999999 in doubles, and 0.05 x (6 + 7 + 7) to
    // 1.0000000000000002: both are 100% on paper.
    const struct {
        double total;
        bool full;
    } cases[] = {
        {1.0, true},
        {std::nextafter(1.0, 0.0), true},
        {std::nextafter(1.0, 2.0), true},
        {0.95, false},
        {1.05, false},
        {0.0, false},
        {0.999, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isFullAllocation(c.total), c.full) << c.total;
    }
}

TEST_F(AnalyzerTest, TypingAnAllocationPicksItsEntryOrIsRefused) {
    startWithYears({6, 6, 6, 6, 6, 6});
    analyzer.typeAllocation(0, "25");
    EXPECT_EQ(state().allocationSelectors[0].position, 5);
    EXPECT_EQ(state().allocationSelectors[0].text, "25%");
    EXPECT_EQ(state().allocationTotalText.text(), " 25%");
    analyzer.typeAllocation(1, " 0 ");
    EXPECT_EQ(state().allocationSelectors[1].position, 0);
    EXPECT_EQ(state().allocationSelectors[1].text, "0%");
    EXPECT_TRUE(ui.messages().empty());

    for (const char* refused : {"30.5", "80", "abc"}) {
        analyzer.typeAllocation(0, refused);
        EXPECT_EQ(ui.messages().back().text, "Type an allocation from 0% to 75% in steps of 5%.");
        EXPECT_EQ(ui.messages().back().icon, MessageIcon::Exclamation);
        // The entry picked before stays, and so does the total.
        EXPECT_EQ(state().allocationSelectors[0].position, 5);
        EXPECT_EQ(state().allocationSelectors[0].text, "25%");
        EXPECT_EQ(state().allocationTotalText.text(), " 25%");
    }
    EXPECT_EQ(ui.messages().size(), 3u);
}

TEST_F(AnalyzerTest, PicksThatAddUpTo100PercentMakeAFullTotal) {
    startWithYears({6, 6, 6, 6, 6, 6});
    allocate({25, 25, 20, 10, 10, 10});
    EXPECT_EQ(state().allocationTotalText.text(), " 100%");
    EXPECT_TRUE(isFullAllocation(state().allocationTotal));
    allocate({30, 35, 35, 0, 0, 0});
    EXPECT_TRUE(isFullAllocation(state().allocationTotal));
    allocate({30, 35, 30, 0, 0, 0});
    EXPECT_EQ(state().allocationTotalText.text(), " 95%");
    EXPECT_FALSE(isFullAllocation(state().allocationTotal));
}

}  // namespace
}  // namespace marivelt::testing
