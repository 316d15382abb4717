#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace marivelt {

// The numbers of a CSV file as spreadsheets write them: the decimal mark a
// period or a comma, and the whole digits plain or grouped in threes.

// The blanks a spreadsheet groups digits with and writes around a number:
// a space, a no-break space (U+00A0, also as the single byte 0xA0 of
// Windows-1252) and a narrow no-break space (U+202F).
std::string_view trimNumberBlanks(std::string_view text);

// A number in the form of `decimalMark` ('.' or ','): a sign, the whole
// digits, then the decimal mark and the decimal digits, at least one digit
// in all. The whole digits are plain ("1234") or grouped in threes by the
// other mark or by one of the blanks above, one kind in a number, the first
// group of one to three digits and not starting with 0 ("1.234.567,5" and
// "1 234,5" with a comma, "1,234.5" with a period). A number without
// grouping may end in an exponent ("1.5e-05"). Blanks around it are
// skipped. Its plain form: the sign, the digits without grouping, a period
// for the decimal mark, an exponent after "e" ("-1234.5", "1.5e-05");
// nothing when the text has another form.
std::optional<std::string> plainCsvNumber(std::string_view text, char decimalMark);

// The value of plainCsvNumber's form, rounded to the nearest double; a
// number too large for a double is +-HUGE_VAL, one too small +-0.
std::optional<double> readCsvNumber(std::string_view text, char decimalMark);

// Whether a field holds no figure: downloads write "null" (in any case) or
// nothing where a day or a year has none. Blanks around a figure are
// trimmed before (see csvFigure).
bool isMissingFigure(std::string_view figure);

// A price or a return as a field holds it: without the blanks around it
// (trimNumberBlanks), and a return in percent (`percent`) also without a
// "%" at its end and the blanks before that.
std::string_view csvFigure(std::string_view field, bool percent);

// What a number says of its file's decimal mark.
enum class DecimalHint {
    None,    // it reads the same with either mark ("1234", "1 234"), or with neither
    Period,  // it reads with a period only ("1.5", "1,234.5", "0.125", "1234.567")
    Comma,   // it reads with a comma only ("1,5", "1.234,5", "1.234.567")
    Either,  // it reads with both, to different values ("1,234": 1234 or 1.234)
};
DecimalHint decimalHint(std::string_view text);

}  // namespace marivelt
