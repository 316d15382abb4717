#include "year_notices.hpp"

#include <map>

namespace marivelt {
namespace {

// "fund 2", "funds 1 and 3", "funds 1, 3 and 4".
std::string fundNumbers(const std::vector<int>& slots) {
    std::string text = slots.size() == 1 ? "fund " : "funds ";
    for (std::size_t i = 0; i < slots.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == slots.size() ? " and " : ", ") + std::to_string(slots[i] + 1);
    }
    return text;
}

}  // namespace

std::string differentYearsHeadline(const MainState& state) {
    if (!state.allSixLoaded) {
        return {};
    }
    // Year labels are four characters, so their text order is their year order.
    std::map<std::string, std::vector<int>, std::greater<>> slotsByNewestYear;
    for (int i = 0; i < 6; ++i) {
        slotsByNewestYear[state.fundTable.at(i, 0).yearLabel].push_back(i);
    }
    if (slotsByNewestYear.size() < 2) {
        return {};
    }
    std::string text = "The funds end in different years: ";
    bool first = true;
    for (const auto& [year, slots] : slotsByNewestYear) {
        text += (first ? "" : "; ") + fundNumbers(slots) + " in " + year;
        first = false;
    }
    return text + ".";
}

std::vector<std::string> differentYearsNotices(const MainState& state) {
    const std::string headline = differentYearsHeadline(state);
    if (headline.empty()) {
        return {};
    }
    return {headline + " Their returns are paired line by line, newest first, so a line combines different years; "
                       "the Year column shows the years of fund 1."};
}

}  // namespace marivelt
