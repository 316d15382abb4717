#include "files/allocation_tables.hpp"
#include "files/best_six_inputs.hpp"
#include "files/best_six_parts.hpp"
#include "files/best_six_report.hpp"
#include "number_formats.hpp"
#include "files/file_error.hpp"
#include "files/fund_list_file.hpp"
#include "temporary_folder.hpp"
#include "files/text_file.hpp"
#include "fund_workspace.hpp"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>

namespace marivelt {
namespace {

using testing::contentOf;
using testing::TemporaryFolder;

BestSixEntry entry(std::uint64_t subset, SixPositions funds, int row, std::array<float, 6> weights, float ret,
                   float dev) {
    return {{subset, funds, row, ret, dev}, weights};
}

BestSixOutcome twoRowOutcome() {
    BestSixOutcome outcome;
    outcome.fundNames = {"A 10 s1 AAAAA.mfd", "Fund \"B\", Inc 10 s2 BBBBB.mfd", "C 10 s3 CCCCC.mfd",
                         "D 10 s4 DDDDD.mfd", "E 10 s5 EEEEE.mfd", "F 10 s6 FFFFF.mfd", "G 10 s7 GGGGG.mfd"};
    outcome.years = 10;
    outcome.subsets = 7;
    outcome.rowsSearched = 7 * 11628;
    // Subset 1 is 0 1 2 3 4 6; subset 6 is 1 2 3 4 5 6.
    outcome.entries = {
        entry(1, {0, 1, 2, 3, 4, 6}, 0, {0.05f, 0.05f, 0.05f, 0.05f, 0.05f, 0.75f}, 14.66378f, 12.24712f),
        entry(6, {1, 2, 3, 4, 5, 6}, 9, {0.1f, 0.15f, 0.2f, 0.25f, 0.25f, 0.05f}, -3.5f, 0.5f)};
    return outcome;
}

TEST(BestSixReport, TenLinesARowLikeTheTenFundReport) {
    const auto lines = bestSixReportLines(twoRowOutcome());
    const std::vector<std::string> expected = {
        "A 10 s1 AAAAA.mfd", "Fund \"B\", Inc 10 s2 BBBBB.mfd", "C 10 s3 CCCCC.mfd", "D 10 s4 DDDDD.mfd",
        "E 10 s5 EEEEE.mfd", "G 10 s7 GGGGG.mfd", " 5  5  5  5  5  75 ", " 14.66378 ", " 12.24712 ", " ",
        "Fund \"B\", Inc 10 s2 BBBBB.mfd", "C 10 s3 CCCCC.mfd", "D 10 s4 DDDDD.mfd", "E 10 s5 EEEEE.mfd",
        "F 10 s6 FFFFF.mfd", "G 10 s7 GGGGG.mfd", " 10  15  20  25  25  5 ", "-3.5 ", " .5 ", " "};
    EXPECT_EQ(lines, expected);
}

TEST(BestSixReport, CsvQuotesNamesAndKeepsExactFigures) {
    const std::string csv = bestSixCsv(twoRowOutcome());
    EXPECT_EQ(csv,
              "rank,fund 1,fund 2,fund 3,fund 4,fund 5,fund 6,weight 1,weight 2,weight 3,weight 4,weight 5,"
              "weight 6,return,deviation\r\n"
              "1,A 10 s1 AAAAA.mfd,\"Fund \"\"B\"\", Inc 10 s2 BBBBB.mfd\",C 10 s3 CCCCC.mfd,D 10 s4 DDDDD.mfd,"
              "E 10 s5 EEEEE.mfd,G 10 s7 GGGGG.mfd,5,5,5,5,5,75,14.66378,12.24712\r\n"
              "2,\"Fund \"\"B\"\", Inc 10 s2 BBBBB.mfd\",C 10 s3 CCCCC.mfd,D 10 s4 DDDDD.mfd,E 10 s5 EEEEE.mfd,"
              "F 10 s6 FFFFF.mfd,G 10 s7 GGGGG.mfd,10,15,20,25,25,5,-3.5,0.5\r\n");
}

TEST(BestSixReport, ExactTextReadsBackAsTheSameSingle) {
    // 1/3 as a single is 0.3333333432674408; eight digits tell it from its
    // neighbours 0.33333331 and 0.33333337.
    EXPECT_EQ(exactText(1.0f / 3), "0.33333334");
    EXPECT_EQ(exactText(0.1f), "0.1");
    EXPECT_EQ(exactText(75.0), "75");
    std::mt19937 random(5);
    std::uniform_real_distribution<float> any(-100, 1000);
    for (int i = 0; i < 1000; ++i) {
        const float value = any(random);
        const std::string text = exactText(value);
        float back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, value) << text;
    }
}

// Part 2 of 5 of seven funds: subsets 1 and 6 (s mod 5 = 1) of the
// C(7, 6) = 7, times the 1287 rows of the narrow table, 2574 rows. Its two
// results have the weights of rows 1287 and 2 of that table and ratios
// (1/3) / 0.1 = 3.33 and 0.2 / 0.1 = 2, best first.
BestSixPart samplePart() {
    BestSixPart part;
    part.fundNames = twoRowOutcome().fundNames;
    part.years = 10;
    part.range = AllocationRange::Narrow;
    part.query.objective = BestSixObjective::Ratio;
    part.query.limits = {12.5, std::nullopt, 50 + 1.0 / 3};
    // Every fund is domestic (s1 to s7); both results hold funds 2 and 7.
    part.query.limits.classShares[static_cast<int>(FundClass::Domestic)].atLeast = 10.0;
    part.query.limits.classShares[static_cast<int>(FundClass::Bond)].atMost = 80.5;
    part.query.limits.keptFunds = {1, 6};
    part.query.top = 2;
    part.query.part = 2;
    part.query.parts = 5;
    part.dataFingerprint = 18446744073709551557ULL;
    part.subsets = 2;
    part.rowsSearched = 2574;
    // Subset 1 of seven funds is 0 1 2 3 4 6; subset 6 is 1 2 3 4 5 6.
    part.entries = {entry(1, {0, 1, 2, 3, 4, 6}, 1286, {0.5f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, 1.0f / 3, 0.1f),
                    entry(6, {1, 2, 3, 4, 5, 6}, 1, {0.1f, 0.1f, 0.1f, 0.1f, 0.15f, 0.45f}, 0.2f, 0.1f)};
    return part;
}

// The note of an empty result names each limit no row met and the nearest
// figure; a nearest figure that rounds to the limit shows all its digits.
TEST(BestSixReport, AnEmptyResultNamesTheLimitAndTheNearestFigure) {
    using O = BestSixObjective;
    struct Case {
        O objective;
        BestSixLimits limits;
        BestSixShortfall nearest;
        char separator;
        const char* expected;
    };
    const Case cases[] = {
        {O::Return,
         {2.0, {}, {}},
         {{}, 6.41f, {}, {}},
         '.',
         "No allocation has a deviation of 2.00 or less; the lowest is 6.41."},
        {O::Ratio,
         {{}, 12.0, {}},
         {{}, {}, 9.87f, {}},
         ',',
         "No allocation has a return of 12,00 or more; the highest is 9,87."},
        {O::Return,
         {{}, -1.0, {}},
         {{}, {}, -3.456f, {}},
         '.',
         "No allocation has a return of -1.00 or more; the highest is -3.46."},
        {O::Deviation,
         {2.0, 12.0, {}},
         {{}, 6.41f, 9.87f, {}},
         '.',
         "No allocation has a deviation of 2.00 or less; the lowest is 6.41. "
         "No allocation has a return of 12.00 or more; the highest is 9.87."},
        {O::Return,
         {8.0, 12.0, {}},
         {{}, 6.41f, 13.5f, 10.25f},
         '.',
         "No allocation with a deviation of 8.00 or less has a return of 12.00 or more; the highest is 10.25."},
        {O::Return,
         {2.0, {}, {}},
         {{}, 2.004f, {}, {}},
         '.',
         "No allocation has a deviation of 2.00 or less; the lowest is 2.004."},
        {O::Return,
         {{}, {}, 7.5},
         {20.0, {}, {}, {}},
         ',',
         "No allocation has a largest weight of 7,5% or less; the lowest is 20%."},
        // The limits are met, but for the ratio only by rows without deviation.
        {O::Ratio, {8.0, {}, {}}, {{}, 0.0f, {}, {}}, '.', "No row with a deviation above 0 meets the limits."},
        {O::Ratio, {}, {}, '.', "No row has a deviation above 0, so no row has a ratio."},
        // After a merge the nearest figures are unknown.
        {O::Return, {2.0, {}, {}}, {}, '.', "No row meets the limits."},
    };
    for (const auto& c : cases) {
        BestSixOutcome outcome;
        outcome.objective = c.objective;
        outcome.limits = c.limits;
        outcome.shortfall = c.nearest;
        EXPECT_EQ(emptyResultNote(outcome, c.separator == ',' ? kGermanNumbers : kEnglishNumbers), c.expected);
    }
}

TEST(BestSixParts, WritesEveryFieldAndReadsItBack) {
    TemporaryFolder folder;
    const BestSixPart part = samplePart();
    writeBestSixPart(folder / "p2.part", part);
    const auto lines = readLines(folder / "p2.part");
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(lines[0], "Marivelt best-six part, version 3");
    EXPECT_EQ(lines[1], "range 10-50");
    EXPECT_EQ(lines[2], "objective ratio");
    EXPECT_EQ(lines[3], "max-deviation 12.5");
    EXPECT_EQ(lines[4], "min-return none");
    EXPECT_EQ(lines[5], "max-weight 50.333333333333336");
    EXPECT_EQ(lines[6], "class domestic 10 none");
    EXPECT_EQ(lines[7], "class international none none");
    EXPECT_EQ(lines[8], "class bond none 80.5");
    EXPECT_EQ(lines[10], "class unknown none none");
    EXPECT_EQ(lines[12], "part 2 of 5");
    EXPECT_EQ(lines[17], "fund Fund \"B\", Inc 10 s2 BBBBB.mfd");
    EXPECT_EQ(lines[23], "include 2 7");
    EXPECT_EQ(lines[24], "exclude none");
    EXPECT_EQ(lines[25], "subsets 2");
    EXPECT_EQ(lines[26], "rows 2574");
    EXPECT_EQ(lines[28], "result 1 1 2 3 4 5 7 1287 0.5 0.1 0.1 0.1 0.1 0.1 0.33333334 0.1");
    EXPECT_EQ(lines[29], "result 6 2 3 4 5 6 7 2 0.1 0.1 0.1 0.1 0.15 0.45 0.2 0.1");
    EXPECT_EQ(lines[30], "end");
    EXPECT_EQ(lines[31].substr(0, 9), "checksum ");
    EXPECT_EQ(readBestSixPart(folder / "p2.part"), part);
}

// The 64-bit FNV-1a: from the offset basis cbf29ce484222325, each byte is
// xor-ed in and the hash multiplied by the prime 100000001b3 (mod 2^64).
// The expected values were worked out apart from this program.
TEST(BestSixParts, ChecksumIsTheFnv1aOfTheLinesEachEndedByANewLine) {
    EXPECT_EQ(bestSixPartChecksumLine({}), "checksum cbf29ce484222325");
    EXPECT_EQ(bestSixPartChecksumLine({"a"}), "checksum 089bdc07b544e7b2");
    EXPECT_EQ(bestSixPartChecksumLine({"a", "end"}), "checksum 7fa6f959ffeb6def");
}

// A part's lines with the checksum line the writer would end them with.
std::vector<std::string> sealed(std::vector<std::string> lines) {
    lines.pop_back();
    lines.push_back(bestSixPartChecksumLine(lines));
    return lines;
}

std::string partError(const std::filesystem::path& file) {
    try {
        readBestSixPart(file);
    } catch (const FileError& error) {
        return error.what();
    }
    return "read";
}

// A part cut short or changed on its way is refused by its checksum; one
// whose line ends were changed to CR LF on the way still reads.
TEST(BestSixParts, RefusesAPartCutShortOrChanged) {
    TemporaryFolder folder;
    writeBestSixPart(folder / "good.part", samplePart());
    const auto good = readLines(folder / "good.part");
    const std::string bytes = contentOf(folder / "good.part");
    struct Case {
        const char* what;
        std::string bytes;
        std::string expected;
    };
    auto figureChanged = bytes;
    figureChanged.replace(figureChanged.find("0.33333334"), 10, "0.33333335");
    auto lineEndsChanged = good;
    const Case cases[] = {
        {"cut after the results", bytes.substr(0, bytes.find("\nend") + 1),
         "line 30: the file does not end with its checksum line: it was cut short"},
        {"cut within the checksum line", bytes.substr(0, bytes.size() - 5),
         "line 32: the checksum does not match the content"},
        {"a figure changed", figureChanged, "line 32: the checksum does not match the content"},
        {"an older version", "Marivelt best-six part, version 1\n",
         "line 1: the part was written by an older version of marivelt-cli, without a checksum: search this part "
         "again"},
        {"a version without class limits", "Marivelt best-six part, version 2\n",
         "line 1: the part was written by an older version of marivelt-cli, without class and fund limits: search "
         "this part again"},
    };
    for (const auto& c : cases) {
        folder.write("bad.part", c.bytes);
        EXPECT_NE(partError(folder / "bad.part").find(c.expected), std::string::npos)
            << c.what << ": " << partError(folder / "bad.part");
    }
    std::string crlf;
    for (const auto& line : good) {
        crlf += line + "\r\n";
    }
    folder.write("crlf.part", crlf);
    EXPECT_EQ(readBestSixPart(folder / "crlf.part"), samplePart());
}

// Each case replaces one line of the sample part (lines 29 and 30 are its
// results, 31 is "end") and ends it with the checksum of the lines so
// changed, as a faulty writer would; the reader refuses it at that line
// or, for a changed limit, at the first result it puts outside the limits.
// Numbers beyond what their type holds are refused like any other out of
// range.
TEST(BestSixParts, RefusesWhatNoSearchWrites) {
    TemporaryFolder folder;
    writeBestSixPart(folder / "good.part", samplePart());
    const auto good = readLines(folder / "good.part");
    // The first result with its table row, subset, a position or a figure replaced.
    const auto first = [](const std::string& subset, const std::string& positions, const std::string& row,
                          const std::string& figures) {
        return "result " + subset + " " + positions + " " + row + " 0.5 0.1 0.1 0.1 0.1 0.1 " + figures;
    };
    const std::string positions = "1 2 3 4 5 7";
    const std::string figures = "0.33333334 0.1";
    struct Case {
        int line;  // from 1
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {1, "Marivelt best-six part, version 4", "line 1: \"Marivelt best-six part, version 3\" was expected"},
        {3, "objective best", "line 3: the objective must be return, deviation or ratio"},
        // Limits: a search's limits are finite numbers.
        {4, "max-deviation twelve", "line 4: the max-deviation \"twelve\" is not a number"},
        {4, "max-deviation nan", "line 4: the max-deviation \"nan\" is not a number"},
        {5, "min-return -inf", "line 5: the min-return \"-inf\" is not a number"},
        {6, "max-weight 1e999", "line 6: the max-weight \"1e999\" is not a number"},
        // The header's numbers, each within what the batch tool allows.
        {12, "top 0", "line 12: the top 0 is outside 1\u2013100000"},
        {12, "top 1073741824", "line 12: the top 1073741824 is outside 1\u2013100000"},
        {12, "top 99999999999999999999", "line 12: the top 99999999999999999999 is outside 1\u2013100000"},
        {13, "part 6 of 5", "line 13: the part 6 is outside 1\u20135"},
        {13, "part 1 of 1000001", "line 13: the number of parts 1000001 is outside 1\u20131000000"},
        {13, "part -2147483648 of 5", "line 13: the part -2147483648 is outside 1\u20135"},
        {14, "years 0", "line 14: the number of years 0 is outside 1\u20132147483647"},
        {16, "funds 501", "line 16: the number of funds 501 is outside 6\u2013500"},
        // Names as a list gives them: bare file names that can be opened.
        {17, "fund " + std::string(256, 'A'), "line 17: the fund name is 256 bytes long; a file name has at most 255"},
        {17, "fund ../A 10 s1 AAAAA.mfd", "line 17: the fund name \"../A 10 s1 AAAAA.mfd\" has a folder part"},
        {17, "fund  \t", "line 17: the fund name is blank"},
        // A search reads each fund of its list once (lines 17 to 23 name the seven).
        {18, "fund A 10 s1 AAAAA.mfd", "line 18: the fund \"A 10 s1 AAAAA.mfd\" is named on line 17 already"},
        // Part 2 of 5 of 7 funds: 2 subsets of 1287 table rows.
        {26, "subsets 3", "line 26: the number of subsets 3 is not the 2 of part 2 of 5 of 7 funds"},
        {27, "rows 18446744073709551615",
         "line 27: the number of rows 18446744073709551615 is not the 2 subsets \u00d7 1287 table rows = 2574"},
        {28, "results 3", "line 28: the number of results 3 is outside 0\u20132"},
        {28, "results 1", "line 30: \"end\" was expected"},
        // Results: numbers within their ranges.
        {29, first("1", positions, "-2147483648", figures),
         "line 29: the table row -2147483648 is outside 1\u20131287"},
        {29, first("1", positions, "0", figures), "line 29: the table row 0 is outside 1\u20131287"},
        {29, first("1", positions, "1288", figures), "line 29: the table row 1288 is outside 1\u20131287"},
        {29, first("7", positions, "1287", figures), "line 29: the subset 7 is outside 0\u20136"},
        {29, first("18446744073709551617", positions, "1287", figures),
         "line 29: the subset 18446744073709551617 is outside 0\u20136"},
        {29, first("0", "1 2 3 4 5 6", "1287", figures), "line 29: the subset 0 belongs to part 1 of 5"},
        {29, first("1", "1 2 3 4 5 8", "1287", figures), "line 29: the position 8 is outside 1\u20137"},
        {29, first("1", "1 2 3 4 4 7", "1287", figures), "line 29: the positions of a result must ascend"},
        {29, first("6", "1 2 3 4 5 7", "1287", figures), "line 29: the subset number does not match"},
        {29, "result 1 1 2 3 4 5 7 1287 0.5 0.1", "line 29: a result has 16 numbers"},
        // Figures: finite, a deviation of 0 or more, and for the ratio above 0.
        {29, first("1", positions, "1287", "nan 0.1"), "line 29: the return \"nan\" is not a number"},
        {29, first("1", positions, "1287", "0.3 inf"), "line 29: the deviation \"inf\" is not a number"},
        {29, first("1", positions, "1287", "0.3 -0.1"), "line 29: the deviation -0.1 is below 0"},
        {29, first("1", positions, "1287", "0.3 0"), "line 29: the ratio needs a deviation above 0"},
        {29, "result 1 1 2 3 4 5 7 1287 0.5 0.1 0.1 0.1 0.1 NaN 0.3 0.1",
         "line 29: the weight 6 \"NaN\" is not a number"},
        // Limits the results must meet: return 1/3, deviation 0.1, largest weight 50%.
        {4, "max-deviation 0.05", "line 29: the deviation 0.1 is above the max-deviation 0.05"},
        {5, "min-return 0.25", "line 30: the return 0.2 is below the min-return 0.25"},
        {6, "max-weight 45", "line 29: a weight is above the max-weight 45%"},
        // Class and fund limits: named in order, not contradicting each other,
        // of positions in the list, and met by every result (all funds are
        // domestic; results hold positions 1 2 3 4 5 7 and 2 3 4 5 6 7).
        {9, "class money none 80.5", "line 9: \"class bond LEAST LARGEST\" was expected"},
        {9, "class bond 90 80.5", "line 11: the class limits contradict each other: the least share of bond"},
        {9, "class bond none many", "line 9: the largest share of bond \"many\" is not a number"},
        {24, "include 2 8", "line 24: the position 8 is outside 1\u20137"},
        {24, "include 7 2", "line 24: the positions of \"include\" must ascend"},
        {24, "include 1 2 3 4 5 6 7", "line 24: \"include\" needs \"none\" or 1 to 6 positions"},
        {25, "exclude 7", "line 25: the fund at position 7 is both included and excluded"},
        {7, "class domestic none 90", "line 29: a class's share is outside its limits"},
        {24, "include 1 2", "line 30: the result lacks a fund that every result holds"},
        {25, "exclude 4", "line 29: the result holds a fund that no result holds"},
        // Order: each result once, best first.
        {30, good[28], "line 30: the subset 1 with table row 1287 is a result already"},
        {30, "result 6 2 3 4 5 6 7 2 0.1 0.1 0.1 0.1 0.15 0.45 0.5 0.1",
         "line 30: the result ranks above the one before it, but results come best first"},
        {31, "", "line 31: \"end\" was expected"},
    };
    for (const auto& c : cases) {
        auto lines = good;
        lines[c.line - 1] = c.text;
        writeFundList(folder / "bad.part", sealed(lines));
        try {
            readBestSixPart(folder / "bad.part");
            ADD_FAILURE() << c.expected;
        } catch (const FileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
}

// "12.34" or "-0.05": hundredths as a fund file writes a return.
std::string hundredthsText(int hundredths) {
    const int whole = std::abs(hundredths);
    return (hundredths < 0 ? "-" : "") + std::to_string(whole / 100) + "." + (whole % 100 < 10 ? "0" : "") +
           std::to_string(whole % 100);
}

// Seven fund files of six years in a folder, the narrow table, and the
// parts of a search of them.
class BestSixMergeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::mt19937 random(3);
        std::uniform_int_distribution<int> hundredths(-2000, 4000);
        const auto names = twoRowOutcome().fundNames;
        for (const auto& name : names) {
            std::string bytes;
            for (int year = 2024; year > 2018; --year) {
                bytes += std::to_string(year) + " " + hundredthsText(hundredths(random)) + "%\r\n";
            }
            folder.write(name, bytes);
        }
        writeFundList(folder / "seven.lst", names);
        inputs = readBestSixInputs(folder / "seven.lst", folder.path(),
                                   testing::shippedTablesFolder() / kNarrowAllocationFile, AllocationRange::Narrow);
        query.top = 30;
        query.objective = BestSixObjective::Deviation;
    }

    BestSixOutcome single() const {
        const auto result = searchBestSix(inputs.returns, inputs.years, inputs.allocations, query);
        return bestSixOutcome(*result, query, inputs.fundNames, inputs.years, inputs.allocations);
    }

    std::filesystem::path writePart(int part, int parts, const std::string& name) const {
        BestSixQuery share = query;
        share.part = part;
        share.parts = parts;
        const auto result = searchBestSix(inputs.returns, inputs.years, inputs.allocations, share);
        BestSixPart file{inputs.fundNames,
                         inputs.years,
                         AllocationRange::Narrow,
                         share,
                         bestSixDataFingerprint(inputs),
                         result->subsets,
                         result->rowsSearched,
                         {}};
        file.entries = bestSixOutcome(*result, share, inputs.fundNames, inputs.years, inputs.allocations).entries;
        writeBestSixPart(folder / name, file);
        return folder / name;
    }

    static std::filesystem::path shippedTable(AllocationRange range) {
        return testing::shippedTablesFolder() / allocationTableFile(range).name;
    }

    std::string mergeError(const std::vector<std::filesystem::path>& files,
                           const std::optional<std::filesystem::path>& fundFolder = std::nullopt) const {
        try {
            mergeBestSixParts(files, shippedTable, fundFolder);
        } catch (const FileError& error) {
            return error.what();
        }
        return "merged";
    }

    TemporaryFolder folder;
    BestSixInputs inputs;
    BestSixQuery query;
};

TEST_F(BestSixMergeTest, AllPartsGiveTheSingleRun) {
    const auto whole = single();
    ASSERT_EQ(whole.entries.size(), 30u);
    const auto p1 = writePart(1, 3, "p1.part");
    const auto p2 = writePart(2, 3, "p2.part");
    const auto p3 = writePart(3, 3, "p3.part");
    const auto [merged, unchecked, window] = mergeBestSixParts({p3, p1, p2}, shippedTable, folder.path());
    EXPECT_EQ(unchecked, std::nullopt);
    // The funds checked against hold 2019-2024.
    ASSERT_TRUE(window.has_value());
    EXPECT_EQ(window->oldestYear, 2019);
    EXPECT_EQ(window->newestYear, 2024);
    EXPECT_EQ(merged.entries, whole.entries);
    EXPECT_EQ(merged.fundNames, whole.fundNames);
    EXPECT_EQ(merged.years, 6);
    EXPECT_EQ(merged.subsets, 7u);
    EXPECT_EQ(merged.rowsSearched, 7u * 1287u);
    EXPECT_EQ(bestSixCsv(merged), bestSixCsv(whole));
    EXPECT_EQ(bestSixReportLines(merged), bestSixReportLines(whole));
}

TEST_F(BestSixMergeTest, RefusesAMissingARepeatedOrAForeignPart) {
    const auto p1 = writePart(1, 3, "p1.part");
    const auto p2 = writePart(2, 3, "p2.part");
    const auto p3 = writePart(3, 3, "p3.part");
    EXPECT_NE(mergeError({p1, p3}).find("p1.part\": part 2 of 3 of this search is missing"), std::string::npos);
    EXPECT_NE(mergeError({p1, p2, p2, p3}).find("p2.part\": part 2 of 3 again"), std::string::npos);
    const auto half = writePart(2, 2, "half.part");
    EXPECT_NE(mergeError({p1, half, p3}).find("the number of parts differs"), std::string::npos);
    query.objective = BestSixObjective::Return;
    const auto other = writePart(2, 3, "other.part");
    EXPECT_NE(mergeError({p1, other, p3}).find("other.part\": a part of another search than"), std::string::npos);
    query.objective = BestSixObjective::Deviation;
    inputs.returns[4][2] += 0.01;
    const auto edited = writePart(2, 3, "edited.part");
    EXPECT_NE(mergeError({p1, edited, p3}).find("the data differs"), std::string::npos);
}

// A result names its table row and that row's weights; a merge reads the
// range's table and refuses a result whose weights are not its row's.
TEST_F(BestSixMergeTest, RefusesWeightsOtherThanTheTableRows) {
    const auto p1 = writePart(1, 2, "p1.part");
    const auto p2 = writePart(2, 2, "p2.part");
    // The first result with the weights of the next row of the table.
    BestSixPart edited = readBestSixPart(p2);
    BestSixEntry& first = edited.entries.front();
    first.weights = inputs.allocations[(first.row.allocationRow + 1) % kNarrowAllocationRows];
    writeBestSixPart(folder / "edited.part", edited);
    // Seven funds: the first result is line 16 + 7 + 2 + 3 + 1 = 29.
    const std::string expected = "edited.part\", line 29: the weights are not those of row " +
                                 std::to_string(first.row.allocationRow + 1) + " of \"" +
                                 (testing::shippedTablesFolder() / kNarrowAllocationFile).string() + "\"";
    EXPECT_NE(mergeError({p1, folder / "edited.part"}).find(expected), std::string::npos)
        << mergeError({p1, folder / "edited.part"});
    EXPECT_EQ(mergeError({p1, p2}), "merged");
}

// With the funds at hand, a merge works out each result's figures again
// and refuses one the funds do not give, naming the part, its line, the
// subset and table row, and both figures. Without them it merges what the
// parts say, and says why the figures were not checked.
TEST_F(BestSixMergeTest, ChecksTheFiguresAgainstTheFundsAtHand) {
    const auto p1 = writePart(1, 2, "p1.part");
    const auto p2 = writePart(2, 2, "p2.part");
    const BestSixPart genuine = readBestSixPart(p2);
    const BestSixEntry& first = genuine.entries.front();
    // Results come by lowest deviation: the first stays first with a lower
    // deviation, or with another return when its deviation is the only lowest.
    const float lowerDeviation = std::nextafter(first.row.deviation, 0.0f);
    const float higherReturn = std::nextafter(first.row.averageReturn, 1e9f);
    ASSERT_LT(first.row.deviation, genuine.entries[1].row.deviation);
    const std::string row =
        " of subset " + std::to_string(first.row.subset) + ", table row " + std::to_string(first.row.allocationRow + 1);
    struct Case {
        const char* what;
        float averageReturn;
        float deviation;
        std::string expected;
    };
    const Case cases[] = {
        {"return", higherReturn, first.row.deviation,
         "the return " + exactText(higherReturn) + row + " is not the " + exactText(first.row.averageReturn)},
        {"deviation", first.row.averageReturn, lowerDeviation,
         "the deviation " + exactText(lowerDeviation) + row + " is not the " + exactText(first.row.deviation)},
    };
    for (const auto& c : cases) {
        BestSixPart edited = genuine;
        edited.entries.front().row.averageReturn = c.averageReturn;
        edited.entries.front().row.deviation = c.deviation;
        writeBestSixPart(folder / "edited.part", edited);
        // Seven funds: the first result is line 11 + 7 + 3 + 1 = 22.
        const std::string error = mergeError({p1, folder / "edited.part"}, folder.path());
        EXPECT_NE(error.find("edited.part\", line 29: " + c.expected + " that the funds give"), std::string::npos)
            << c.what << ": " << error;
        const auto unchecked = mergeBestSixParts({p1, folder / "edited.part"}, shippedTable).figuresUnchecked;
        EXPECT_EQ(unchecked, "no folder of funds was given") << c.what;
    }

    TemporaryFolder elsewhere;
    const auto notAtHand = mergeBestSixParts({p1, p2}, shippedTable, elsewhere.path());
    EXPECT_FALSE(notAtHand.window.has_value());
    const auto& missing = notAtHand.figuresUnchecked;
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(*missing, "the fund file \"" + inputs.fundNames.front() + "\" is not in \"" +
                            elsewhere.path().string() + "\"");

    // A fund changed since the search: the parts are of other returns.
    const std::string changed = inputs.fundNames[4];
    const auto bytes = contentOf(folder / changed);
    folder.write(changed, "2024 99.99%\r\n" + bytes.substr(bytes.find("\r\n") + 2));  // returns run -20 to 40
    EXPECT_NE(mergeError({p1, p2}, folder.path()).find("are not those the search read: their returns or years differ"),
              std::string::npos)
        << mergeError({p1, p2}, folder.path());
}

// A folder with the tables and funds of the given line counts.
class BestSixInputsTest : public ::testing::Test {
protected:
    // Returns "index.y" for line y (y < 10), from `newest` down.
    std::string fund(int index, int lines, int newest = 2024) const {
        // "Fund07 10 s1 FUNDX.mfd": letters or signs after 'Z' would give a name with a folder part.
        const std::string name =
            "Fund" + std::string(index < 10 ? "0" : "") + std::to_string(index) + " 10 s1 FUNDX.mfd";
        std::string bytes;
        for (int y = 0; y < lines; ++y) {
            bytes += std::to_string(newest - y) + " " + std::to_string(index) + "." + std::to_string(y) + "0%\r\n";
        }
        folder.write(name, bytes);
        return name;
    }

    std::string errorOf(const std::filesystem::path& list, AllocationRange range = AllocationRange::Narrow) const {
        try {
            readBestSixInputs(list, folder.path(), folder / allocationTableFile(range).name, range);
        } catch (const FileError& error) {
            return error.what();
        }
        return "read";
    }

    TemporaryFolder folder;
};

TEST_F(BestSixInputsTest, ReadsTheCommonWindowNewestFirst) {
    std::filesystem::copy_file(testing::shippedTablesFolder() / kNarrowAllocationFile, folder / kNarrowAllocationFile);
    std::vector<std::string> names;
    for (int f = 0; f < 7; ++f) {
        names.push_back(fund(f, f == 3 ? 4 : 9));
    }
    writeFundList(folder / "seven.lst", names);
    const auto inputs =
        readBestSixInputs(folder / "seven.lst", folder.path(), folder / kNarrowAllocationFile, AllocationRange::Narrow);
    EXPECT_EQ(inputs.fundNames, names);
    EXPECT_EQ(inputs.years, 4);  // fund 3 has 4 lines
    EXPECT_EQ(inputs.returns[6], (std::vector<double>{6.0, 6.1, 6.2, 6.3}));
    EXPECT_EQ(inputs.allocations.size(), 1287u);
    EXPECT_EQ(inputs.allocations.front(), (std::array<float, 6>{0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.5f}));
}

TEST_F(BestSixInputsTest, PairsTheFundsByYear) {
    std::filesystem::copy_file(testing::shippedTablesFolder() / kNarrowAllocationFile, folder / kNarrowAllocationFile);
    std::vector<std::string> names;
    for (int f = 0; f < 7; ++f) {
        // Fund 3 holds 2030..2021, the others 2024..2016: all hold 2024..2021.
        names.push_back(f == 3 ? fund(f, 10, 2030) : fund(f, 9));
    }
    writeFundList(folder / "seven.lst", names);
    const auto inputs =
        readBestSixInputs(folder / "seven.lst", folder.path(), folder / kNarrowAllocationFile, AllocationRange::Narrow);
    EXPECT_EQ(inputs.years, 4);
    EXPECT_EQ(inputs.returns[3], (std::vector<double>{3.6, 3.7, 3.8, 3.9}));  // its lines 7 to 10
    EXPECT_EQ(inputs.returns[6], (std::vector<double>{6.0, 6.1, 6.2, 6.3}));

    names[3] = fund(3, 4, 2030);  // 2030..2027: no year in common
    writeFundList(folder / "apart.lst", names);
    EXPECT_NE(errorOf(folder / "apart.lst")
                  .find("apart.lst\": The funds share no year: funds 1, 2, 3, 5, 6 and 7 "
                        "hold 2016\u20132024; fund 4 holds 2027\u20132030."),
              std::string::npos)
        << errorOf(folder / "apart.lst");
}

TEST_F(BestSixInputsTest, FaultsNameTheFileAndLine) {
    std::vector<std::string> names;
    for (int f = 0; f < 501; ++f) {
        names.push_back(fund(f, 5));
    }
    writeFundList(folder / "five.lst", {names.begin(), names.begin() + 5});
    writeFundList(folder / "many.lst", names);
    EXPECT_NE(errorOf(folder / "five.lst").find("five.lst\", line 6: the list ends after 5 funds"), std::string::npos);
    EXPECT_NE(errorOf(folder / "many.lst").find("many.lst\", line 501: a fund beyond the 500"), std::string::npos);

    writeFundList(folder / "six.lst", {names.begin(), names.begin() + 6});
    EXPECT_NE(errorOf(folder / "six.lst").find("allocate2.ini\": the table is missing"), std::string::npos);
    folder.write(names[2], "");
    EXPECT_NE(errorOf(folder / "six.lst").find(names[2] + "\": the fund file contains no data"), std::string::npos);
    std::filesystem::remove(folder / names[2]);
    EXPECT_NE(errorOf(folder / "six.lst").find(names[2] + "\": the file cannot be opened"), std::string::npos);
}

// A fund named on several lines is read once, where its first line puts
// it, and the lines left out are kept for the note that tells of them.
TEST_F(BestSixInputsTest, AFundNamedOnSeveralLinesIsReadOnce) {
    std::filesystem::copy_file(testing::shippedTablesFolder() / kNarrowAllocationFile, folder / kNarrowAllocationFile);
    std::vector<std::string> six;
    for (int f = 0; f < 6; ++f) {
        six.push_back(fund(f, 5));
    }
    // Lines 1 to 9: funds 0 1 2 0 3 4 5 1 0.
    writeFundList(folder / "repeats.lst", {six[0], six[1], six[2], six[0], six[3], six[4], six[5], six[1], six[0]});
    const auto inputs = readBestSixInputs(folder / "repeats.lst", folder.path(), folder / kNarrowAllocationFile,
                                          AllocationRange::Narrow);
    EXPECT_EQ(inputs.fundNames, six);
    EXPECT_EQ(inputs.repeatedNames, (std::vector<RepeatedListName>{{six[0], 4, 1}, {six[1], 8, 2}, {six[0], 9, 1}}));
    ASSERT_EQ(inputs.returns.size(), 6u);
    EXPECT_EQ(inputs.returns[3], (std::vector<double>{3.0, 3.1, 3.2, 3.3, 3.4}));

    writeFundList(folder / "plain.lst", six);
    EXPECT_TRUE(
        readBestSixInputs(folder / "plain.lst", folder.path(), folder / kNarrowAllocationFile, AllocationRange::Narrow)
            .repeatedNames.empty());
}

// Six lines or more, but fewer than six different funds: a result of six
// would hold one fund twice, and a weight limit would not hold for it.
TEST_F(BestSixInputsTest, AListOfFewerThanSixDifferentFundsIsRefused) {
    std::vector<std::string> names;
    for (int f = 0; f < 5; ++f) {
        names.push_back(fund(f, 5));
    }
    const struct {
        const char* list;
        std::vector<std::string> lines;
        const char* expected;
    } cases[] = {
        {"three twice.lst",
         {names[0], names[1], names[2], names[0], names[1], names[2]},
         "three twice.lst\": the list names 3 different funds, a fund on several lines counting once; the best "
         "six need at least 6"},
        {"one.lst", std::vector<std::string>(6, names[4]),
         "one.lst\": the list names 1 different fund, a fund on several lines counting once; the best six need at "
         "least 6"},
        {"five and one.lst",
         {names[0], names[1], names[2], names[3], names[4], names[4], names[4]},
         "five and one.lst\": the list names 5 different funds"},
    };
    for (const auto& c : cases) {
        writeFundList(folder / c.list, c.lines);
        EXPECT_NE(errorOf(folder / c.list).find(c.expected), std::string::npos) << errorOf(folder / c.list);
    }
}

}  // namespace
}  // namespace marivelt
