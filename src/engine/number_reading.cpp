/*
 * Reads numbers from text in two modes. readLeadingNumber takes the number at the start of the
 * text, with an exponent, and falls back to 0. The strict readers require the trimmed text to be
 * exactly one fixed-point number with the given separator. Both modes measure the number with
 * decimalNumberLength before from_chars converts it, and drop a leading plus sign, which
 * from_chars does not take. The file readers try a period and then a comma.
 */
#include "number_reading.hpp"

#include "engine/text_utils.hpp"

#include <charconv>
#include <string>

namespace marivelt {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the decimal number at the start of `text` ([sign] digits
// [separator digits]), or 0 when it holds no digit.
std::size_t decimalNumberLength(std::string_view text, char separator) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    // A separator with no digits after it still belongs to the number: "7." has length 2, while
    // "." alone holds no digit and gives 0.
    if (i < text.size() && text[i] == separator) {
        std::size_t j = i + 1;
        while (j < text.size() && isDigit(text[j])) {
            ++j;
            ++digits;
        }
        i = j;
    }
    return digits == 0 ? 0 : i;
}

// Converts a number that decimalNumberLength accepted, with its separator
// replaced by a period; from_chars rounds correctly and ignores the locale.
template <typename Real>
std::optional<Real> convert(std::string_view number, char separator) {
    std::string text(number);
    // A minus sign stays, as from_chars takes one; only the plus is removed.
    if (!text.empty() && text.front() == '+') {
        text.erase(0, 1);
    }
    for (char& c : text) {
        if (c == separator) {
            c = '.';
        }
    }
    Real value{};
    // The fixed format refuses an exponent, and the end check refuses any text that from_chars
    // leaves unread.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// The exponent part ("E+05", "e-3") at the start of `text`, or 0.
std::size_t exponentLength(std::string_view text) {
    if (text.empty() || (text[0] != 'E' && text[0] != 'e')) {
        return 0;
    }
    std::size_t i = 1;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    const std::size_t digitsStart = i;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    // An 'E' with no digits after it, as in "5E" or "5E+", is no exponent, so the number ends
    // before it.
    return i == digitsStart ? 0 : i;
}

template <typename Real>
std::optional<Real> readStrict(std::string_view text, char separator) {
    const std::string_view trimmed = trimBlanks(text);
    const std::size_t length = decimalNumberLength(trimmed, separator);
    // The number must fill the whole trimmed text: "7.5x", "1,000.5" and blank text are all
    // refused.
    if (length == 0 || length != trimmed.size()) {
        return std::nullopt;
    }
    return convert<Real>(trimmed, separator);
}

}  // namespace

double readLeadingNumber(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    const std::size_t length = decimalNumberLength(text, '.');
    if (length == 0) {
        return 0;
    }
    // Only the lenient reading takes an exponent: "1.5E+3abc" reads as 1500.
    const std::size_t exponent = exponentLength(text.substr(length));
    std::string number(text.substr(0, length + exponent));
    if (number.front() == '+') {
        number.erase(0, 1);
    }
    double value = 0;
    // The result of from_chars is not checked; when it fails, value is left at its 0.
    std::from_chars(number.data(), number.data() + number.size(), value);
    return value;
}

std::optional<double> readStrictNumber(std::string_view text, char decimalSeparator) {
    return readStrict<double>(text, decimalSeparator);
}

std::optional<float> readStrictSingle(std::string_view text, char decimalSeparator) {
    return readStrict<float>(text, decimalSeparator);
}

std::optional<double> readFileNumber(std::string_view text) {
    const auto withPeriod = readStrict<double>(text, '.');
    // A period is tried first; "7,5" fails that reading and then reads with a comma, while "7.5,0"
    // fails both, since each allows one separator.
    return withPeriod ? withPeriod : readStrict<double>(text, ',');
}

std::optional<float> readFileSingle(std::string_view text) {
    const auto withPeriod = readStrict<float>(text, '.');
    return withPeriod ? withPeriod : readStrict<float>(text, ',');
}

}  // namespace marivelt
