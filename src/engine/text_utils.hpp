#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace marivelt {

// Names and fields are counted in characters, not bytes, so that a fund
// named with accented letters splits and checks like any other.

std::size_t utf8Length(std::string_view text);

// The last `count` characters, or the whole text when it is shorter.
std::string_view utf8Right(std::string_view text, std::size_t count);

// The first `count` characters, as a text box of that maximum length keeps them.
std::string_view utf8Left(std::string_view text, std::size_t count);

// The text without its last `count` characters (empty when it is shorter).
std::string_view utf8DropRight(std::string_view text, std::size_t count);

// ASCII letters and the Latin-1 capitals (U+00C0 to U+00DE) in lower case.
std::string toLowerCase(std::string_view text);

// Without leading and trailing blanks.
std::string_view trimBlanks(std::string_view text);

// The first of `count` items whose text `textOf` gives an earlier item
// too: (earlier, later), the later one the first such in order, the earlier
// one the first with its text. Nothing when every text is the only one of
// its kind. Takes n log n time and 8 bytes an item, whatever the texts, as
// a file may name a million funds; `count` is below 2^32.
std::optional<std::pair<std::size_t, std::size_t>> firstRepeatedText(
    std::size_t count, const std::function<std::string(std::size_t)>& textOf);

}  // namespace marivelt
