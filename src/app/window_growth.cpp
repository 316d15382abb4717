/*
 * Lays out windows designed at a fixed size. extraRoom measures the room beyond that size,
 * mainWindowGrowth picks each main-window control's rule by its name, and grownPlace applies that
 * rule to the control's designed place. keptOnScreen separately fits a saved window onto the
 * screen.
 */
#include "window_growth.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace marivelt {

Extent extraRoom(Extent designed, Extent actual) {
    // Each direction is clamped at 0 on its own: a design of 800x600 shown at 1000x500 gives 200
    // extra width and 0 extra height.
    return {std::max(0, actual.width - designed.width), std::max(0, actual.height - designed.height)};
}

Place grownPlace(Place designed, Growth growth, Extent extra) {
    Place place = designed;
    // The flags add independently, so a control set to both move right and widen would do both by
    // the full extra width.
    if (growth.moveRight) {
        place.left += extra.width;
    }
    if (growth.widen) {
        place.width += extra.width;
    }
    if (growth.moveDown) {
        place.top += extra.height;
    }
    if (growth.heighten) {
        place.height += extra.height;
    }
    return place;
}

Growth mainWindowGrowth(std::string_view control) {
    constexpr Growth kWiden{.widen = true};
    constexpr Growth kHeighten{.heighten = true};
    constexpr Growth kMoveRight{.moveRight = true};
    constexpr Growth kMoveDown{.moveDown = true};
    constexpr Growth kBoth{.widen = true, .heighten = true};
    // Names, or the start of a family of names ("Label8_" for Label8_0 to Label8_17).
    constexpr std::array<std::pair<std::string_view, Growth>, 14> kRules = {{
        {"Combo1_", kWiden},
        {"yearNotice", kWiden},
        {"RTB", kBoth},
        {"Text9", kHeighten},
        {"yearRange", kMoveDown},
        {"Text10", kHeighten},
        {"Text1_", kHeighten},
        {"Text12", kMoveRight},
        {"Text14", kMoveRight},
        {"Text3", kMoveRight},
        {"Label8_", kMoveRight},
        {"Label12_", kMoveRight},
        {"Label20", kMoveRight},
        {"Label21", kMoveRight},
    }};
    for (const auto& [name, growth] : kRules) {
        // A name ending in '_' matches any control that starts with it, while other names must
        // match whole. The first matching rule wins. "Text1_3" matches "Text1_", but "Text10"
        // matches only its own rule, because "Text1_" is not a prefix of it.
        const bool family = name.back() == '_';
        if (family ? control.starts_with(name) : control == name) {
            return growth;
        }
    }
    // An unlisted control gets all flags false, so grownPlace leaves it as designed.
    return {};
}

Place keptOnScreen(Place window, Place screen) {
    Place kept = window;
    // The size is cut to the screen first so the clamp bounds below are never reversed: a
    // 1200-wide window on a 1024-wide screen becomes 1024 wide.
    kept.width = std::min(window.width, screen.width);
    kept.height = std::min(window.height, screen.height);
    // A window at left 900 and 400 wide on a screen spanning 0 to 1024 has an upper bound of 624,
    // so it moves to left 624.
    kept.left = std::clamp(window.left, screen.left, screen.left + screen.width - kept.width);
    kept.top = std::clamp(window.top, screen.top, screen.top + screen.height - kept.height);
    return kept;
}

}  // namespace marivelt
