/*
 * Builds the names and tips shown for funds from data file names. A lower-case selector text is
 * matched back to its fund list entry, and readableFundName extracts the fund name part.
 * legendLabel shortens names to fit a legend.
 */
#include "fund_display_name.hpp"

#include "engine/style_grid.hpp"
#include "engine/text_utils.hpp"
#include "files/fund_file_name.hpp"

#include <algorithm>

namespace marivelt {
namespace {

constexpr std::size_t kExtensionLength = 4;  // ".mfd"

}  // namespace

std::string fundDisplayName(std::string_view selectorText, const std::vector<std::string>& fundList) {
    const auto listed = std::find_if(fundList.begin(), fundList.end(), [selectorText](const std::string& file) {
        // Only the entry is lowercased. selectorText is compared as given, so it must already be
        // lower case to match.
        return toLowerCase(utf8DropRight(file, kExtensionLength)) == selectorText;
    });
    // Without a match the selector text gets ".mfd" back, so readableFundName can still split it.
    const std::string fileName = listed != fundList.end() ? *listed : std::string(selectorText) + ".mfd";
    const std::string name = readableFundName(fileName);
    // A name equal to the whole file name is taken to mean no name part was found, and the
    // selector text is shown instead.
    return name == fileName ? std::string(selectorText) : name;
}

std::string fundTypeTip(std::string_view selectorText) {
    const std::string code = fundTypeCode(selectorText);
    // A code styleCellIndex finds no cell for is no style grid type, so it gets no tip.
    if (!styleCellIndex(code)) {
        return {};
    }
    std::string tip = "Type: ";
    tip.append(typeCodeWithMeaning(code));
    return tip;
}

std::array<std::string, 6> loadedFundDisplayNames(const MainState& state) {
    std::array<std::string, 6> names;
    for (std::size_t slot = 0; slot < names.size(); ++slot) {
        names[slot] = fundDisplayName(state.loadedFundNames[slot], state.fundList);
    }
    return names;
}

std::string legendLabel(std::string_view name, std::size_t mostCharacters) {
    if (utf8Length(name) <= mostCharacters) {
        return std::string(name);
    }
    // One character is kept for the ellipsis, and the blanks before it are trimmed. With 8 as the
    // limit, "Sample Growth" cuts to "Sample " and shows as "Sample…".
    return std::string(trimBlanks(utf8Left(name, mostCharacters - 1))) + "\xE2\x80\xA6";
}

}  // namespace marivelt
