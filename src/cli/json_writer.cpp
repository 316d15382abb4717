/*
 * Writes the JSON pieces the command line prints: quoted strings, numbers, string arrays and
 * objects built member by member. Strings pass through asUtf8 before escaping. A JsonObject holds
 * its members as text and adds the braces only in text(), so calls to add can be chained.
 */
#include "json_writer.hpp"

#include "engine/text_encoding.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace marivelt::cli {

std::string jsonString(std::string_view text) {
    std::string json = "\"";
    // Escaping runs over the UTF-8 form. Bytes of 0x80 and up pass through unchanged; only the
    // quote, the backslash and control bytes are escaped.
    for (const char c : asUtf8(text)) {
        switch (c) {
        case '"': json += "\\\""; break;
        case '\\': json += "\\\\"; break;
        case '\n': json += "\\n"; break;
        case '\r': json += "\\r"; break;
        case '\t': json += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
                json += escaped;
            } else {
                json += c;
            }
        }
    }
    return json + "\"";
}

namespace {

template <typename Number>
std::string shortestJsonNumber(Number value) {
    // NaN and both infinities become null.
    if (!std::isfinite(value)) {
        return "null";
    }
    // to_chars writes no terminator, so the string is taken from the buffer's start up to the
    // returned end.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

}  // namespace

std::string jsonNumber(double value) { return shortestJsonNumber(value); }
std::string jsonNumber(float value) { return shortestJsonNumber(value); }

std::string jsonStringArray(const std::vector<std::string>& items) {
    std::string json = "[";
    for (const auto& item : items) {
        json += (json.size() > 1 ? "," : "") + jsonString(item);
    }
    return json + "]";
}

JsonObject& JsonObject::add(std::string_view key, std::string_view jsonValue) {
    // A comma goes only between members, so an object with none stays {}.
    if (!members_.empty()) {
        members_ += ",";
    }
    // The key is escaped, but the value is inserted as given, so callers must pass text that is
    // already valid JSON.
    members_ += jsonString(key) + ":" + std::string(jsonValue);
    return *this;
}

JsonObject& JsonObject::addString(std::string_view key, std::string_view text) { return add(key, jsonString(text)); }

}  // namespace marivelt::cli
