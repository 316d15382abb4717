#pragma once

#include <QRect>

namespace marivelt {

// Places and sizes are laid out in twips, as the window was designed:
// 15 twips make a pixel at 96 dots per inch; Qt scales for other screens.
constexpr int fromTwips(int twips) { return (twips + 7) / 15; }

inline QRect twipsRect(int left, int top, int width, int height) {
    return {fromTwips(left), fromTwips(top), fromTwips(width), fromTwips(height)};
}

}  // namespace marivelt
