#pragma once

namespace marivelt {

// The nearest multiple of 0.1 to the exact value of a single, a half going
// to the even digit (12.25 -> 12.2, 12.75 -> 12.8), kept in single precision.
float roundToTenth(float value);

// floorToWhole, Int: the largest whole number not above the value (Int(-0.5) is -1).
double floorToWhole(double value);

}  // namespace marivelt
