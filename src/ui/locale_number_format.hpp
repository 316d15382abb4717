#pragma once

#include "engine/number_format.hpp"

#include <QLocale>

namespace marivelt {

// How `locale` writes numbers for a person: its decimal separator and its
// digit group separator, as UTF-8 ("," and "." for German, "," and a narrow
// no-break space for French, "." and "’" for Swiss German).
NumberFormat numberFormatOf(const QLocale& locale);

}  // namespace marivelt
