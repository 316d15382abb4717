#pragma once

#include <string>
#include <string_view>

namespace marivelt {

// Our files were first written on systems whose text was Windows-1252, and
// are read as bytes; names and labels we write ourselves are UTF-8. Text
// shown or printed must be valid UTF-8 whichever it was.

// Whether the bytes are well-formed UTF-8: no stray continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);

// Windows-1252 bytes as UTF-8. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same
// number, as web browsers read them.
std::string windows1252ToUtf8(std::string_view bytes);

// The text itself when it is valid UTF-8, otherwise read as Windows-1252.
std::string asUtf8(std::string_view bytes);

}  // namespace marivelt
