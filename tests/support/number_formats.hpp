#pragma once

#include "engine/number_format.hpp"

namespace marivelt {

// The separators of four language settings, as their users write numbers:
// English (as the C locale), German, French (a narrow no-break space,
// U+202F, between groups) and Swiss German (a right single quote, U+2019).
inline const NumberFormat kEnglishNumbers{".", ","};
inline const NumberFormat kGermanNumbers{",", "."};
inline const NumberFormat kFrenchNumbers{",", "\u202f"};
inline const NumberFormat kSwissNumbers{".", "\u2019"};

}  // namespace marivelt
