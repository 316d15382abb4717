/*
 * Tests the editor-row functions. These name and write a fund data file from the rows, read typed
 * returns in a number format, and give the per-row problem text. rowsFrom builds rows whose years
 * count down from firstYear, with the given returns in the top rows and empty returns below. Saved
 * lines are year, space, the return with two decimals and a percent sign, and CRLF, newest first.
 * Rows missing a year or a return write nothing. A refused return throws InvalidReturnText
 * carrying its row and fault, and the folder is left as it was.
 */
#include "app/editor_rows.hpp"
#include "number_formats.hpp"
#include "temporary_folder.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

using testing::contentOf;
using testing::TemporaryFolder;

EditorRows rowsFrom(int firstYear, const std::vector<std::string>& returns) {
    EditorRows rows;
    for (int k = 0; k < kEditorRows; ++k) {
        // Row k gets firstYear - k, so row 0 is the newest year.
        rows[k].yearText = std::to_string(firstYear - k);
        // Rows past the given returns stay empty, and saving skips them.
        rows[k].returnText = k < static_cast<int>(returns.size()) ? returns[k] : "";
    }
    return rows;
}

TEST(EditorRows, SavingNamesTheFileByTheCountOfReturns) {
    TemporaryFolder folder;
    const std::vector<std::string> fifteen(15, "1");
    // The header is name, years text, type and symbol. The "xx" years text is replaced by the
    // count of returns: 15 here.
    const auto file = saveEditorRows(folder.path(), {"Sample Growth", "xx", "s3", "ABCDE"}, rowsFrom(2026, fifteen));
    EXPECT_EQ(file.filename(), "Sample Growth 15 s3 ABCDE.mfd");
    EXPECT_EQ(countLines(file), 15);

    // The count is padded to two digits: 7 gives "07" and none gives "00".
    EXPECT_EQ(yearsOfData(rowsFrom(2026, std::vector<std::string>(7, "1"))), "07");
    EXPECT_EQ(yearsOfData(rowsFrom(2026, std::vector<std::string>(21, "1"))), "21");
    EXPECT_EQ(yearsOfData(rowsFrom(2026, {})), "00");
}

TEST(EditorRows, SavingWritesTwoDecimalsNewestFirstAndSkipsEmptyRows) {
    // The returns 7.5, -3, " 12.345 ", two empties, 0 and 104 fill rows 0 to 6 for 2026 down to
    // 2020.
    auto rows = rowsFrom(2026, {"7.5", "-3", " 12.345 ", "", "", "0", "104"});
    rows[6].yearText = "";  // a row without its year writes nothing
    TemporaryFolder folder;
    const auto file = saveEditorRows(folder.path(), {"Fund", "07", "b4", "FGHIJ"}, rows);
    // " 12.345 " is trimmed and rounded to 12.35. The two empty rows, and row 6 whose year is
    // blank, write no line.
    EXPECT_EQ(contentOf(file), "2026 7.50%\r\n2025 -3.00%\r\n2024 12.35%\r\n2021 0.00%\r\n");
    EXPECT_EQ(file.filename(), "Fund 05 b4 FGHIJ.mfd");

}

// A return typed with the user's decimal separator or a period is saved
// with a period in every language setting: the file reads the same on
// every machine.
TEST(EditorRows, TypedReturnsAreSavedWithAPeriodInEveryFormat) {
    struct Case {
        const char* typed;
        const NumberFormat& format;
    };
    const NumberFormat arabic{"\u066b", "\u066c"};
    const Case cases[] = {
        {"1.5", kEnglishNumbers}, {"1,5", kGermanNumbers}, {"1.5", kGermanNumbers},
        {"1,5", kFrenchNumbers},  {"1.5", kSwissNumbers},  {"1\u066b5", arabic},
    };
    for (const auto& c : cases) {
        // fundFileLines builds the lines without writing a file; every case must give the same
        // single line.
        EXPECT_EQ(fundFileLines(rowsFrom(2026, {c.typed}), c.format), std::vector<std::string>{"2026 1.50%"})
            << c.typed;
    }
}

TEST(EditorRows, ANonNumberIsRefusedAndNothingIsWritten) {
    TemporaryFolder folder;
    const auto existing = folder.write("Fund 02 b4 FGHIJ.mfd", "2026 1.00%\r\n2025 2.00%\r\n");
    try {
        // Row 1, "abc", is refused. The throw comes before the existing file of the same name is
        // touched.
        saveEditorRows(folder.path(), {"Fund", "02", "b4", "FGHIJ"}, rowsFrom(2026, {"1", "abc"}));
        FAIL() << "a return that is not a number was saved";
    } catch (const InvalidReturnText& error) {
        EXPECT_EQ(error.row(), 1);
    }
    EXPECT_EQ(contentOf(existing), "2026 1.00%\r\n2025 2.00%\r\n");
    EXPECT_THROW(fundFileLines(rowsFrom(2026, {" "})), InvalidReturnText);  // a blank is content, not a number
}

