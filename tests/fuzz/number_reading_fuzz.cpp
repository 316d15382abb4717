// Any text read as a number, strictly (double and single) and leniently.
// Input: one byte whose lowest bit picks the decimal separator (0 a period,
// 1 a comma), then the text.
//
// Properties: each reading gives what its rule gives (reference_rules.hpp).
// A number the strict reading accepts is written and read back: its Text
// form (or, when that takes an exponent, its Str form read leniently) reads
// back to within the digits shown and shows the same digits again; its
// "0.00" form, as a fund data file is saved, reads back strictly to within
// half a hundredth.

#include "fuzz_input.hpp"
#include "engine/number_reading.hpp"
#include "engine/number_text.hpp"
#include "property_check.hpp"
#include "reference_rules.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

using namespace marivelt;
using namespace marivelt::fuzz;

namespace {

// Within `relative` of the value: a form of `digits` significant digits
// is off by at most half a unit of its last digit, 5 x 10^-digits of the
// value, plus the rounding of the reading.
bool near(double back, double value, double relative) { return std::abs(back - value) <= relative * std::abs(value); }

void checkDoubleWrittenAndReadBack(double value, char separator) {
    const std::string text = plainNumberText(value, separator);
    if (text.find('E') == std::string::npos) {
        const auto back = readStrictNumber(text, separator);
        require(back.has_value(), "the strict reading accepts the Text form of a number it accepted", text);
        require(near(*back, value, 1e-14), "the Text form reads back to within its 15 digits", text);
        require(plainNumberText(*back, separator) == text, "the Text form of the number read back is the same", text);
    } else if (std::abs(value) < 1e308) {
        // Above that the 15 digits of the Str form can round past the largest double.
        const std::string str = signSpacedText(value);
        const double back = readLeadingNumber(str);
        require(near(back, value, 1e-14), "the Str form with an exponent reads back leniently", str);
        require(signSpacedText(back) == str, "the Str form of the number read back is the same", str);
    }
    const std::string hundredths = formatNumber(value, "0.00", separator);
    const auto back = readStrictNumber(hundredths, separator);
    require(back.has_value(), "the strict reading accepts the \"0.00\" form", hundredths);
    // Rounded to 15 digits, then to hundredths: off by at most 5e-15 of the value and 0.005.
    require(std::abs(*back - value) <= 0.005 + 1e-14 * std::abs(value), "the \"0.00\" form reads back to within 0.005",
            hundredths);
}

void checkSingleWrittenAndReadBack(float value, char separator) {
    const std::string text = plainNumberText(value, separator);
    if (text.find('E') != std::string::npos) {
        return;
    }
    const auto back = readStrictSingle(text, separator);
    require(back.has_value(), "the strict single reading accepts the Text form of a single it accepted", text);
    // 7 digits: off by at most 5e-7 of the value, and the rounding to single.
    require(near(*back, value, 6e-7), "the Text form of a single reads back to within its 7 digits", text);
    require(plainNumberText(*back, separator) == text, "the Text form of the single read back is the same", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const char separator = (input.takeByte() & 1) == 0 ? '.' : ',';
    const std::string_view text = input.takeRest();

    const auto strict = readStrictNumber(text, separator);
    const auto strictExpected = strictDoubleByRule(text, separator);
    require(strict.has_value() == strictExpected.has_value(), "the strict reading accepts what its rule accepts");
    if (strict) {
        require(sameNumber(*strict, *strictExpected), "the strict reading rounds to the nearest double");
        checkDoubleWrittenAndReadBack(*strict, separator);
    }

    const auto single = readStrictSingle(text, separator);
    const auto singleExpected = strictSingleByRule(text, separator);
    require(single.has_value() == singleExpected.has_value(),
            "the strict single reading accepts what its rule accepts");
    if (single) {
        require(sameNumber(*single, *singleExpected),
                "the strict single reading rounds straight to the nearest single");
        checkSingleWrittenAndReadBack(*single, separator);
    }

    require(sameNumber(readLeadingNumber(text), leadingNumberByRule(text)),
            "the lenient reading gives the number at the start of the text");
    return 0;
}
