#include "app/fund_display_name.hpp"

#include <gtest/gtest.h>

namespace marivelt::testing {
namespace {

TEST(FundDisplayName, TheNamePartOfTheFileNameAsWritten) {
    const std::vector<std::string> list{"Boeing 10 s1 BOEIX.mfd", "Sample Growth 15 s3 ABCDE.mfd",
                                        "Vanguard  500 Index 21 lc VFINX.mfd"};
    struct Case {
        const char* selectorText;
        const char* name;
    };
    const Case cases[] = {
        // The list gives the letters' case back.
        {"boeing 10 s1 boeix", "Boeing"},
        {"sample growth 15 s3 abcde", "Sample Growth"},
        // Blanks inside the name stay as written.
        {"vanguard  500 index 21 lc vfinx", "Vanguard  500 Index"},
        // A fund no longer in the list keeps its own name part, in lower case.
        {"acme value 07 s2 acmev", "acme value"},
        // Too short for the fixed tail, or no name before it: the text itself.
        {"First Fund", "First Fund"},
        {" 07 s2 acmev", " 07 s2 acmev"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fundDisplayName(c.selectorText, list), c.name) << c.selectorText;
    }
}

TEST(FundDisplayName, LegendLabelsCutLongNames) {
    // 28 characters stay; 40 keep their first 27 (the blank before a cut
    // trimmed) and end with an ellipsis.
    EXPECT_EQ(legendLabel("Fidelity Select Semiconducto"), "Fidelity Select Semiconducto");
    EXPECT_EQ(legendLabel("Fidelity Select Semiconductors Portfolio"), "Fidelity Select Semiconduct\xE2\x80\xA6");
    EXPECT_EQ(legendLabel("Growth Fund of America", 8), "Growth\xE2\x80\xA6");
    // Characters, not bytes: "é" is one.
    EXPECT_EQ(legendLabel("Fonds \xC3\xA9quilibr\xC3\xA9", 8), "Fonds \xC3\xA9\xE2\x80\xA6");
}


TEST(FundDisplayName, TypeTipsSayWhatTheCodeMeans) {
    // The meanings are the style grid's headings: row "Large", column
    // "Growth" of the domestic grid for s3; the bonds grid's "Long" row and
    // "Below investment grade" column for b9.
    const struct {
        const char* selectorText;
        const char* tip;
    } cases[] = {
        {"sample growth 15 s3 abcde", "Type: s3 \u2013 Domestic stock, large growth"},
        {"junk bonds 21 b9 junkx", "Type: b9 \u2013 Bonds, below investment grade, long"},
        {"cash 10 mm cashx", "Type: mm \u2013 Money market"},
        {"gold 21 it goldx", "Type: it \u2013 Unknown"},
        {"odd 10 x7 oddxx", ""},  // no cell of the grid
        {"short", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fundTypeTip(c.selectorText), c.tip) << c.selectorText;
    }
}

}  // namespace
}  // namespace marivelt::testing
