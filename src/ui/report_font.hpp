#pragma once

#include <QFont>

namespace marivelt {

// Whether every character a report uses, printable ASCII, takes the same
// advance in `font`, so that the report's columns line up. Qt's fixed-pitch
// flag does not tell: it reads the spacing the font declares, and Noto Sans
// Mono, evenly spaced in ASCII, declares none.
bool hasEvenAdvances(const QFont& font);

// `preferred` when its advances are even; otherwise the first monospaced
// family of this machine that is, in preferred's size and style; or
// `preferred` when none is.
QFont withEvenAdvances(const QFont& preferred);

// The report window's type: the system's fixed font, in a size large
// enough to read, with even advances wherever the machine has such a type.
QFont reportFont();

}  // namespace marivelt
