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

// Whether the bytes are well-formed UTF-8 that shows as what it holds: no
// control character (U+0000 to U+001F, U+007F to U+009F: line breaks and
// tabs among them), no line or paragraph separator (U+2028, U+2029), no
// mark that turns the direction of the text or hides in it (U+200B to
// U+200F, U+202A to U+202E, U+2060 to U+2069, U+FEFF) and no noncharacter
// (U+FFFE, U+FFFF). A name made a file's name must read the same in the
// folder, in a list and on the screen.
bool isPrintableText(std::string_view bytes);

// Windows-1252 bytes as UTF-8. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) become the control characters of the same
// number, as web browsers read them.
std::string windows1252ToUtf8(std::string_view bytes);

// The text itself when it is valid UTF-8, otherwise read as Windows-1252.
std::string asUtf8(std::string_view bytes);

}  // namespace marivelt
