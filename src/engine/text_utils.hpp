#pragma once

#include <string>
#include <string_view>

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

}  // namespace marivelt
