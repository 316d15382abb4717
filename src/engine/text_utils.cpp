#include "text_utils.hpp"

namespace marivelt {
namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte offset where the last `count` characters begin.
std::size_t offsetOfLast(std::string_view text, std::size_t count) {
    std::size_t offset = text.size();
    while (count > 0 && offset > 0) {
        --offset;
        while (offset > 0 && isContinuationByte(text[offset])) {
            --offset;
        }
        --count;
    }
    return offset;
}

}  // namespace

std::size_t utf8Length(std::string_view text) {
    std::size_t length = 0;
    for (const char c : text) {
        length += isContinuationByte(c) ? 0 : 1;
    }
    return length;
}

std::string_view utf8Right(std::string_view text, std::size_t count) {
    return text.substr(offsetOfLast(text, count));
}

std::string_view utf8Left(std::string_view text, std::size_t count) {
    const std::size_t length = utf8Length(text);
    return length <= count ? text : text.substr(0, offsetOfLast(text, length - count));
}

std::string_view utf8DropRight(std::string_view text, std::size_t count) {
    if (utf8Length(text) <= count) {
        return {};
    }
    return text.substr(0, offsetOfLast(text, count));
}

std::string toLowerCase(std::string_view text) {
    std::string lower(text);
    for (std::size_t i = 0; i < lower.size(); ++i) {
        const auto c = static_cast<unsigned char>(lower[i]);
        if (c >= 'A' && c <= 'Z') {
            lower[i] = static_cast<char>(c + ('a' - 'A'));
        } else if (c == 0xC3 && i + 1 < lower.size()) {
            // U+00C0..U+00DE, except the multiplication sign U+00D7.
            const auto next = static_cast<unsigned char>(lower[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97) {
                lower[i + 1] = static_cast<char>(next + 0x20);
            }
            ++i;
        }
    }
    return lower;
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace marivelt
