#pragma once

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace marivelt::cli {

// Bad command-line arguments; the message says what is wrong.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A command's arguments: operands in order, "--flag"s, and "--option VALUE"
// (or "--option=VALUE"), and options that may be given many times.
struct Arguments {
    std::vector<std::string> operands;
    std::set<std::string> flags;
    std::map<std::string, std::string> options;
    std::map<std::string, std::vector<std::string>> repeatedOptions;  // values in the order given

    bool has(const std::string& flag) const { return flags.count(flag) > 0; }
    std::optional<std::string> option(const std::string& name) const;
    // Every value of a repeatable option, none when it is not given.
    std::vector<std::string> values(const std::string& name) const;
};

// Throws UsageError for an option outside `flagNames`, `optionNames` and
// `repeatableNames`, an option without its value, or an option of
// `optionNames` given more than once.
Arguments parseArguments(const std::vector<std::string>& arguments, const std::set<std::string>& flagNames,
                         const std::set<std::string>& optionNames, const std::set<std::string>& repeatableNames = {});

}  // namespace marivelt::cli
