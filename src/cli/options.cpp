/*
 * Reads and checks the values of parsed command-line options. Each reader returns the value when
 * it fits. When an optional option is absent, it returns nothing; otherwise it throws UsageError,
 * with the caller's complaint or a built message. All number reading goes through wholeTextAs,
 * which accepts a value only when from_chars uses every character.
 */
#include "options.hpp"

#include <charconv>
#include <cmath>

namespace marivelt::cli {
namespace {

// requiredOption and choiceOption share this message.
UsageError missing(const std::string& name) { return UsageError(name + " is required"); }

// "a", "a or b", "a, b or c".
std::string alternatives(const std::vector<std::string>& choices) {
    std::string text;
    for (std::size_t k = 0; k < choices.size(); ++k) {
        // Worked example: for {"a","b","c"}, k=0 adds nothing, k=1 adds ", " and k=2 adds " or ",
        // giving "a, b or c"; two choices give "a or b".
        text += (k == 0 ? "" : k + 1 == choices.size() ? " or " : ", ") + choices[k];
    }
    return text;
}

// The whole of `text` as one number of type T; nothing when it is not one.
template <typename T>
std::optional<T> wholeTextAs(std::string_view text) {
    T value{};
    // from_chars takes no leading '+' or blanks, so "+5" and " 5" fail. Trailing characters leave
    // end short of the text's end, and a value out of range sets an error; each case gives
    // nothing.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string requiredOption(const Arguments& parsed, const std::string& name) {
    const auto value = parsed.option(name);
    if (!value || value->empty()) {
        throw missing(name);
    }
    return *value;
}

std::string choiceOption(const Arguments& parsed, const std::string& name, const std::vector<std::string>& choices,
                         const std::optional<std::string>& otherwise) {
    const auto value = parsed.option(name);
    if (!value) {
        if (!otherwise) {
            throw missing(name);
        }
        return *otherwise;
    }
    for (const auto& choice : choices) {
        if (*value == choice) {
            return choice;
        }
    }
    // `otherwise` is used only when the option is absent; a given value outside the choices always
    // throws.
    throw UsageError(name + " must be " + alternatives(choices));
}

std::optional<int> wholeNumber(std::string_view text, int least, int most) {
    const auto value = wholeTextAs<int>(text);
    // Both bounds are inclusive.
    return value && *value >= least && *value <= most ? value : std::nullopt;
}

std::optional<int> wholeNumberOption(const Arguments& parsed, const std::string& name, int least, int most,
                                     const std::string& complaint) {
    const auto text = parsed.option(name);
    // An absent option gives nothing without complaint; only a value that is given but bad throws.
    if (!text) {
        return std::nullopt;
    }
    const auto value = wholeNumber(*text, least, most);
    if (!value) {
        throw UsageError(complaint);
    }
    return value;
}

std::optional<double> numberOption(const Arguments& parsed, const std::string& name, double least, double most,
                                   const std::string& complaint) {
    const auto text = parsed.option(name);
    if (!text) {
        return std::nullopt;
    }
    const auto value = numberText(*text, least, most);
    if (!value) {
        throw UsageError(complaint);
    }
    return value;
}

std::optional<double> numberText(std::string_view text, double least, double most) {
    const auto value = wholeTextAs<double>(text);
    // from_chars accepts forms such as "inf" and "nan", so isfinite is needed to refuse them.
    return value && std::isfinite(*value) && *value >= least && *value <= most ? value : std::nullopt;
}

std::vector<KeyedWhole> keyedWholeOptions(const Arguments& parsed, const std::string& name, int least, int most,
                                          int step, const std::string& complaint) {
    std::vector<KeyedWhole> keyed;
    for (const auto& value : parsed.values(name)) {
        // The first '=' splits the value, so "a=b=3" has key "a" and number text "b=3", which is
        // refused.
        const auto equals = value.find('=');
        const auto number = equals == std::string::npos
                                ? std::nullopt
                                : wholeNumber(std::string_view(value).substr(equals + 1), least, most);
        // The value is refused when it has no '=', an empty key, a bad number or a number that is
        // not a multiple of step. With step 5, "x=15" passes and "x=12" fails.
        if (!number || equals == 0 || *number % step != 0) {
            throw UsageError(complaint);
        }
        // Values keep their given order, and a repeated key gives one entry per value.
        keyed.push_back({value.substr(0, equals), *number});
    }
    return keyed;
}

}  // namespace marivelt::cli
