#include "text_utils.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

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

std::optional<std::pair<std::size_t, std::size_t>> firstRepeatedText(
    std::size_t count, const std::function<std::string(std::size_t)>& textOf) {
    // Items ordered by a hash of their text, then by the text itself (only
    // hashes that are equal call for the texts), then by position: items of
    // one text end up side by side, the earliest first. 32 bits of hash and
    // of position keep an item in 8 bytes; hashes that meet by chance cost a
    // comparison of texts, nothing more.
    struct Item {
        std::uint32_t hash;
        std::uint32_t position;
    };
    const auto hashOf = [&textOf](std::size_t k) {
        const std::size_t hash = std::hash<std::string>{}(textOf(k));
        return static_cast<std::uint32_t>(hash ^ (hash >> 32));
    };
    std::vector<Item> items;
    items.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
        items.push_back({hashOf(k), static_cast<std::uint32_t>(k)});
    }
    std::sort(items.begin(), items.end(), [&textOf](const Item& a, const Item& b) {
        if (a.hash != b.hash) {
            return a.hash < b.hash;
        }
        const std::string textA = textOf(a.position);
        const std::string textB = textOf(b.position);
        return textA != textB ? textA < textB : a.position < b.position;
    });
    std::optional<std::pair<std::size_t, std::size_t>> first;
    for (std::size_t start = 0; start < items.size();) {
        std::size_t end = start + 1;
        if (end < items.size() && items[end].hash == items[start].hash) {
            const std::string text = textOf(items[start].position);
            while (end < items.size() && items[end].hash == items[start].hash && textOf(items[end].position) == text) {
                ++end;
            }
        }
        // A run's second item is its first repeat.
        if (end - start >= 2 && (!first || items[start + 1].position < first->second)) {
            first = std::pair<std::size_t, std::size_t>{items[start].position, items[start + 1].position};
        }
        start = end;
    }
    return first;
}

}  // namespace marivelt
