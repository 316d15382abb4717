#include "files/file_error.hpp"
#include "files/fund_data_file.hpp"
#include "comma_locale.hpp"
#include "temporary_folder.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

using testing::contentOf;
using testing::TemporaryFolder;

TEST(FundLine, ReadsYearLabelAndReturnByPosition) {
    struct Case {
        std::string line;
        FundLineFault fault;
        const char* year;
        double value;
    };
    const Case cases[] = {
        {"2004 12.34%", FundLineFault::None, "2004", 12.34},
        {"2003 -5.20%", FundLineFault::None, "2003", -5.2},
        {"2002 0.50%", FundLineFault::None, "2002", 0.5},
        {"2001 104.00%", FundLineFault::None, "2001", 104},
        {"2004 12.34", FundLineFault::None, "2004", 12.3},  // without its "%" the last digit is lost
        {"99 5.00%", FundLineFault::None, "99 5", 0},       // misread by position, as the layout says
        {"2004 12,34%", FundLineFault::None, "2004", 12.34},  // as saved where the decimal separator is a comma
        {"2004 -0,5%", FundLineFault::None, "2004", -0.5},
        {"2004x 7.5 %", FundLineFault::None, "2004", 7.5},  // the fifth and last characters are not examined
        {"2004 abc%", FundLineFault::NotANumber, "", 0},
        // One number per field: a period and a comma together are no number.
        {"2004 1,234.50%", FundLineFault::NotANumber, "", 0},
        {"2004 1.234,50%", FundLineFault::NotANumber, "", 0},
        {"2004 12,3,4%", FundLineFault::NotANumber, "", 0},
        {"2004 %", FundLineFault::NotANumber, "", 0},
        {"2004 ", FundLineFault::TooShort, "", 0},
        {"", FundLineFault::TooShort, "", 0},
        // Returns up to a ten-thousand-fold gain (1,000,000%) either way.
        {"2004 1000000.00%", FundLineFault::None, "2004", 1e6},
        {"2004 -1000000%", FundLineFault::None, "2004", -1e6},
        {"2004 1000000.01%", FundLineFault::OutOfRange, "", 0},
        {"2004 -1000001%", FundLineFault::OutOfRange, "", 0},
        {"2004 1" + std::string(300, '0') + "%", FundLineFault::OutOfRange, "", 0},    // 1e300
        {"2004 1" + std::string(400, '0') + ",5%", FundLineFault::OutOfRange, "", 0},  // beyond a double
        // Too small for a double is no out-of-range return: the strict reading refuses it as it stands.
        {"2004 0." + std::string(400, '0') + "1%", FundLineFault::NotANumber, "", 0},
        // What would read as infinite or not a number is no number here.
        {"2004 1e300%", FundLineFault::NotANumber, "", 0},
        {"2004 inf%", FundLineFault::NotANumber, "", 0},
        {"2004 -infinity%", FundLineFault::NotANumber, "", 0},
        {"2004 nan%", FundLineFault::NotANumber, "", 0},
        {"2004 0x1p4%", FundLineFault::NotANumber, "", 0},
    };
    for (const auto& c : cases) {
        FundYear year;
        EXPECT_EQ(parseFundLine(c.line, year), c.fault) << c.line;
        if (c.fault == FundLineFault::None) {
            EXPECT_EQ(year.yearLabel, c.year) << c.line;
            EXPECT_EQ(year.returnPercent, c.value) << c.line;
        }
    }
}

TEST(FundDataFile, ReadsEveryLineNewestFirst) {
    TemporaryFolder folder;
    const auto file = folder.write("Sample Growth 03 s3 ABCDE.mfd", "2004 12.30%\r\n2003 -5.00%\r\n2002 0.50%\r\n");
    const auto years = readFundFile(file);
    ASSERT_EQ(years.size(), 3u);
    EXPECT_EQ(years[0].yearLabel, "2004");
    EXPECT_EQ(years[0].returnPercent, 12.3);
    EXPECT_EQ(years[2].returnPercent, 0.5);
    EXPECT_EQ(readFundFile(file, 2).size(), 2u);
    EXPECT_EQ(countLines(file), 3);
}

