#pragma once

namespace marivelt {

// The nearest singles to x: at or above, at or below, and strictly above
// or below. Rounding a double to a single is monotonic, so a value known
// to lie below x rounds to at most floatAtOrAbove(x).
float floatAtOrAbove(double x);
float floatAtOrBelow(double x);
double floatAbove(double x);
double floatBelow(double x);

}  // namespace marivelt
