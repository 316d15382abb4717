#pragma once

#include <QFont>

class QPainter;

namespace marivelt {

// Sizes on paper, the same on any printer or PDF whatever its resolution.

// Device pixels in a millimetre of the painter's device.
double pixelsPerMillimetre(const QPainter& painter);

// The program's ordinary type at `points`, bold or not.
QFont paperFont(double points, bool bold = false);

}  // namespace marivelt
