#include "csv_numbers.hpp"

#include "engine/text_utils.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace marivelt {
namespace {

// A space, a no-break space in UTF-8 and in Windows-1252, a narrow no-break space.
constexpr std::array<std::string_view, 4> kNumberBlanks = {" ", "\xC2\xA0", "\xA0", "\xE2\x80\xAF"};

// The blank at the start of `text`; empty when there is none.
std::string_view blankAt(std::string_view text) {
    for (const auto blank : kNumberBlanks) {
        if (text.substr(0, blank.size()) == blank) {
            return blank;
        }
    }
    return {};
}

// The blank at the end of `text`; empty when there is none. A byte 0xA0
// after a byte that is not ASCII ends a UTF-8 character ("\xC3\xA0" is "à").
std::string_view blankBefore(std::string_view text) {
    for (const auto blank : kNumberBlanks) {
        if (text.size() >= blank.size() && text.substr(text.size() - blank.size()) == blank) {
            const bool endsACharacter = blank.size() == 1 && blank.front() != ' ' && text.size() >= 2 &&
                                        static_cast<unsigned char>(text[text.size() - 2]) >= 0x80;
            return endsACharacter ? std::string_view() : blank;
        }
    }
    return {};
}

// Moves past the digits at the start of `text`; returns them.
std::string_view takeDigits(std::string_view& text) {
    const auto count = std::min(text.find_first_not_of("0123456789"), text.size());
    const std::string_view digits = text.substr(0, count);
    text.remove_prefix(count);
    return digits;
}

// The separator that groups digits at the start of `text`: the mark that
// is not the decimal mark, or a blank; empty when there is none.
std::string_view groupSeparatorAt(std::string_view text, char decimalMark) {
    const char otherMark = decimalMark == '.' ? ',' : '.';
    if (!text.empty() && text.front() == otherMark) {
        return text.substr(0, 1);
    }
    return blankAt(text);
}

// The power of ten of an exponent's digits, held to +-100000 (far beyond
// any double) when larger.
int exponentPower(std::string_view digits, bool negative) {
    constexpr int kFarBeyond = 100000;
    int power = kFarBeyond;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), power);
    power = error == std::errc{} ? std::min(power, kFarBeyond) : kFarBeyond;
    return negative ? -power : power;
}

}  // namespace

std::string_view trimNumberBlanks(std::string_view text) {
    for (auto blank = blankAt(text); !blank.empty(); blank = blankAt(text)) {
        text.remove_prefix(blank.size());
    }
    for (auto blank = blankBefore(text); !blank.empty(); blank = blankBefore(text)) {
        text.remove_suffix(blank.size());
    }
    return text;
}

std::optional<std::string> plainCsvNumber(std::string_view text, char decimalMark) {
    std::string_view rest = trimNumberBlanks(text);
    std::string plain;
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        plain += rest.front() == '-' ? "-" : "";
        rest.remove_prefix(1);
    }
    const std::string_view firstGroup = takeDigits(rest);
    plain += firstGroup;
    const std::string_view groupSeparator = groupSeparatorAt(rest, decimalMark);
    const bool grouped = !groupSeparator.empty();
    if (grouped) {
        if (firstGroup.empty() || firstGroup.size() > 3 || firstGroup.front() == '0') {
            return std::nullopt;
        }
        while (rest.substr(0, groupSeparator.size()) == groupSeparator) {
            rest.remove_prefix(groupSeparator.size());
            const std::string_view group = takeDigits(rest);
            if (group.size() != 3) {
                return std::nullopt;
            }
            plain += group;
        }
    }
    std::size_t decimals = 0;
    if (!rest.empty() && rest.front() == decimalMark) {
        rest.remove_prefix(1);
        const std::string_view digits = takeDigits(rest);
        decimals = digits.size();
        if (decimals > 0) {
            plain += '.';
            plain += digits;
        }
    }
    if (firstGroup.empty() && decimals == 0) {
        return std::nullopt;
    }
    if (!grouped && !rest.empty() && (rest.front() == 'e' || rest.front() == 'E')) {
        rest.remove_prefix(1);
        std::string sign;
        if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
            sign = rest.front() == '-' ? "-" : "+";
            rest.remove_prefix(1);
        }
        const std::string_view digits = takeDigits(rest);
        if (digits.empty()) {
            return std::nullopt;
        }
        plain += 'e' + sign + std::string(digits);
    }
    if (!rest.empty()) {
        return std::nullopt;
    }
    return plain;
}

std::optional<double> readCsvNumber(std::string_view text, char decimalMark) {
    const auto plain = plainCsvNumber(text, decimalMark);
    if (!plain) {
        return std::nullopt;
    }
    const bool negative = plain->front() == '-';
    const std::string_view magnitude = std::string_view(*plain).substr(negative ? 1 : 0);
    const auto exponentAt = std::min(magnitude.find('e'), magnitude.size());
    const std::string_view decimal = magnitude.substr(0, exponentAt);
    int power = 0;
    if (exponentAt < magnitude.size()) {
        std::string_view exponent = magnitude.substr(exponentAt + 1);
        const bool below = exponent.front() == '-';
        exponent.remove_prefix(exponent.front() == '-' || exponent.front() == '+' ? 1 : 0);
        power = exponentPower(exponent, below);
    }
    // The exponent held to its bounds, so that from_chars sees a number it can judge.
    const std::string number = std::string(decimal) + 'e' + std::to_string(power);
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large or too small by where the first digit that is not 0 stands.
        const auto point = std::min(decimal.find('.'), decimal.size());
        const auto first = decimal.find_first_of("123456789");
        const long long leading = first < point ? static_cast<long long>(point - first) - 1
                                                : -static_cast<long long>(first - point);
        value = leading + power > 0 ? HUGE_VAL : 0.0;
    }
    return negative ? -value : value;
}

bool isMissingFigure(std::string_view figure) { return figure.empty() || toLowerCase(figure) == "null"; }

std::string_view csvFigure(std::string_view field, bool percent) {
    const std::string_view figure = trimNumberBlanks(field);
    return percent && !figure.empty() && figure.back() == '%' ? trimNumberBlanks(figure.substr(0, figure.size() - 1))
                                                              : figure;
}

DecimalHint decimalHint(std::string_view text) {
    const bool period = plainCsvNumber(text, '.').has_value();
    const bool comma = plainCsvNumber(text, ',').has_value();
    if (period && comma) {
        // Read both ways, a mark is a decimal mark in one and groups digits in the other.
        return text.find_first_of(".,") == std::string_view::npos ? DecimalHint::None : DecimalHint::Either;
    }
    return period ? DecimalHint::Period : comma ? DecimalHint::Comma : DecimalHint::None;
}

}  // namespace marivelt
