/*
 * Lays out window controls when the main window is larger than its designed 794 by 547 size, and
 * keeps saved windows on a screen. extraRoom gives the growth on each axis, never below zero.
 * grownPlace applies that growth to a control's place according to its Growth flags, and
 * mainWindowGrowth looks up those flags by exact control name. keptOnScreen moves a window, or
 * shrinks it when it is larger, so that it lies inside a screen rectangle.
 */
#include "app/window_growth.hpp"

#include <gtest/gtest.h>

#include <string>

namespace marivelt::testing {
namespace {

// Renders a place as "left,top widthxheight" so a failed comparison prints readable values.
std::string shown(const Place& p) {
    return std::to_string(p.left) + "," + std::to_string(p.top) + " " + std::to_string(p.width) + "x" +
           std::to_string(p.height);
}

// The main window is laid out at 794 x 547 pixels below its menu bar.
TEST(WindowGrowthTest, OnlyRoomBeyondTheDesignedSizeIsShared) {
    const Extent designed{794, 547};
    // Each axis is clamped at zero on its own, so a window that is narrower but taller still
    // shares its extra height.
    const std::pair<Extent, Extent> cases[] = {
        {{794, 547}, {0, 0}},   {{1300, 932}, {506, 385}},  // 1300 - 794, 932 - 547
        {{600, 400}, {0, 0}},                               // smaller: nothing shrinks, the window scrolls
        {{700, 600}, {0, 53}},                              // narrower but taller
        {{900, 500}, {106, 0}},
    };
    for (const auto& [actual, extra] : cases) {
        EXPECT_EQ(extraRoom(designed, actual), extra) << actual.width << "x" << actual.height;
    }
}

TEST(WindowGrowthTest, EachSideThatFollowsTakesTheWholeExtra) {
    const Place designed{10, 20, 100, 50};
    const Extent extra{30, 40};
    // widen and heighten add the extra to width and height, moveRight and moveDown add it to left
    // and top, and combined flags act independently.
    const std::pair<Growth, Place> cases[] = {
        {{}, {10, 20, 100, 50}},
        {{.widen = true}, {10, 20, 130, 50}},
        {{.heighten = true}, {10, 20, 100, 90}},
        {{.moveRight = true}, {40, 20, 100, 50}},
        {{.moveDown = true}, {10, 60, 100, 50}},
        {{.widen = true, .heighten = true}, {10, 20, 130, 90}},
        {{.heighten = true, .moveRight = true}, {40, 20, 100, 90}},
    };
    for (const auto& [growth, grown] : cases) {
        EXPECT_EQ(shown(grownPlace(designed, growth, extra)), shown(grown));
    }
    // At the designed size every control stays exactly where it was laid out.
    EXPECT_EQ(grownPlace(designed, {true, true, true, true}, {}), designed);
}

TEST(WindowGrowthTest, MainWindowControlsTakeTheirNamedShare) {
    constexpr Growth kNone{};
    constexpr Growth kWiden{.widen = true};
    constexpr Growth kHeighten{.heighten = true};
    constexpr Growth kRight{.moveRight = true};
    constexpr Growth kBoth{.widen = true, .heighten = true};
    // Both members of each numbered family share one growth, and an empty name gets none.
    const std::pair<const char*, Growth> cases[] = {
        {"Combo1_0", kWiden},  {"Combo1_5", kWiden},   {"yearNotice", kWiden}, {"RTB", kBoth},
        {"Text9", kHeighten},  {"Text1_0", kHeighten}, {"Text1_5", kHeighten}, {"Text10", kHeighten},
        {"Text12", kRight},    {"Text14", kRight},     {"Text3", kRight},      {"Label8_0", kRight},
        {"Label8_17", kRight}, {"Label12_8", kRight},  {"Label20", kRight},    {"Label21", kRight},
        {"Combo2_0", kNone},   {"Combo2_5", kNone},    {"Text7", kNone},       {"Text2", kNone},
        {"Text30", kNone},  // a whole name is no family: Text3 does not stand for Text30
        {"", kNone},
    };
    for (const auto& [name, growth] : cases) {
        const Growth found = mainWindowGrowth(name);
        EXPECT_EQ(found.widen, growth.widen) << name;
        EXPECT_EQ(found.heighten, growth.heighten) << name;
        EXPECT_EQ(found.moveRight, growth.moveRight) << name;
        EXPECT_EQ(found.moveDown, growth.moveDown) << name;
    }
}

TEST(WindowGrowthTest, AWindowIsKeptWhollyOnTheScreen) {
    // The screen place is the usable area; its top starts at 30.
    const Place screen{0, 30, 1280, 994};  // a panel takes the top 30 pixels
    const std::pair<Place, Place> cases[] = {
        {{100, 100, 800, 600}, {100, 100, 800, 600}},
        {{900, 100, 800, 600}, {480, 100, 800, 600}},  // 1280 - 800
        {{100, 700, 800, 600}, {100, 424, 800, 600}},  // 30 + 994 - 600
        {{-50, 0, 800, 600}, {0, 30, 800, 600}},
        {{3000, 2000, 800, 600}, {480, 424, 800, 600}},  // saved on a screen no longer there
        {{10, 40, 1600, 1200}, {0, 30, 1280, 994}},      // saved on a larger screen: shrunk to fit
    };
    for (const auto& [window, kept] : cases) {
        EXPECT_EQ(shown(keptOnScreen(window, screen)), shown(kept)) << shown(window);
    }
    const Place secondScreen{1280, 0, 1920, 1080};
    // The screen's origin need not be zero: the left edge is clamped to 1280.
    EXPECT_EQ(shown(keptOnScreen({100, 100, 800, 600}, secondScreen)), shown({1280, 100, 800, 600}));
}

}  // namespace
}  // namespace marivelt::testing
