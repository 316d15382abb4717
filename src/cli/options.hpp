#pragma once

#include "cli/arguments.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marivelt::cli {

// The value of option `name`. Throws UsageError "NAME is required" when it
// is missing or empty.
std::string requiredOption(const Arguments& parsed, const std::string& name);

// The value of option `name`, which must be one of `choices`; `otherwise`
// when the option is not given, and without `otherwise` the option is
// required. Throws UsageError "NAME is required" or "NAME must be A, B or C".
std::string choiceOption(const Arguments& parsed, const std::string& name, const std::vector<std::string>& choices,
                         const std::optional<std::string>& otherwise = std::nullopt);

// `text` as a whole number from `least` to `most`: decimal digits, a minus
// in front allowed, nothing else; nothing when it is not one.
std::optional<int> wholeNumber(std::string_view text, int least, int most);

// The value of option `name` as wholeNumber reads it; nothing when the
// option is not given. Throws UsageError(complaint) for any other value.
std::optional<int> wholeNumberOption(const Arguments& parsed, const std::string& name, int least, int most,
                                     const std::string& complaint);

// The value of option `name` as a finite number from `least` to `most`, in
// the form "12.5", "-3" or "1e2" (a minus in front allowed, no blanks);
// nothing when the option is not given. Throws UsageError(complaint) for
// any other value.
std::optional<double> numberOption(const Arguments& parsed, const std::string& name, double least, double most,
                                   const std::string& complaint);

// `text` as a finite number from `least` to `most`, in the form numberOption
// takes; nothing when it is not one.
std::optional<double> numberText(std::string_view text, double least, double most);

// A value "KEY=NUMBER" of a repeatable option.
struct KeyedWhole {
    std::string key;
    int number = 0;
};

// Every value of the repeatable option `name` as KEY=NUMBER, the number as
// wholeNumber reads it from `least` to `most` and a multiple of `step`, in
// the order given. Throws UsageError(complaint) for any other value.
std::vector<KeyedWhole> keyedWholeOptions(const Arguments& parsed, const std::string& name, int least, int most,
                                          int step, const std::string& complaint);

}  // namespace marivelt::cli
