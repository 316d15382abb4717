/*
 * Holds a text box's text, cut by utf8Left to maxLength whenever that is nonzero, and treats it as
 * CR LF separated items for appendLine and lines.
 */
#include "controls.hpp"

#include "engine/text_utils.hpp"

namespace marivelt {

TextBox::TextBox(std::string_view text, std::size_t maxLength) : maxLength_(maxLength) { setText(text); }

void TextBox::setText(std::string_view text) {
    // A maxLength of 0 means no limit.
    text_ = maxLength_ > 0 ? utf8Left(text, maxLength_) : text;
}

void TextBox::appendLine(std::string_view item) {
    if (text_.empty()) {
        setText(item);
    } else {
        // Passing through setText means the length limit also cuts the appended item.
        setText(text_ + "\r\n" + std::string(item));
    }
}

std::vector<std::string> TextBox::lines() const {
    std::vector<std::string> items;
    if (text_.empty()) {
        return items;
    }
    std::size_t start = 0;
    while (true) {
        const auto end = text_.find("\r\n", start);
        // At npos, end - start is so large that substr takes the rest; "a\r\nb" gives "a" and "b",
        // and a trailing CR LF gives a final empty item.
        items.push_back(text_.substr(start, end - start));
        if (end == std::string::npos) {
            return items;
        }
        start = end + 2;
    }
}

}  // namespace marivelt
