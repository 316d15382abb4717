/*
 * Restates the readers' rules through small scanners that take a string_view and an index passed
 * by reference, each moving the index past what it took. strictForm trims spaces and asks
 * decimalPrefix to take the whole rest. The strict and return readers hand that text to strtod or
 * strtof and keep the value only when holds accepts it. leadingNumberByRule shares decimalPrefix
 * but may add an exponent and ignores whatever follows. The line, file, weight and UTF-8 rules
 * stand alone.
 */
#include "reference_rules.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <system_error>

namespace marivelt::fuzz {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The digits at `text[i]` onwards, appended to `number`; returns how many.
std::size_t takeDigits(std::string_view text, std::size_t& i, std::string& number) {
    // The index is left at the first byte that is not a digit, so the caller scans on from there.
    const std::size_t start = i;
    while (i < text.size() && isDigit(text[i])) {
        number += text[i++];
    }
    return i - start;
}

// "[sign] digits [separator digits]" from text[i] on, as the C library
// writes a number (a period for the separator); nothing without a digit.
std::optional<std::string> decimalPrefix(std::string_view text, std::size_t& i, char separator) {
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        number += text[i++];
    }
    std::size_t digits = takeDigits(text, i, number);
    if (i < text.size() && text[i] == separator) {
        ++i;
        // Whatever the separator, the collected text uses a period, the form later handed to
        // strtod or strtof.
        number += '.';
        digits += takeDigits(text, i, number);
    }
    // Digits count on both sides of the separator, so "5.", ".5" and "-.5" pass, while "+", "."
    // and "" give nothing even though the index has moved past the sign or separator.
    if (digits == 0) {
        return std::nullopt;
    }
    return number;
}

bool hasNonZeroDigit(const std::string& number) {
    // Only digits before an exponent count: "0e5" has none, so the zero it reads as is a true
    // zero.
    const std::size_t exponent = number.find_first_of("eE");
    return number.substr(0, exponent).find_first_of("123456789") != std::string::npos;
}

template <typename Real>
bool holds(Real value, const std::string& number) {
    // Refuses an infinity from overflow and a zero that came from a decimal with a nonzero digit,
    // such as "1" after 400 zeros; "-0" and "0.00" stay.
    return std::isfinite(value) && !(value == 0 && hasNonZeroDigit(number));
}

std::optional<std::string> strictForm(std::string_view text, char separator) {
    std::size_t first = 0;
    std::size_t end = text.size();
    // Only spaces are trimmed; a tab at either end is a byte decimalPrefix does not take, so the
    // text is refused.
    while (first < end && text[first] == ' ') {
        ++first;
    }
    while (end > first && text[end - 1] == ' ') {
        --end;
    }
    const std::string_view trimmed = text.substr(first, end - first);
    std::size_t i = 0;
    auto number = decimalPrefix(trimmed, i, separator);
    // The prefix must end exactly at the end of the trimmed text: "1.2.3" stops at the second
    // period and is refused.
    if (!number || i != trimmed.size()) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

std::vector<std::string> splitLinesByRule(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            // i > start keeps the CR check inside the current line: "\r\r\n" gives one line "\r",
            // and a lone "\n" gives one empty line.
            const bool crlf = i > start && bytes[i - 1] == '\r';
            lines.emplace_back(bytes.substr(start, i - start - (crlf ? 1 : 0)));
            start = i + 1;
        }
    }
    // Bytes after the last LF form a final line; a text ending in LF leaves start at its size, so
    // "a\n" gives one line, "a\nb" two and "" none.
    if (start < bytes.size()) {
        lines.emplace_back(bytes.substr(start));
    }
    return lines;
}

std::optional<double> strictDoubleByRule(std::string_view text, char separator) {
    const auto number = strictForm(text, separator);
    if (!number) {
        return std::nullopt;
    }
    const double value = std::strtod(number->c_str(), nullptr);
    return holds(value, *number) ? std::optional<double>(value) : std::nullopt;
}

std::optional<float> strictSingleByRule(std::string_view text, char separator) {
    const auto number = strictForm(text, separator);
    if (!number) {
        return std::nullopt;
    }
    const float value = std::strtof(number->c_str(), nullptr);
    return holds(value, *number) ? std::optional<float>(value) : std::nullopt;
}

ReturnByRule fundReturnByRule(std::string_view text, char separator) {
    constexpr double kLargestReturn = 1'000'000;
    const auto number = strictForm(text, separator);
    if (!number) {
        return {FundLineFault::NotANumber};
    }
    // The range is checked before holds, so a decimal too large for a double is OutOfRange rather
    // than NotANumber; exactly 1,000,000 passes.
    const double value = std::strtod(number->c_str(), nullptr);
    if (std::abs(value) > kLargestReturn) {  // HUGE_VAL when too large for a double
        return {FundLineFault::OutOfRange};
    }
    if (!holds(value, *number)) {
        return {FundLineFault::NotANumber};
    }
    return {FundLineFault::None, value};
}

ReturnByRule fileReturnByRule(std::string_view text) {
    const ReturnByRule withPeriod = fundReturnByRule(text, '.');
    // Only NotANumber falls through to the comma; an out-of-range reading with a period stands.
    return withPeriod.fault == FundLineFault::NotANumber ? fundReturnByRule(text, ',') : withPeriod;
}

std::optional<float> fileSingleByRule(std::string_view text) {
    const auto withPeriod = strictSingleByRule(text, '.');
    return withPeriod ? withPeriod : strictSingleByRule(text, ',');
}

bool allocationWeightsByRule(const std::array<float, 6>& weights) {
    double sum = 0;
    for (const float weight : weights) {
        // A NaN weight passes both comparisons, but it makes the sum NaN and the final comparison
        // then fails.
        if (weight < 0 || weight > 1) {
            return false;
        }
        sum += weight;
    }
    return std::abs(sum - 1) <= 0.005;
}

bool readableByRule(const std::filesystem::path& file) {
    constexpr std::uintmax_t kLargestFile = 16 * 1024 * 1024;
    std::error_code error;
    // The error_code overloads turn a missing path into false instead of throwing; is_regular_file
    // follows symbolic links, and file_size is asked only once the path is a regular file.
    return std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) <= kLargestFile;
}

double leadingNumberByRule(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    auto number = decimalPrefix(text, i, '.');
    if (!number) {
        return 0;
    }
    // An exponent is taken only when a digit follows the e and any sign; "2e" and "2e+" read as 2.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            exponent += text[j++];
        }
        if (takeDigits(text, j, exponent) > 0) {
            *number += exponent;
        }
    }
    const double value = std::strtod(number->c_str(), nullptr);
    return holds(value, *number) ? value : 0.0;
}

// A NaN is never the same as anything, itself included, since == fails for it.
bool sameNumber(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

std::optional<std::vector<std::string_view>> utf8Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the length: 0xxxxxxx one byte, 110xxxxx two, 1110xxxx
        // three, 11110xxx four; any other lead, such as a continuation byte, gives 0.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > text.size()) {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            // Each byte after the lead must have the form 10xxxxxx.
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return std::nullopt;
            }
        }
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

}  // namespace marivelt::fuzz
