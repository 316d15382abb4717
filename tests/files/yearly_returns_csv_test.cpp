#include "files/file_error.hpp"
#include "files/yearly_returns_csv.hpp"
#include "temporary_folder.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

using Kind = FileError::Kind;

struct ExpectedYear {
    int year;
    double returnPercent;
};

void expectImport(const ImportedReturns& imported, const std::vector<ExpectedYear>& years,
                  const std::vector<LeftOutYear>& leftOut) {
    ASSERT_EQ(imported.years.size(), years.size());
    for (std::size_t k = 0; k < years.size(); ++k) {
        EXPECT_EQ(imported.years[k].year, years[k].year) << k;
        EXPECT_NEAR(imported.years[k].returnPercent, years[k].returnPercent, 1e-9) << years[k].year;
    }
    ASSERT_EQ(imported.leftOut.size(), leftOut.size());
    for (std::size_t k = 0; k < leftOut.size(); ++k) {
        EXPECT_EQ(imported.leftOut[k].year, leftOut[k].year) << k;
        EXPECT_EQ(imported.leftOut[k].why, leftOut[k].why) << leftOut[k].year;
    }
}

TEST(YearlyReturnsCsv, ReadsEachFormat) {
    struct Case {
        const char* format;
        std::string csv;
        std::string column;
        std::vector<ExpectedYear> years;
        std::vector<LeftOutYear> leftOut;
    };
    const Case cases[] = {
        // Dates in any order; "Adj Close" before "Close"; a holiday row of nulls.
        // 2004: 110 / 100 - 1 = 10%. 2003 starts in March, 2005 ends in June.
        {"daily download",
         "Date,Open,High,Low,Close,Adj Close,Volume\n"
         "2005-06-30,1,1,1,999,121.00,5\n"
         "2003-12-31,1,1,1,999,100.00,5\n"
         "2004-12-31,1,1,1,999,110.00,5\n"
         "2005-01-03,null,null,null,null,null,null\n"
         "2004-06-30,1,1,1,999,105.00,5\n"
         "2003-03-14,1,1,1,999,90.00,5\n",
         "",
         {{2004, 10}},
         {{2005, "the last price of 2005 is dated 2005-06-30, not in December"},
          {2003, "the prices start on 2003-03-14, with no December price of 2002 before them"}}},
        // Month first with slashes, quoted fields, CR LF, a byte-order mark; "Close" alone.
        // 2003: 100 / 80 - 1 = 25%; 2004: 90 / 100 - 1 = -10%.
        {"monthly, US dates",
         "\xEF\xBB\xBF\"Date\",\"Close\"\r\n\"11/30/2002\",\"75\"\r\n\"12/31/2002\",\"80\"\r\n"
         "\"1/31/2003\",\"82\"\r\n\"12/31/2003\",\"100\"\r\n\"12/31/2004\",\"90\"\r\n",
         "",
         {{2004, -10}, {2003, 25}},
         {{2002, "the prices start on 2002-11-30, with no December price of 2001 before them"}}},
        // Semicolons with decimal commas, day first with points, "NAV". A first
        // year priced only in December is the start. 2004: 62.5 / 50 - 1 = 25%;
        // 2005 (its last price on the 15th is still December): 50 / 62.5 - 1 = -20%.
        {"semicolons",
         "Date;NAV\n31.12.2003;50,00\n31.12.2004;62,50\n15.12.2005;50\n",
         "",
         {{2005, -20}, {2004, 25}},
         {}},
        {"year first with slashes", "date,price\n2003/12/31,4\n2004/12/31,5\n", "", {{2004, 25}}, {}},
        // Prices with exponents, as some tools write them: 2004: 1.25e-5 / 1e-5 - 1 = 25%;
        // 2005: 1,5E-05 / 1,25e-5 - 1 = 20% (semicolons: decimal commas).
        {"prices with exponents",
         "Date;Price\n31.12.2003;1e-5\n31.12.2004;+1,25e-5\n30.12.2005;1,5E-05\n",
         "",
         {{2005, 20}, {2004, 25}},
         {}},
        // The largest price and the oldest year a fund data file holds: 1e15 / 1e15 - 1 = 0%.
        {"largest price, year 1000", "Date,Close\n1000-12-31,1e15\n1001-12-31,1000000000000000\n", "", {{1001, 0}}, {}},
        // Old Mac line ends (CR alone): 2004: 5 / 4 - 1 = 25%.
        {"CR line ends", "Date,Close\r2003-12-31,4\r2004-12-31,5\r", "", {{2004, 25}}, {}},
        // --column picks among several: 2004: 30 / 20 - 1 = 50%.
        {"column chosen", "Date,Fund A,Fund B\n2003-12-31,10,20\n2004-12-31,11,30\n", "fund b", {{2004, 50}}, {}},
        {"yearly returns",
         "Year,Return %\n2004,12.5%\n2005, -3 %\n2003,7\n",
         "",
         {{2005, -3}, {2004, 12.5}, {2003, 7}},
         {}},
        {"yearly returns, semicolons", "Year;Return\n2004;12,5\n2003;-7,25%\n", "", {{2004, 12.5}, {2003, -7.25}}, {}},
        {"yearly returns, lower case",
         "year,return_percent\n2001,-1.50\n2000,2.25\n",
         "",
         {{2001, -1.5}, {2000, 2.25}},
         {}},
        {"yearly returns, an empty newest year",
         "Year,Return\n2005,\n2004,1\n",
         "",
         {{2004, 1}},
         {{2005, "no return is given in column \"Return\""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        expectImport(readYearlyReturnsCsv(c.csv, "fund.csv", c.column), c.years, c.leftOut);
    }
}

// Spreadsheets write ";" between fields where the decimal mark is a comma,
// and group thousands with a period or a blank; the layout is found in the
// file unless it is given.
TEST(YearlyReturnsCsv, FindsTheLayoutOrTakesTheOneGiven) {
    struct Case {
        const char* what;
        std::string csv;
        CsvLayoutChoice given;
        char separator;
        char decimalMark;
        double newestReturn;
    };
    const Case cases[] = {
        // 1.250,00 / 1.000,00 - 1 = 25%.
        {"German", "Date;NAV\n31.12.2003;1.000,00\n31.12.2004;1.250,00\n", {}, ';', ',', 25},
        // No-break and narrow no-break spaces: 1 100,50 / 1 000,00 - 1 = 10.05%.
        {"French", "Date;Price\n2003-12-31;1\xC2\xA0" "000,00\n2004-12-31;1\xE2\x80\xAF" "100,50\n", {}, ';', ',',
         10.05},
        // A no-break space of Windows-1252, the byte 0xA0: 1 200,00 / 1 000,00 - 1 = 20%.
        {"French, Windows-1252", "Date;Price\n2003-12-31;1\xA0" "000,00\n2004-12-31;1\xA0" "200,00\n", {}, ';', ',',
         20},
        {"tabs", "Date\tClose\n2003-12-31\t4\n2004-12-31\t5\n", {}, '\t', '.', 25},
        // Split at ",", the header would name no "Date" column; only the
        // price column's figures count ("1.000" in the volume reads two ways).
        {"a comma in a header", "Date;Volume, shares;NAV\n31.12.2003;1.000;8\n31.12.2004;1.000;10\n", {}, ';', '.',
         25},
        // Decimal commas in quotes between commas: 1,8 / 1,5 - 1 = 20%.
        {"quoted decimal commas", "Date,Close\n2003-12-31,\"1,5\"\n2004-12-31,\"1,8\"\n", {}, ',', ',', 20},
        // Thousands grouped by commas: 1,250.00 / 1,000.00 - 1 = 25%.
        {"quoted thousands", "Date,Close\n2003-12-31,\"1,000.00\"\n2004-12-31,\"1,250.00\"\n", {}, ',', '.', 25},
        // "1.000" reads two ways, "1.250,5" with a comma only: 1250.5 / 1000 - 1 = 25.05%.
        {"one figure decides", "Date;NAV\n31.12.2003;1.000\n31.12.2004;1.250,5\n", {}, ';', ',', 25.05},
        {"whole numbers", "Year;Return\n2004;12\n", {}, ';', '.', 12},
        // Given, "1,250" is 1.25 or 1250.
        {"a decimal comma given", "Year,Return\n2004,\"1,250\"\n", {std::nullopt, ','}, ',', ',', 1.25},
        {"a decimal point given", "Year,Return\n2004,\"1,250\"\n", {std::nullopt, '.'}, ',', '.', 1250},
        {"a separator given", "Year|Return\n2004|1,5\n", {'|', std::nullopt}, '|', ',', 1.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto imported = readYearlyReturnsCsv(c.csv, "fund.csv", {}, c.given);
        EXPECT_EQ(imported.layout.fieldSeparator, c.separator);
        EXPECT_EQ(imported.layout.decimalMark, c.decimalMark);
        ASSERT_FALSE(imported.years.empty());
        EXPECT_NEAR(imported.years.front().returnPercent, c.newestReturn, 1e-9);
    }
}

// More years than a fund data file holds are all given: the import chooses which to keep.
TEST(YearlyReturnsCsv, GivesEveryYearOfALongSeries) {
    // 1982 to 2004, 23 years, each year's return its last two digits.
    std::string csv = "Year,Return\n";
    for (int year = 1982; year <= 2004; ++year) {
        csv += std::to_string(year) + "," + std::to_string(year % 100) + "\n";
    }
    const auto imported = readYearlyReturnsCsv(csv, "fund.csv");
    ASSERT_EQ(imported.years.size(), 23u);
    EXPECT_EQ(imported.years.front().year, 2004);
    EXPECT_EQ(imported.years.back().year, 1982);
    EXPECT_EQ(imported.years.back().returnPercent, 82);
    EXPECT_TRUE(imported.leftOut.empty());
}

TEST(YearlyReturnsCsv, RefusesBadInputNamingLineAndColumn) {
    struct Case {
        const char* what;
        std::string csv;
        std::string column;
        Kind kind;
        int line;
        std::string detail;
    };
    const Case cases[] = {
        {"empty file", "", "", Kind::TooFewLines, 0, "the file is empty"},
        {"blank lines only", "\xEF\xBB\xBF\n\n", "", Kind::TooFewLines, 0, "the file is empty"},
        {"no date or year column", "Day,Close\n1,2\n", "", Kind::BadValue, 1,
         "the header names neither a \"Date\" column (for prices) nor a \"Year\" column"},
        {"no price column", "Date,Open\n2004-12-31,1\n", "", Kind::BadValue, 1,
         "the header names no price column: \"Adj Close\", \"Adjusted Close\", \"Close\", \"NAV\" or \"Price\""},
        {"no return column", "Year,Gain\n2004,1\n", "", Kind::BadValue, 1,
         "the header names no return column: \"Return\", \"Return %\" or \"return_percent\""},
        {"column not in the header", "Date,Close\n2004-12-31,1\n", "Fund B", Kind::BadValue, 1,
         "the header has no column \"Fund B\""},
        {"day first with slashes", "Date,Close\n2003-12-31,1\n31/12/2004,2\n", "", Kind::BadValue, 3,
         "the date in column \"Date\" cannot be read: \"31/12/2004\"; dates are read as 2004-12-31"},
        {"no such day", "Date,Close\n2003-02-29,1\n", "", Kind::BadValue, 2,
         "the date in column \"Date\" cannot be read: \"2003-02-29\""},
        {"date with a time", "Date,Close\n2003-12-31 16:00,1\n", "", Kind::BadValue, 2,
         "the date in column \"Date\" cannot be read: \"2003-12-31 16:00\""},
        {"date twice", "Date,Close\n2004-12-31,1\n2005-12-30,2\n12/31/2004,3\n", "", Kind::BadValue, 4,
         "the date \"12/31/2004\" in column \"Date\" is also on line 2"},
        {"price not a number", "Date,Close\n2004-12-31,1\n2005-12-30,abc\n", "", Kind::NotANumber, 3,
         "the price in column \"Close\" is not a number: \"abc\""},
        // A group of two digits is no grouping.
        {"price with a broken group", "Date,Close\n2004-12-31,\"1,23.50\"\n", "", Kind::NotANumber, 2,
         "the price in column \"Close\" is not a number: \"1,23.50\""},
        {"price zero", "Date,Close\n2004-12-31,0\n", "", Kind::BadValue, 2,
         "the price in column \"Close\" is not above zero: \"0\""},
        {"price below zero", "Date,Close\n2004-12-31,-4\n", "", Kind::BadValue, 2,
         "the price in column \"Close\" is not above zero: \"-4\""},
        {"line without the price", "Date,Volume,Close\n2004-12-31,7\n", "", Kind::LineTooShort, 2,
         "the line has 2 fields and the header 3: each line has a field for each column"},
        // The "2" would be dropped, and "1,234.5" read as one price.
        {"line longer than the header", "Year,Return\n2012,1,234.5\n", "", Kind::BadValue, 2,
         "the line has 3 fields and the header 2"},
        {"the years as the returns", "Year,Return\n2004,1\n", "year", Kind::BadValue, 1,
         "column \"Year\" holds the years, not returns"},
        {"the dates as the prices", "Date,Close\n2004-12-31,1\n", "DATE", Kind::BadValue, 1,
         "column \"Date\" holds the dates, not prices"},
        // Three digits after one comma, and nothing else to decide by.
        {"a figure of two readings", "Date,Close\n2003-12-31,\"1,234\"\n2004-12-31,\"1,500\"\n", "",
         Kind::BadValue, 2,
         "\"1,234\" in column \"Close\" reads two ways: as 1234 with \",\" grouping digits, and as 1.234 with "
         "\",\" as the decimal mark; no figure of the file decides, so the decimal mark is to be given"},
        {"a figure of two readings, with periods", "Year;Return\n2005;12\n2004;-12.345\n", "", Kind::BadValue, 3,
         "\"-12.345\" in column \"Return\" reads two ways: as -12345 with \".\" grouping digits, and as -12.345"},
        {"two decimal marks", "Year;Return\n2005;1,5\n2004;2\n2003;2.5\n", "", Kind::BadValue, 4,
         "the decimal mark changes: \"2.5\" in column \"Return\" on line 4 has a decimal point, \"1,5\" in "
         "column \"Return\" on line 2 a decimal comma"},
        // Split at "," or at ";", the header names "Year" and every line has two fields.
        {"two field separators", "Year,Return;Year\n2004,1;2004\n", "", Kind::BadValue, 1,
         "the fields may be separated by \",\" or by \";\": each splits every line alike"},
        {"broken quote", "Date,Close\n2004-12-31,\"1\n", "", Kind::BadValue, 2, "a quote breaks the rules of CSV"},
        {"less than a whole year", "Date,Close\n2004-01-02,1\n2004-12-31,2\n", "", Kind::TooFewLines, 0,
         "fewer than one whole calendar year"},
        {"header only", "Date,Close\n", "", Kind::TooFewLines, 0, "fewer than one whole calendar year"},
        // 2005 ends in November: neither 2005 nor 2006 has a return, between 2004 and 2007.
        {"gap in prices", "Date,Close\n2003-12-31,1\n2004-12-31,2\n2005-11-30,3\n2006-12-29,4\n2007-12-31,5\n", "",
         Kind::BadValue, 0,
         "no return for 2005 and 2006, between 2004 and 2007 (the last price of 2005 is dated 2005-11-30, not in "
         "December): the years of a fund data file follow one another"},
        {"gap in years", "Year,Return\n2005,1\n2003,2\n", "", Kind::BadValue, 0,
         "no return for 2004, between 2003 and 2005 (no line gives 2004)"},
        {"long gaps", "Year,Return\n2010,1\n2002,1\n1999,1\n1997,1\n1995,1\n1993,1\n1991,1\n1989,1\n", "",
         Kind::BadValue, 0,
         "no return for 1990, 1992, 1994, 1996, 1998 and 9 more, between 1989 and 2010 (no line gives 1990)"},
        {"a long gap", "Year,Return\n2010,1\n2005,1\n2004,1\n2002,1\n", "", Kind::BadValue, 0,
         "no return for 2003 and 2006 to 2009, between 2002 and 2010"},
        {"empty return inside", "Year,Return\n2005,1\n2004,null\n2003,2\n", "", Kind::BadValue, 0,
         "no return for 2004, between 2003 and 2005 (no return is given in column \"Return\")"},
        // (1000 / 0.0001 - 1) x 100, about 10^9 %.
        {"price return out of range", "Date,Close\n2003-12-31,0.0001\n2004-12-31,1000\n", "", Kind::BadValue, 3,
         "the return of 2004 from the price in column \"Close\" and the one on line 2 is out of range: returns "
         "are limited to \u00b11,000,000%"},
        {"return out of range", "Year,Return\n2004,1000000.01\n", "", Kind::BadValue, 2,
         "the return \"1000000.01\" in column \"Return\" is out of range"},
        {"return not a number", "Year,Return\n2004,n/a\n", "", Kind::NotANumber, 2,
         "the return in column \"Return\" is not a number: \"n/a\""},
        {"year twice", "Year,Return\n2004,1\n2004,2\n", "", Kind::BadValue, 3,
         "the year 2004 in column \"Year\" is also on line 2"},
        {"year of two digits", "Year,Return\n04,1\n", "", Kind::BadValue, 2,
         "the year in column \"Year\" is not a year of four digits: \"04\""},
        // A fund data file reads its year from the first four characters of a
        // line: year 999 would be written "999 9.00%" and read back wrong.
        {"year before 1000", "Year,Return\n1000,1\n0999,9\n", "", Kind::BadValue, 3,
         "the year in column \"Year\" is before 1000: \"0999\"; years run from 1000 to 9999"},
        {"date before the year 1000", "Date,Close\n1000-12-31,1\n0999-12-31,2\n", "", Kind::BadValue, 3,
         "the date in column \"Date\" is before the year 1000: \"0999-12-31\"; years run from 1000 to 9999"},
        {"date before the year 1000, day first", "Date,Close\n31.12.0999,2\n", "", Kind::BadValue, 2,
         "the date in column \"Date\" is before the year 1000: \"31.12.0999\""},
        {"price too large", "Date,Close\n2003-12-31,1\n2004-12-31,1e308\n", "", Kind::BadValue, 3,
         "the price in column \"Close\" is too large: \"1e308\"; prices are limited to 1,000,000,000,000,000"},
        // 400 digits: beyond the largest double (about 1.8e308), not merely large.
        {"price too large for a double", "Date,Close\n2004-12-31," + std::string(400, '9') + "\n", "", Kind::BadValue,
         2, "the price in column \"Close\" is too large"},
        {"price just above the limit", "Date,Close\n2004-12-31,1000000000000000.5\n", "", Kind::BadValue, 2,
         "the price in column \"Close\" is too large"},
        // 1e-400 rounds to 0 as a double.
        {"price too small for a double", "Date,Close\n2004-12-31,1e-400\n", "", Kind::BadValue, 2,
         "the price in column \"Close\" is not above zero: \"1e-400\""},
        {"price with an exponent of no digits", "Date,Close\n2004-12-31,1e\n", "", Kind::NotANumber, 2,
         "the price in column \"Close\" is not a number: \"1e\""},
        // Line ends of CR alone: each fault is on its own line, not all on line 1.
        {"CR line ends", "Date,Close\r2003-12-31,1\r2004-12-31,abc\r", "", Kind::NotANumber, 3,
         "the price in column \"Close\" is not a number: \"abc\""},
        {"CR line ends, yearly", "Year,Return\r2004,1\r2004,2\r", "", Kind::BadValue, 3,
         "the year 2004 in column \"Year\" is also on line 2"},
    };
    for (const auto& c : cases) {
        try {
            readYearlyReturnsCsv(c.csv, "fund.csv", c.column);
            ADD_FAILURE() << c.what << " was imported";
        } catch (const FileError& error) {
            EXPECT_EQ(error.kind(), c.kind) << c.what;
            EXPECT_EQ(error.line(), c.line) << c.what;
            const std::string where = c.line > 0 ? "\"fund.csv\", line " + std::to_string(c.line) + ": " : "\"fund.csv\": ";
            EXPECT_NE(std::string(error.what()).find(where + c.detail), std::string::npos)
                << c.what << "\n" << error.what();
        }
    }
}

TEST(YearlyReturnsCsv, ReadsTheFileOrSaysWhyNot) {
    testing::TemporaryFolder folder;
    const auto file = folder.write("fund.csv", "Year,Return\r\n2004,1.5\r\n");
    EXPECT_EQ(readYearlyReturnsCsvFile(file).years.front().returnPercent, 1.5);
    try {
        readYearlyReturnsCsvFile(folder / "missing.csv");
        ADD_FAILURE() << "a missing file was read";
    } catch (const FileError& error) {
        EXPECT_EQ(error.kind(), Kind::CannotOpen);
    }
}

TEST(WideReturnsCsv, ReadsOneFundPerColumnInHeaderOrder) {
    struct Case {
        const char* format;
        std::string csv;
        std::vector<std::string> headers;
        std::vector<std::vector<ExpectedYear>> years;
        std::vector<std::vector<LeftOutYear>> leftOut;
    };
    const Case cases[] = {
        // A year column beside the dates is not a fund. AXP: 2004: 110 / 100 - 1 = 10%.
        {"prices with a year column",
         "Date,Year,AXP\n2003-12-31,2003,100\n2004-12-31,2004,110\n",
         {"AXP"},
         {{{2004, 10}}},
         {{}}},
        // German figures: 2004: 1.100,50 / 1.000 - 1 = 10.05%; 2004: 2 / 1,6 - 1 = 25%.
        {"prices in German",
         "Date;A;B\n31.12.2003;1.000;1,6\n31.12.2004;1.100,50;2\n",
         {"A", "B"},
         {{{2004, 10.05}}, {{2004, 25}}},
         {{}, {}}},
        // Funds of different ages; a fund's empty or "null" price skips the row for it alone.
        // AXP: 2004: 110 / 100 - 1 = 10%; 2005: 99 / 110 - 1 = -10%.
        // VFIAX: 2003: 55 / 50 - 1 = 10%; 2004: 66 / 55 - 1 = 20%; 2005 has no price.
        {"prices",
         "Date,AXP,VFIAX\n2002-12-31,,50\n2003-12-31,100,55\n2004-12-31,110,66\n2005-12-30,99,null\n",
         {"AXP", "VFIAX"},
         {{{2005, -10}, {2004, 10}}, {{2004, 20}, {2003, 10}}},
         {{}, {}}},
        // Semicolons with decimal commas; the year column need not come
        // first; a fund's empty cell after its last return is no year of it.
        {"yearly returns",
         "Growth;Year;\"Bond, Short\"\n1,5;2005;\n-2;2004;3%\n",
         {"Growth", "Bond, Short"},
         {{{2005, 1.5}, {2004, -2}}, {{2004, 3}}},
         {{}, {}}},
    };
    for (const auto& c : cases) {
        const auto funds = readWideReturnsCsv(c.csv, "wide.csv");
        ASSERT_EQ(funds.size(), c.headers.size()) << c.format;
        for (std::size_t k = 0; k < funds.size(); ++k) {
            SCOPED_TRACE(std::string(c.format) + ", " + c.headers[k]);
            EXPECT_EQ(funds.name(k), c.headers[k]);
            expectImport(funds.returns(k), c.years[k], c.leftOut[k]);
        }
    }
}

// Each fund of a wide file, kept flat with its years left out as runs,
// gives back what its column alone gives.
TEST(WideReturnsCsv, EachFundIsItsColumnReadAlone) {
    // A: a June price in 1978, December prices from 1979 to 2004 and a June
    // one in 2005: 25 returns, 1980 to 2004, all given; 1978 and 1979 left
    // out for the June price of 1978 (one run), 2005 for June. B: no
    // price before 2001, one in June 2003 and none in 2005. C: prices in
    // December 2003 and 2004 only.
    std::string csv = "Date,A,B,C\n1978-06-30,99,,\n";
    for (int year = 1979; year <= 2004; ++year) {
        const std::string price = std::to_string(100 + year % 7);
        const std::string b = year < 2001 ? "" : year == 2003 ? "50" : std::to_string(40 + year % 3);
        const std::string c = year >= 2003 ? std::to_string(year - 1990) : "null";
        csv += std::to_string(year) + "-12-31," + price + "," + b + "," + c + "\n";
    }
    csv += "2003-06-30,,45,\n2005-06-30,107,,\n";
    const auto funds = readWideReturnsCsv(csv, "wide.csv");
    ASSERT_EQ(funds.size(), 3u);
    for (std::size_t k = 0; k < funds.size(); ++k) {
        const std::string name(funds.name(k));
        SCOPED_TRACE(name);
        const auto alone = readYearlyReturnsCsv(csv, "wide.csv", name);
        const auto kept = funds.returns(k);
        EXPECT_EQ(funds.yearCount(k), alone.years.size());
        ASSERT_EQ(kept.years.size(), alone.years.size());
        for (std::size_t y = 0; y < kept.years.size(); ++y) {
            EXPECT_EQ(kept.years[y].year, alone.years[y].year);
            EXPECT_EQ(kept.years[y].returnPercent, alone.years[y].returnPercent);
        }
        ASSERT_EQ(kept.leftOut.size(), alone.leftOut.size());
        for (std::size_t y = 0; y < kept.leftOut.size(); ++y) {
            EXPECT_EQ(kept.leftOut[y].year, alone.leftOut[y].year);
            EXPECT_EQ(kept.leftOut[y].why, alone.leftOut[y].why);
        }
    }
    // A's 25 years, and the runs behind its years left out, told apart by reason.
    EXPECT_EQ(funds.yearCount(0), 25u);
    expectImport({{}, funds.returns(0).leftOut, {}}, {},
                 {{2005, "the last price of 2005 is dated 2005-06-30, not in December"},
                  {1979, "the last price of 1978 is dated 1978-06-30, not in December"},
                  {1978, "the last price of 1978 is dated 1978-06-30, not in December"}});
}

TEST(WideReturnsCsv, RefusesBadInputNamingTheColumn) {
    struct Case {
        const char* what;
        std::string csv;
        int line;
        std::string detail;
    };
    const Case cases[] = {
        {"no date or year column", "When,A\n2004,1\n", 1, "the header names neither a \"Date\" column"},
        {"no fund column", "Year\n2004\n", 1, "the header names no fund column beside column \"Year\""},
        {"a column without a name", "Year,A,\n2004,1,2\n", 1, "column 3 has no name"},
        {"one name twice", "Date,Fund,fund\n2004-12-31,1,2\n", 1, "the header names column \"fund\" twice"},
        {"a bad return", "Year,A,B\n2004,1,x\n", 2, "the return in column \"B\" is not a number: \"x\""},
        {"a short line", "Year,A,B\n2004,1\n", 2, "the line has 2 fields and the header 3"},
        // The "2" would be dropped, and BXP read as 234.5.
        {"a long line", "Year,AXP,BXP\n2012,1,234.5,2\n", 2,
         "the line has 4 fields and the header 3: each line has a field for each column"},
        {"a second date column", "Date,AXP,date\n2004-12-31,1,2004-12-31\n", 1,
         "the header names column \"date\" twice"},
        {"two decimal marks in two columns", "Year;A;B\n2004;1,5;2.5\n", 2,
         "the decimal mark changes: \"2.5\" in column \"B\" on line 2 has a decimal point, \"1,5\" in column "
         "\"A\" on line 2 a decimal comma"},
        // B has no 2005 between 2004 and 2006.
        {"a gap in one column", "Year,A,B\n2006,1,1\n2005,1,\n2004,1,1\n", 0,
         "column \"B\": no return for 2005, between 2004 and 2006"},
        // A has only the one December price: no return at all.
        {"no return in one column", "Date,A,B\n2003-12-31,,1\n2004-12-31,1,2\n", 0,
         "column \"A\": fewer than one whole calendar year"},
    };
    for (const auto& c : cases) {
        try {
            readWideReturnsCsv(c.csv, "wide.csv");
            ADD_FAILURE() << c.what << " was imported";
        } catch (const FileError& error) {
            EXPECT_EQ(error.line(), c.line) << c.what;
            const std::string where =
                c.line > 0 ? "\"wide.csv\", line " + std::to_string(c.line) + ": " : "\"wide.csv\": ";
            EXPECT_NE(std::string(error.what()).find(where + c.detail), std::string::npos) << c.what << "\n"
                                                                                           << error.what();
        }
    }
}

}  // namespace
}  // namespace marivelt
