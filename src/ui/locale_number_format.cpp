#include "locale_number_format.hpp"

namespace marivelt {

NumberFormat numberFormatOf(const QLocale& locale) {
    NumberFormat format;
    format.decimalSeparator = locale.decimalPoint().toStdString();
    format.groupSeparator = locale.groupSeparator().toStdString();
    // A locale that names no decimal separator still needs one that is not a digit group's.
    if (format.decimalSeparator.empty() || format.decimalSeparator == format.groupSeparator) {
        format = NumberFormat{};
    }
    return format;
}

}  // namespace marivelt