TEST(FundDataFile, ReportsTheFileAndLineOfAFault) {
    struct Case {
        const char* bytes;
        FileError::Kind kind;
        int line;
    };
    const Case cases[] = {
        {"2004 12.30%\r\n2003 n/a%\r\n", FileError::Kind::NotANumber, 2},
        {"2004 12.30%\r\n2003 1.00%\r\n2002\r\n", FileError::Kind::LineTooShort, 3},
        {"\r\n", FileError::Kind::LineTooShort, 1},
    };
    TemporaryFolder folder;
    for (const auto& c : cases) {
        const auto file = folder.write("Bad Fund 03 s1 BADFX.mfd", c.bytes);
        try {
            readFundFile(file);
            FAIL() << "accepted " << c.bytes;
        } catch (const FileError& error) {
            EXPECT_EQ(error.kind(), c.kind);
            EXPECT_EQ(error.line(), c.line);
            const std::string message = error.what();
            EXPECT_NE(message.find("Bad Fund 03 s1 BADFX.mfd"), std::string::npos) << message;
            EXPECT_NE(message.find("line " + std::to_string(c.line)), std::string::npos) << message;
        }
    }
    // The message says why, quoting the text at fault.
    const struct {
        std::string bytes;
        FileError::Kind kind;
        std::string detail;
    } messages[] = {
        {"2004 1.00%\r\n2003 n/a%\r\n", FileError::Kind::NotANumber, "line 2: the return is not a number: \"n/a\""},
        {"2004 1e300%\r\n", FileError::Kind::NotANumber, "line 1: the return is not a number: \"1e300\""},
        {"2004 12345678.90%\r\n", FileError::Kind::BadValue,
         "line 1: the return \"12345678.90\" is out of range: returns are limited to \u00b11,000,000%"},
        // A line of 10 MB is quoted to its first 40 characters.
        {"2004 " + std::string(10 * 1024 * 1024, '9') + "%\r\n", FileError::Kind::BadValue,
         "line 1: the return \"" + std::string(40, '9') +
             "\u2026\" is out of range: returns are limited to \u00b11,000,000%"},
        {"2004 " + std::string(10 * 1024 * 1024, 'x') + "%\r\n", FileError::Kind::NotANumber,
         "line 1: the return is not a number: \"" + std::string(40, 'x') + "\u2026\""},
    };
    for (const auto& m : messages) {
        const auto file = folder.write("Bad Fund 01 s1 BADFX.mfd", m.bytes);
        try {
            readFundFile(file);
            ADD_FAILURE() << "accepted " << m.detail;
        } catch (const FileError& error) {
            EXPECT_EQ(error.kind(), m.kind);
            EXPECT_EQ(std::string(error.what()), "\"" + file.string() + "\", " + m.detail);
        }
    }

    // A fault after the lines asked for is not reached.
    const auto file = folder.write("Late Fault 02 s1 LATEX.mfd", "2004 1.00%\r\nbad\r\n");
    EXPECT_EQ(readFundFile(file, 1).size(), 1u);
    EXPECT_THROW(readFundFile(folder / "Missing 01 s1 MISSX.mfd"), FileError);
}

TEST(FundDataFile, ALineHoldsTheYearAndTheReturnWithTwoDecimals) {
    // 12.345 rounds half away from zero in its shown digits: 12.35.
    EXPECT_EQ(fundFileLine("2026", 12.345), "2026 12.35%");
    EXPECT_EQ(fundFileLine("2025", -3), "2025 -3.00%");
}

// A file written where the C library's decimal separator is a comma holds
// the bytes it holds everywhere, and reads back to the same values.
TEST(FundDataFile, WrittenAndReadAlikeUnderACommaLocale) {
    const testing::CommaLocale comma;
    if (!comma.active()) {
        GTEST_SKIP() << "no German locale on this machine";
    }
    TemporaryFolder folder;
    const auto file = writeFundFile(folder.path(), {"Comma Locale", "03", "s1", "COMMA"},
                                    {fundFileLine("2026", 7.5), fundFileLine("2025", -3), fundFileLine("2024", 0.125)});
    // 0.125 rounds half away from zero: 0.13.
    EXPECT_EQ(contentOf(file), "2026 7.50%\r\n2025 -3.00%\r\n2024 0.13%\r\n");
    const auto years = readFundFile(file);
    ASSERT_EQ(years.size(), 3u);
    EXPECT_EQ(years[0].returnPercent, 7.5);
    EXPECT_EQ(years[2].returnPercent, 0.13);
}

}  // namespace
}  // namespace marivelt
