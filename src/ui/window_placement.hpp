#pragma once

class QWidget;

namespace marivelt {

// Moves a window, sized but not yet shown, to the middle of the screen's
// free area, as every window of the program opens.
void centreOnScreen(QWidget& window);

}  // namespace marivelt
