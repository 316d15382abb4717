#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace marivelt {

// Our CSV files follow RFC 4180: fields separated by commas, records ended
// by CR LF, UTF-8 text.

// A field as RFC 4180 writes it: in double quotes, its own quotes doubled,
// when it holds a comma, a quote or a line break, or starts or ends with a
// blank (which readers drop outside quotes); as it is otherwise.
std::string csvField(std::string_view text);

// A record: the fields, each as csvField writes it, joined by commas and
// ended by CR LF; a lone empty field is written "" so that the record is
// not a blank line.
std::string csvRecord(const std::vector<std::string>& fields);

// A figure as the window or a report shows it (" 75", "07.5", "12.3%",
// " .15", "-5,25%" with a decimal comma) as a number a spreadsheet reads:
// no blanks, no percent sign, no zeros before the first digit that
// matters, a zero before a leading point, a period as the decimal point.
// The digits are kept as they are, so the figure is the one shown. Text
// without a digit comes back trimmed.
std::string csvNumber(std::string_view shown, std::string_view decimalSeparator = ".");

}  // namespace marivelt