// Saving refuses what reading would refuse: a file of such returns could not be opened again.
TEST(EditorRows, AReturnOutOfRangeIsRefusedAndNothingIsWritten) {
    // "1e7" and "nan" are NotANumber, not OutOfRange: neither is read as a number at all.
    const struct {
        const char* text;
        FundLineFault fault;
    } cases[] = {
        {"1000000.01", FundLineFault::OutOfRange},
        {"-2000000", FundLineFault::OutOfRange},
        {"1e7", FundLineFault::NotANumber},
        {"nan", FundLineFault::NotANumber},
    };
    TemporaryFolder folder;
    for (const auto& c : cases) {
        try {
            saveEditorRows(folder.path(), {"Fund", "02", "b4", "FGHIJ"}, rowsFrom(2026, {"1", c.text}));
            ADD_FAILURE() << "saved " << c.text;
        } catch (const InvalidReturnText& error) {
            EXPECT_EQ(error.row(), 1) << c.text;
            EXPECT_EQ(error.fault(), c.fault) << c.text;
        }
    }
    // The row in the message is the one passed in.
    EXPECT_EQ(std::string(InvalidReturnText(3, FundLineFault::OutOfRange).what()),
              "the return in row 3 is out of range: returns are limited to \u00b11,000,000%");
    // No refused case left any file in the folder.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    // The bound itself is kept, written with two decimals.
    EXPECT_EQ(fundFileLines(rowsFrom(2026, {"-1000000"})), std::vector<std::string>{"2026 -1000000.00%"});
}

// The reason beside a return box is the one Save gives, and only for a
// return Save would refuse.
TEST(EditorRows, AReturnsProblemIsWhatSavingWouldRefuse) {
    const struct {
        const char* year;
        const char* typed;
        std::optional<std::string> problem;
    } cases[] = {
        {"2025", "12.34", std::nullopt},
        {"2025", " -5.2 ", std::nullopt},
        {"2025", "", std::nullopt},
        {"", "abc", std::nullopt},  // a row without a year is not saved
        {"2025", "abc",
         "The return for 2025, \"abc\", is not a number.  Type it as a percentage such as 12.34 or -5.2."},
        {"2025", " ", "The return for 2025, \" \", is not a number.  Type it as a percentage such as 12.34 or -5.2."},
        {"2025", "1e7",
         "The return for 2025, \"1e7\", is not a number.  Type it as a percentage such as 12.34 or -5.2."},
        {"2025", "-2000000",
         "The return for 2025, \"-2000000\", is out of range: returns are limited to \u00B11,000,000%."},
    };
    for (const auto& c : cases) {
        // A nullopt result means Save would either take the return or skip the row.
        EXPECT_EQ(returnProblem({c.year, c.typed}), c.problem) << c.typed;
    }
    // In the German format both a comma and a point are read as the decimal sign.
    EXPECT_EQ(returnProblem({"2025", "1,5"}, kGermanNumbers), std::nullopt);
    EXPECT_EQ(returnProblem({"2025", "1.5"}, kGermanNumbers), std::nullopt);
    // The examples are written as the user types numbers.
    EXPECT_EQ(returnProblem({"2025", "abc"}, kGermanNumbers),
              "The return for 2025, \"abc\", is not a number.  Type it as a percentage such as 12,34 or -5,2.");
}

TEST(EditorRows, SavedFileReadsBackToTheSameValues) {
    TemporaryFolder folder;
    const auto file = saveEditorRows(folder.path(), {"Round Trip", "03", "i2", "RTRPX"},
                                    rowsFrom(2026, {"12.34", "-5.2", "0.5"}));
    // Years come back newest first. -5.2 and 0.5 compare exactly, because "-5.20" and "0.50" parse
    // to the same doubles as the literals.
    const auto years = readFundFile(file);
    ASSERT_EQ(years.size(), 3u);
    EXPECT_EQ(years[0].yearLabel, "2026");
    EXPECT_EQ(years[1].returnPercent, -5.2);
    EXPECT_EQ(years[2].returnPercent, 0.5);
}

}  // namespace
}  // namespace marivelt
