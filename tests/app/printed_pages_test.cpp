#include "app/printed_pages.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

using Lines = std::vector<std::string>;

// Six funds as the window holds them: weights as signSpacedText writes them, with a leading blank.
WindowFigures sixFunds() {
    WindowFigures figures;
    figures.fundNames = {"Growth 15 s3 ABCDE", "Bond 12 b2 BONDX",  "",
                         "Value 09 s1 VALUE",  "Small 11 s4 SMALL", "Intl 10 i1 INTLX"};
    figures.allocations = {" 20", " 15", " 0", " 25", " 35", " 5"};
    return figures;
}

TEST(PageHeader, TitleAndDateThenTheFundsInTwoColumns) {
    // Width 60: the date ends the first line (30 + 20 blanks + 10). Each
    // column takes (60 - 4) / 2 = 28; "1  Growth 15 s3 ABCDE  20%" is 26.
    EXPECT_EQ(pageHeader(sixFunds(), "2024-05-31", 60),
              (Lines{"Mutual Fund Portfolio Analyzer                    2024-05-31",
                     "1  Growth 15 s3 ABCDE  20%      4  Value 09 s1 VALUE  25%",
                     "2  Bond 12 b2 BONDX  15%        5  Small 11 s4 SMALL  35%",
                     "3  -  0%                        6  Intl 10 i1 INTLX  5%"}));
}

TEST(PageHeader, OneFundALineWhenANameIsTooLongForAColumn) {
    WindowFigures figures = sixFunds();
    // Windows-1252 bytes read as such: "é" takes one column, as its two UTF-8 bytes print.
    figures.fundNames[5] = "Soci\xE9t\xE9 G\xE9n\xE9rale International Equity 10 i1 SOGEX";
    const Lines header = pageHeader(figures, "2024-05-31", 60);
    ASSERT_EQ(header.size(), 7u);
    EXPECT_EQ(header[1], "1  Growth 15 s3 ABCDE  20%");
    EXPECT_EQ(header[6], "6  Soci\xC3\xA9t\xC3\xA9 G\xC3\xA9n\xC3\xA9rale International Equity 10 i1 SOGEX  5%");
}

TEST(PageHeader, NamesWithAccentsLineUpByCharacters) {
    WindowFigures figures = sixFunds();
    figures.fundNames[0] =
        "Cr\xC3\xA9"
        "dit 15 s3 ABCDE";  // UTF-8 already: 17 characters, 18 bytes
    // "1  Crédit 15 s3 ABCDE  20%" is 26 characters, padded to 32 as in the first case.
    EXPECT_EQ(pageHeader(figures, "2024-05-31", 60)[1],
              "1  Cr\xC3\xA9"
              "dit 15 s3 ABCDE  20%      4  Value 09 s1 VALUE  25%");
}

TEST(FiguresLines, YearTableStatisticsAndStyleGrid) {
    WindowFigures figures = sixFunds();
    figures.years = {"2004", "2003"};
    figures.columns = {Lines{"10.50%", "-2.00%"}, Lines{"1.00%"}, Lines{}, Lines{}, Lines{}, Lines{}};
    figures.composite = {"2.25%", "-0.40%"};
    figures.total = " 100%";
    figures.average = "0.9%";
    figures.deviation = "1.9";
    figures.spread = "11.4";
    figures.styleGrid.fill("0");
    figures.styleGrid[0] = "20";
    const Lines lines = figuresLines(figures);
    // Year in 6 columns, each fund right-aligned in 9, the composite in 11;
    // a fund with fewer years leaves its place blank.
    EXPECT_EQ(lines[0], "Year     Fund 1   Fund 2   Fund 3   Fund 4   Fund 5   Fund 6  Composite");
    const std::string fourBlankFunds(4 * 9, ' ');
    EXPECT_EQ(lines[1], "2004     10.50%    1.00%" + fourBlankFunds + "      2.25%");
    EXPECT_EQ(lines[2], "2003     -2.00%         " + fourBlankFunds + "     -0.40%");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "Allocation total        100%");
    EXPECT_EQ(lines[7], "Allocation deviation    11.4");
    EXPECT_EQ(lines[9], "Style grid (percent)");
    EXPECT_EQ(lines[10], "s1    20    s2     0    s3     0");
    // 29 cells three a line: ten lines, the last of two cells.
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[19], "mm     0    it     0");
}

TEST(TextLines, SplitsAtEitherLineEnd) {
    const std::pair<const char*, Lines> cases[] = {
        {"", {}},
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"a\r\n", {"a"}},
        {"a\n\nb\r\n", {"a", "", "b"}},
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_EQ(textLines(text), lines) << text;
    }
}

TEST(LayOutPages, EachSectionStartsAPageAndEveryPageIsNumbered) {
    const Lines header{"H1", "H2"};
    // Five lines at two a page take three pages, the next section a fourth.
    const auto pages = layOutPages(header, {{"a", "b", "c", "d", "e"}, {"f"}}, 2);
    ASSERT_EQ(pages.size(), 4u);
    const Lines bodies[] = {{"a", "b"}, {"c", "d"}, {"e"}, {"f"}};
    for (std::size_t n = 0; n < pages.size(); ++n) {
        EXPECT_EQ(pages[n].header, header);
        EXPECT_EQ(pages[n].body, bodies[n]);
        EXPECT_EQ(pages[n].pageNumber, "Page " + std::to_string(n + 1) + " of 4");
    }
}

TEST(LayOutPages, NothingToPrintStillGivesTheHeaderPage) {
    const auto pages = layOutPages({"H"}, {{}}, 0);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].header, Lines{"H"});
    EXPECT_TRUE(pages[0].body.empty());
    EXPECT_EQ(pages[0].pageNumber, "Page 1 of 1");
    // No room for a body line still prints one a page rather than none.
    EXPECT_EQ(layOutPages({}, {{"a", "b"}}, 0).size(), 2u);
}

}  // namespace
}  // namespace marivelt
