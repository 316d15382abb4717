#include "files/csv_numbers.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace marivelt {
namespace {

// A figure read with either mark: the plain form each gives (nothing: no
// number), and what it says of its file's decimal mark.
struct Reading {
    const char* text;
    std::optional<std::string> withPeriod;
    std::optional<std::string> withComma;
    DecimalHint hint;
};

constexpr std::nullopt_t kNone = std::nullopt;

TEST(CsvNumbers, ReadsEachMarkAndGrouping) {
    const Reading readings[] = {
        {"1234", "1234", "1234", DecimalHint::None},
        {"-7", "-7", "-7", DecimalHint::None},
        {"+12", "12", "12", DecimalHint::None},
        {"1.5", "1.5", kNone, DecimalHint::Period},
        {"1,5", kNone, "1.5", DecimalHint::Comma},
        // Three digits after one mark: a decimal part, or a group of thousands.
        {"1,234", "1234", "1.234", DecimalHint::Either},
        {"-12.345", "-12.345", "-12345", DecimalHint::Either},
        // A first group of four digits or one that starts with 0 is no group.
        {"1234.567", "1234.567", kNone, DecimalHint::Period},
        {"0.125", "0.125", kNone, DecimalHint::Period},
        {"0,125", kNone, "0.125", DecimalHint::Comma},
        // Both marks: the last is the decimal mark.
        {"1,234.56", "1234.56", kNone, DecimalHint::Period},
        {"1.234,56", kNone, "1234.56", DecimalHint::Comma},
        {"1.234.567", kNone, "1234567", DecimalHint::Comma},
        {"1,234,567.5", "1234567.5", kNone, DecimalHint::Period},
        // Blanks group in either form: a space, a no-break space in UTF-8
        // and in Windows-1252, a narrow no-break space.
        {"1 234,56", kNone, "1234.56", DecimalHint::Comma},
        {"1\xC2\xA0" "234\xC2\xA0" "567,5", kNone, "1234567.5", DecimalHint::Comma},
        {"-1\xA0" "234,5", kNone, "-1234.5", DecimalHint::Comma},
        {"12\xE2\x80\xAF" "345.5", "12345.5", kNone, DecimalHint::Period},
        {"1 234", "1234", "1234", DecimalHint::None},
        // Blanks around are skipped, of every kind.
        {" \xC2\xA0" "12,5\xE2\x80\xAF ", kNone, "12.5", DecimalHint::Comma},
        // Exponents, without grouping only.
        {"1.5e-05", "1.5e-05", kNone, DecimalHint::Period},
        {"1,25E+3", kNone, "1.25e+3", DecimalHint::Comma},
        {"2e3", "2e3", "2e3", DecimalHint::None},
        {"1,234e3", kNone, "1.234e3", DecimalHint::Comma},
        // Faulty groups and forms read neither way.
        {"12,34.5", kNone, kNone, DecimalHint::None},
        {"1.23.456", kNone, kNone, DecimalHint::None},
        {"1 234.567,8", kNone, kNone, DecimalHint::None},
        {"1  234", kNone, kNone, DecimalHint::None},
        {"1 234\xC2\xA0" "567", kNone, kNone, DecimalHint::None},
        {"1e", kNone, kNone, DecimalHint::None},
        {".", kNone, kNone, DecimalHint::None},
        {"-", kNone, kNone, DecimalHint::None},
        {"", kNone, kNone, DecimalHint::None},
        {"12%", kNone, kNone, DecimalHint::None},
        {"1.2.3", kNone, kNone, DecimalHint::None},
        // A byte 0xA0 that ends a UTF-8 character ("\xC3\xA0" is "a" with a grave) is no blank.
        {"12\xC3\xA0", kNone, kNone, DecimalHint::None},
    };
    for (const auto& reading : readings) {
        EXPECT_EQ(plainCsvNumber(reading.text, '.'), reading.withPeriod) << reading.text;
        EXPECT_EQ(plainCsvNumber(reading.text, ','), reading.withComma) << reading.text;
        EXPECT_EQ(decimalHint(reading.text), reading.hint) << reading.text;
    }
}

TEST(CsvNumbers, ValuesAreTheNearestDoubles) {
    EXPECT_EQ(readCsvNumber("1.234,5", ','), 1234.5);
    EXPECT_EQ(readCsvNumber("0,1", ','), 0.1);  // the double nearest 1/10, as from "0.1"
    EXPECT_EQ(readCsvNumber("1,5E-05", ','), 1.5e-05);
    EXPECT_EQ(readCsvNumber("1.5", ','), std::nullopt);
    // Beyond a double: too large is infinite, too small is zero, by sign.
    EXPECT_EQ(readCsvNumber(std::string(400, '9'), '.'), HUGE_VAL);
    EXPECT_EQ(readCsvNumber("-1e400", '.'), -HUGE_VAL);
    EXPECT_EQ(readCsvNumber("1e-400", '.'), 0.0);
    EXPECT_EQ(readCsvNumber("0.000001e-99999999999999999999", '.'), 0.0);
    EXPECT_TRUE(std::signbit(*readCsvNumber("-1e-400", '.')));
}

// A field's figure: a return in percent loses its "%" and the blanks on
// either side of it; a price keeps what it has, so that a "%" there is no
// number. Downloads write "null" in any case, or nothing, for no figure.
TEST(CsvNumbers, FiguresOfFields) {
    const struct {
        const char* field;
        bool percent;
        const char* figure;
        bool missing;
    } cases[] = {
        {" 12.5 % ", true, "12.5", false},
        {"\xC2\xA0-3\xC2\xA0%", true, "-3", false},  // no-break spaces, as spreadsheets group with
        {"12.5%", false, "12.5%", false},
        {"%", true, "", true},
        {"  ", false, "", true},
        {"NULL", false, "NULL", true},
        {"Null %", true, "Null", true},
        {"nul", false, "nul", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(csvFigure(c.field, c.percent), c.figure);
        EXPECT_EQ(isMissingFigure(csvFigure(c.field, c.percent)), c.missing);
    }
}

}  // namespace
}  // namespace marivelt
