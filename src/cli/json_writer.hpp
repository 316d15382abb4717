#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace marivelt::cli {

// A JSON string literal, quotes included. Text that is not UTF-8 is read
// as Windows-1252, so the output is always valid UTF-8.
std::string jsonString(std::string_view text);

// A JSON number in the fewest digits that read back as the same double,
// or the same single for a float ("14.66378"); null for a value that is
// not finite, which JSON has no number for.
std::string jsonNumber(double value);
std::string jsonNumber(float value);

// A JSON array of strings.
std::string jsonStringArray(const std::vector<std::string>& items);

// Builds one JSON object member by member, in the order they are added.
class JsonObject {
public:
    JsonObject& add(std::string_view key, std::string_view jsonValue);
    JsonObject& addString(std::string_view key, std::string_view text);
    std::string text() const { return "{" + members_ + "}"; }

private:
    std::string members_;
};

}  // namespace marivelt::cli
