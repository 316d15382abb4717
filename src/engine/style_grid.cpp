/*
 * Maps two-letter fund type codes to the 29 style-grid cells and back, names each cell from the
 * grid headings, and tallies six funds' weights into the grid captions. Each tally step writes a
 * fund as text and reads it back, so the captions hold numbers as that text form renders them.
 */
#include "style_grid.hpp"

#include "engine/number_reading.hpp"
#include "engine/number_text.hpp"
#include "engine/text_utils.hpp"

namespace marivelt {
namespace {

constexpr std::array<char, 3> kGridLetters = {'s', 'i', 'b'};

// The grid's headings: the stock grids' rows are sizes and their columns
// styles; the bond grid's rows are credit and its columns maturities.
constexpr std::array<const char*, 3> kGridNames = {"Domestic stock", "International stock", "Bonds"};
constexpr std::array<const char*, 3> kStockSizes = {"large", "medium", "small"};
constexpr std::array<const char*, 3> kStockStyles = {"value", "blend", "growth"};
constexpr std::array<const char*, 3> kBondCredit = {"treasury and agency", "investment grade corporate",
                                                    "below investment grade"};
constexpr std::array<const char*, 3> kBondMaturities = {"short", "medium", "long"};

}  // namespace

std::optional<int> styleCellIndex(std::string_view code) {
    if (code == "mm") {
        return 27;
    }
    if (code == "it") {
        return 28;
    }
    // Any other code must be a grid letter and a digit 1 to 9: "s5" gives 0 x 9 + 4 = 4, and "b1"
    // gives 18.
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

std::string styleCellMeaning(int index) {
    if (index == 27) {
        return "Money market";
    }
    if (index == 28) {
        return "Unknown";
    }
    // Index 14 is grid 1, row 5 / 3 = 1 and column 2: international stock, medium growth.
    const int grid = index / 9;
    const int row = index % 9 / 3;
    const int column = index % 3;
    if (grid == 2) {
        return std::string(kGridNames[grid]) + ", " + kBondCredit[row] + ", " + kBondMaturities[column];
    }
    return std::string(kGridNames[grid]) + ", " + kStockSizes[row] + " " + kStockStyles[column];
}

std::string typeCodeWithMeaning(std::string_view code) {
    const auto index = styleCellIndex(code);
    return index ? std::string(code) + " \u2013 " + styleCellMeaning(*index) : std::string(code);
}

std::string styleCellCode(int index) {
    if (index == 27) {
        return "mm";
    }
    if (index == 28) {
        return "it";
    }
    // The letter comes from index / 9 and the digit from index % 9; 27 and 28, which lie in no
    // grid, return earlier.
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
        // The first two characters serve as the code; the rest of the item is read as the weight
        // and multiplied by 100.
        const std::string item = codes[i] + signSpacedText(weights[i]);
        const std::string_view code = utf8Left(item, 2);
        const double percentage = readLeadingNumber(std::string_view(item).substr(code.size())) * 100;
        // A code that names no cell adds nothing. A cell named twice sums through its own caption,
        // so funds in s1 at 0.15 and 0.20 leave it at 35.
        if (const auto cell = styleCellIndex(code)) {
            captions[*cell] = signSpacedText(readLeadingNumber(captions[*cell]) + percentage);
        }
    }
    return captions;
}

}  // namespace marivelt
