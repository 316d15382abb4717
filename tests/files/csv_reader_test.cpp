#include "files/csv_reader.hpp"
#include "files/file_error.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

using Fields = std::vector<std::string>;

struct ExpectedRecord {
    Fields fields;
    int line;
};

void expectRecords(std::string_view text, char separator, const std::vector<ExpectedRecord>& expected) {
    const auto records = readCsvRecords(text, separator, "prices.csv");
    ASSERT_EQ(records.size(), expected.size()) << text;
    for (std::size_t r = 0; r < records.size(); ++r) {
        EXPECT_EQ(records[r].fields, expected[r].fields) << "record " << r << " of " << text;
        EXPECT_EQ(records[r].line, expected[r].line) << "record " << r << " of " << text;
    }
}

TEST(CsvReader, ReadsQuotingLineEndsAndByteOrderMark) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<ExpectedRecord> records;
    };
    const Case cases[] = {
        {"LF line ends", "Date,Close\n2004-12-31,12.5\n", {{{"Date", "Close"}, 1}, {{"2004-12-31", "12.5"}, 2}}},
        {"CR LF line ends", "Date,Close\r\n2004-12-31,12.5\r\n", {{{"Date", "Close"}, 1}, {{"2004-12-31", "12.5"}, 2}}},
        {"no ending on the last line", "a,b\n1,2", {{{"a", "b"}, 1}, {{"1", "2"}, 2}}},
        // libcsv ends a record at a lone CR as at LF, so it ends a line too.
        {"CR line ends", "a,b\r1,2\r\r3,4", {{{"a", "b"}, 1}, {{"1", "2"}, 2}, {{"3", "4"}, 4}}},
        {"mixed line ends", "a\r\nb\rc\nd\n", {{{"a"}, 1}, {{"b"}, 2}, {{"c"}, 3}, {{"d"}, 4}}},
        {"quoted line break of a CR", "\"x\ry\",z\rw\r", {{{"x\ry", "z"}, 1}, {{"w"}, 3}}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "Date,Close\n",
         {{{"Date", "Close"}, 1}}},
        {"quoted separator and doubled quote", "\"Fund, A\",\"say \"\"hi\"\"\"\n", {{{"Fund, A", "say \"hi\""}, 1}}},
        // A line break inside quotes belongs to the field: the next record starts two lines on.
        {"quoted line break",
         "name,note\r\n\"A\",\"two\r\nlines\"\r\nB,x\r\n",
         {{{"name", "note"}, 1}, {{"A", "two\r\nlines"}, 2}, {{"B", "x"}, 4}}},
        {"blank lines skipped", "a,b\n\n  \r\n1,2\n", {{{"a", "b"}, 1}, {{"1", "2"}, 4}}},
        {"blanks around unquoted fields dropped, kept in quotes", " a , \" b \" \n", {{{"a", " b "}, 1}}},
        {"empty fields", "a,,c,\n", {{{"a", "", "c", ""}, 1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectRecords(c.text, ',', c.records);
    }
}

TEST(CsvReader, SemicolonFilesSeparateBySemicolon) {
    EXPECT_EQ(csvSeparator("Date;Close\n31.12.2004;1,5\n"), ';');
    EXPECT_EQ(csvSeparator("\xEF\xBB\xBF" "Date;NAV\r\n"), ';');
    EXPECT_EQ(csvSeparator("Date,Close\n2004-12-31,\"a;b\"\n"), ',');  // only the header line counts
    EXPECT_EQ(csvSeparator("\"Date;x\",Close\n"), ',');                 // a semicolon in quotes is text
    EXPECT_EQ(csvSeparator(""), ',');
    expectRecords("Date;NAV\n31.12.2004;\"1,5\"\n", ';', {{{"Date", "NAV"}, 1}, {{"31.12.2004", "1,5"}, 2}});
}

TEST(CsvReader, BrokenQuotingNamesTheLine) {
    struct Case {
        const char* what;
        std::string text;
        int line;
    };
    const Case cases[] = {
        {"quote inside an unquoted field", "Date,Close\n2004-12-31,1\"2\n", 2},
        {"text after a closing quote", "Date,Close\n2004-12-31,\"12\"x\n", 2},
        // A quote never closed runs to the end of the file: the record it starts is named.
        {"quote never closed", "Date,Close\n2004-12-31,\"12\n2005-12-30,13\n", 2},
        {"broken quote after CR line ends", "Date,Close\r2004-12-31,1\r2005-12-30,\"12\"x\r", 3},
    };
    for (const auto& c : cases) {
        try {
            readCsvRecords(c.text, ',', "prices.csv");
            ADD_FAILURE() << c.what << " was read";
        } catch (const FileError& error) {
            EXPECT_EQ(error.kind(), FileError::Kind::BadValue) << c.what;
            EXPECT_EQ(error.line(), c.line) << c.what;
            EXPECT_NE(std::string(error.what()).find("\"prices.csv\", line " + std::to_string(c.line) +
                                                     ": a quote breaks the rules of CSV"),
                      std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace marivelt
