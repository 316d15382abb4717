/*
 * Splits a command's words into operands, flags, single-valued options and repeatable options in
 * one left-to-right pass. The caller says which "--" names belong to which kind, and the Arguments
 * accessors then read the result. An option's value comes after "=" in the same word, or else it
 * is the whole next word, which the pass then consumes.
 */
#include "arguments.hpp"

namespace marivelt::cli {

// Returns a copy of the stored value; an option that was never given gives nullopt rather than an
// empty string, so "--out=" (an empty value) can still be told apart from a missing --out.
std::optional<std::string> Arguments::option(const std::string& name) const {
    const auto found = options.find(name);
    return found == options.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::vector<std::string> Arguments::values(const std::string& name) const {
    const auto found = repeatedOptions.find(name);
    return found == repeatedOptions.end() ? std::vector<std::string>() : found->second;
}

Arguments parseArguments(const std::vector<std::string>& arguments, const std::set<std::string>& flagNames,
                         const std::set<std::string>& optionNames, const std::set<std::string>& repeatableNames) {
    Arguments parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Any word not starting with "--" is an operand, including "-" and "-x"; a word already
        // taken as an option's value never reaches this test, because the value branch below
        // advances i past it.
        if (argument.rfind("--", 0) != 0) {
            parsed.operands.push_back(argument);
            continue;
        }
        const auto equals = argument.find('=');
        // Without '=' the find gives npos and substr takes the whole word, so "--json" yields the
        // name "--json" and "--out=r.txt" yields "--out".
        const std::string name = argument.substr(0, equals);
        // A flag only counts when written bare: "--json=yes" falls through and is refused as
        // unknown unless the name is also an option; a repeated flag is simply inserted again,
        // with no error.
        if (flagNames.count(name) > 0 && equals == std::string::npos) {
            parsed.flags.insert(name);
        } else if (optionNames.count(name) > 0 || repeatableNames.count(name) > 0) {
            const bool repeatable = repeatableNames.count(name) > 0;
            // Which of two values was meant cannot be told.
            if (!repeatable && parsed.options.count(name) > 0) {
                throw UsageError(name + " is given more than once");
            }
            std::string value;
            if (equals != std::string::npos) {
                value = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                // The next word is taken whatever it looks like, so "--out --json" makes "--json"
                // the value of --out rather than a flag.
                value = arguments[++i];
            } else {
                throw UsageError(name + " needs a value");
            }
            if (repeatable) {
                parsed.repeatedOptions[name].push_back(value);
            } else {
                parsed.options[name] = value;
            }
        } else {
            throw UsageError("unknown option " + argument);
        }
    }
    return parsed;
}

}  // namespace marivelt::cli
