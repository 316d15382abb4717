#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace marivelt {

// A drop-down selector: its entries, the position picked (-1 for none) and
// the text it shows.
struct ComboBox {
    std::vector<std::string> entries;
    int position = -1;
    std::string text;

    friend bool operator==(const ComboBox&, const ComboBox&) = default;
};

// A text box whose text is state; one with a maximum length keeps only the
// first characters of whatever is put into it.
class TextBox {
public:
    explicit TextBox(std::string_view text = {}, std::size_t maxLength = 0);

    const std::string& text() const { return text_; }
    bool empty() const { return text_.empty(); }
    void setText(std::string_view text);

    // Appends an item to a multi-line column: the item alone when the box is
    // empty, otherwise CR LF and the item.
    void appendLine(std::string_view item);

    // The items of a multi-line column.
    std::vector<std::string> lines() const;

private:
    std::string text_;
    std::size_t maxLength_;
};

// The ten-fund search's progress box, hidden unless a search runs.
struct ProgressBox {
    std::string text;
    bool visible = false;
};

// How the report viewer shows its whole text.
struct ViewerFormat {
    int pointSize = 8;
    bool bold = false;
    std::uint32_t colour = 0;  // 0xRRGGBB
    bool centred = false;

    friend bool operator==(const ViewerFormat&, const ViewerFormat&) = default;
};

inline constexpr ViewerFormat kWelcomeFormat{13, true, 0x4040C4, true};
inline constexpr ViewerFormat kPlainFormat{8, false, 0x000000, false};

struct ReportViewer {
    std::string text;
    ViewerFormat format;
};

}  // namespace marivelt
