#pragma once

#include <string_view>

namespace marivelt {

// A rectangle in pixels: a control's place in its window, or a window's on the screen.
struct Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const Place&, const Place&) = default;
};

struct Extent {
    int width = 0;
    int height = 0;

    friend bool operator==(const Extent&, const Extent&) = default;
};

// How a control of a window laid out at a fixed size shares the room the
// window has beyond that size. A control that widens takes the whole extra
// width; one that moves right keeps its width and is pushed over by a
// neighbour on its left that widens. Likewise downwards.
struct Growth {
    bool widen = false;
    bool heighten = false;
    bool moveRight = false;
    bool moveDown = false;
};

// The room beyond the designed size, per direction: actual - designed, or
// 0 when the window is smaller (then nothing shrinks and the window scrolls).
Extent extraRoom(Extent designed, Extent actual);

// A control's place with its share of `extra`: left + extra.width when it
// moves right, width + extra.width when it widens, and the same downwards.
Place grownPlace(Place designed, Growth growth, Extent extra);

// The main window's controls by object name. In the top band the fund
// selectors ("Combo1_k") and the year notice widen while the panel of
// figures and the style grid to their right moves over; below, the report
// viewer ("RTB") takes the extra width and height, and the year, return
// and composite columns ("Text9", "Text1_k", "Text10") the extra height.
// Every other control stays where it was designed.
Growth mainWindowGrowth(std::string_view control);

// A window's place moved and, if it must, shrunk so that it lies wholly
// within the screen's free area: a window saved on a larger screen, or on
// a screen no longer there, opens where the user can reach it.
Place keptOnScreen(Place window, Place screen);

}  // namespace marivelt
