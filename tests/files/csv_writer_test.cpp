#include "files/csv_reader.hpp"
#include "files/csv_writer.hpp"

#include <gtest/gtest.h>

namespace marivelt {
namespace {

TEST(CsvWriter, QuotesOnlyTheFieldsThatNeedIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"12.5", "12.5"},
        {"Sample Growth 15 s3 ABCDE.mfd", "Sample Growth 15 s3 ABCDE.mfd"},
        {"", ""},
        {"Fund, A", "\"Fund, A\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {" padded", "\" padded\""},  // a reader would drop the blank outside quotes
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},
    };
    for (const auto& [text, field] : cases) {
        EXPECT_EQ(csvField(text), field) << text;
    }
    EXPECT_EQ(csvRecord({"a", "b,c", ""}), "a,\"b,c\",\r\n");
}

TEST(CsvWriter, RecordsReadBackAsWritten) {
    const std::vector<std::vector<std::string>> records = {
        {"Year", "Fund, \"A\"", " B ", "line\nbreak"},
        {"2004", "", "12.5", "-0.5"},
        {""},
        {"last"},
    };
    std::string text;
    for (const auto& record : records) {
        text += csvRecord(record);
    }
    const auto read = readCsvRecords(text, ',', "out.csv");
    ASSERT_EQ(read.size(), records.size());
    for (std::size_t r = 0; r < records.size(); ++r) {
        EXPECT_EQ(read[r].fields(), records[r]);
    }
}

TEST(CsvWriter, NumbersAsShownBecomePlainNumbers) {
    struct Case {
        const char* shown;
        const char* separator;
        const char* number;
    };
    const Case cases[] = {
        {" 75", ".", "75"},        // Str form
        {"05", ".", "5"},          // a report's "0#" weight
        {"07.5", ".", "7.5"},      // a report's "0#.0" figure
        {"00.5", ".", "0.5"},
        {"12.3%", ".", "12.3"},
        {"-5.25%", ".", "-5.25"},
        {" .15", ".", "0.15"},     // Str form has no zero before the point
        {"-.5", ".", "-0.5"},
        {"0", ".", "0"},
        {"-5,25%", ",", "-5.25"},  // the user's decimal comma
        {"7\u066b5", "\u066b", "7.5"},  // a separator of more than one byte
        {" 105%", ",", "105"},
        {" 1E-05", ".", "1E-05"},  // exponents stay: spreadsheets read them
        {"", ".", ""},
        {"Text10", ".", "Text10"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(csvNumber(c.shown, c.separator), c.number) << c.shown;
    }
}

}  // namespace
}  // namespace marivelt
