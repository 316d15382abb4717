#include "style_grid.hpp"

#include "engine/number_reading.hpp"
#include "engine/number_text.hpp"
#include "engine/text_utils.hpp"

namespace marivelt {
namespace {

constexpr std::array<char, 3> kGridLetters = {'s', 'i', 'b'};

}  // namespace

std::optional<int> styleCellIndex(std::string_view code) {
    if (code == "mm") {
        return 27;
    }
    if (code == "it") {
        return 28;
    }
    if (code.size() != 2 || code[1] < '1' || code[1] > '9') {
        return std::nullopt;
    }
    for (int grid = 0; grid < 3; ++grid) {
        if (code[0] == kGridLetters[grid]) {
            return grid * 9 + (code[1] - '1');
        }
    }
    return std::nullopt;
}

std::string styleCellCode(int index) {
    if (index == 27) {
        return "mm";
    }
    if (index == 28) {
        return "it";
    }
    return {kGridLetters[index / 9], static_cast<char>('1' + index % 9)};
}

StyleCaptions resetStyleCaptions() {
    StyleCaptions captions;
    captions.fill("0");
    return captions;
}

StyleCaptions tallyStyleGrid(const std::array<std::string, 6>& codes, const std::array<double, 6>& weights) {
    StyleCaptions captions = resetStyleCaptions();
    // Each fund is first written as an item, code then weight in Str form
    // ("s1 .15"), and read back: the tally adds what the item says.
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const std::string item = codes[i] + signSpacedText(weights[i]);
        const std::string_view code = utf8Left(item, 2);
        const double percentage = readLeadingNumber(std::string_view(item).substr(code.size())) * 100;
        if (const auto cell = styleCellIndex(code)) {
            captions[*cell] = signSpacedText(readLeadingNumber(captions[*cell]) + percentage);
        }
    }
    return captions;
}

}  // namespace marivelt
