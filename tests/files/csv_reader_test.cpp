/*
 * Checks readCsvRecords against the fields and starting line expected for each record. The cases
 * cover LF, CR LF and lone CR line ends, a byte-order mark, quoting, blank lines, trimmed blanks
 * and the separator given. Further cases cover a record limit that stops before broken text and a
 * line of a million fields. Broken quotes must throw a FileError of kind BadValue that names the
 * file and the line of the record.
 */
#include "files/csv_reader.hpp"
#include "files/file_error.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace marivelt {
namespace {

using Fields = std::vector<std::string>;

// One record as it should come back: its fields and the 1-based line on which it starts.
struct ExpectedRecord {
    Fields fields;
    int line;
};

// Reads text under the file name "prices.csv". The default limit, the largest size_t, lets every
// record through.
void expectRecords(std::string_view text, char separator, const std::vector<ExpectedRecord>& expected,
                   std::size_t mostRecords = std::numeric_limits<std::size_t>::max()) {
    const auto records = readCsvRecords(text, separator, "prices.csv", mostRecords);
    // A count mismatch stops the case here, so the loop below never indexes past either vector.
    ASSERT_EQ(records.size(), expected.size()) << text;
    for (std::size_t r = 0; r < records.size(); ++r) {
        EXPECT_EQ(records[r].fields(), expected[r].fields) << "record " << r << " of " << text;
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

TEST(CsvReader, ReadsTheSeparatorGiven) {
    // With ';' as separator the comma inside quotes stays part of the field, so "1,5" reads as one
    // value.
    expectRecords("Date;NAV\n31.12.2004;\"1,5\"\n", ';', {{{"Date", "NAV"}, 1}, {{"31.12.2004", "1,5"}, 2}});
    // A tab separates fields although blanks around a field are dropped.
    expectRecords("Date\tNAV\n31.12.2004\t\t1,5\n", '\t', {{{"Date", "NAV"}, 1}, {{"31.12.2004", "", "1,5"}, 2}});
}

// The header of a file is read without the rest, which may be broken.
TEST(CsvReader, ReadsAsManyRecordsAsAskedFor) {
    expectRecords("a,b\r\n\"x\r\ny\",2\r\n\"broken\n", ',', {{{"a", "b"}, 1}}, 1);
    expectRecords("a,b\r\n\"x\r\ny\",2\r\n\"broken\n", ',', {{{"a", "b"}, 1}, {{"x\r\ny", "2"}, 2}}, 2);
}

TEST(CsvReader, KeepsAMillionFieldsInOneText) {
    std::string line;
    for (int k = 0; k < 1000000; ++k) {
        line += (k == 0 ? "" : ",") + std::to_string(k % 10);
    }
    const auto records = readCsvRecords(line + "\n", ',', "wide.csv");
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].size(), 1000000u);
    // The last field has index 999999, and 999999 % 10 gives "9".
    EXPECT_EQ(records[0].field(999999), "9");
    EXPECT_EQ(records[0].text.size(), 1000000u);  // one byte a field: no separator, no quote kept
    EXPECT_FALSE(records[0].isBlank());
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
            // ADD_FAILURE rather than FAIL keeps the loop going, so every case is checked even
            // after one is wrongly accepted.
            ADD_FAILURE() << c.what << " was read";
        } catch (const FileError& error) {
            EXPECT_EQ(error.kind(), FileError::Kind::BadValue) << c.what;
            EXPECT_EQ(error.line(), c.line) << c.what;
            // The message must contain the quoted file name, the line and the fixed reason
            // somewhere in it.
            EXPECT_NE(std::string(error.what()).find("\"prices.csv\", line " + std::to_string(c.line) +
                                                     ": a quote breaks the rules of CSV"),
                      std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
}  // namespace marivelt
