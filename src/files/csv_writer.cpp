/*
 * Turns texts and shown figures into CSV. csvField quotes a field only when its content needs it,
 * and csvRecord runs each field through csvField, joins them with commas and ends the record with
 * CR LF. csvNumber stands apart: it reshapes a figure as displayed into plain digits with a period
 * as the decimal point.
 */
#include "csv_writer.hpp"

#include "engine/text_utils.hpp"

namespace marivelt {

std::string csvField(std::string_view text) {
    // A tab at either end forces quotes, as a blank does. An empty text is written bare.
    const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' ' || text.front() == '\t' ||
                                           text.back() == '\t'));
    if (!quoted) {
        return std::string(text);
    }
    std::string field = "\"";
    for (const char c : text) {
        // Each quote is doubled, so a"b becomes "a""b".
        field += c == '"' ? "\"\"" : std::string(1, c);
    }
    return field + '"';
}

// An empty vector yields CR LF alone.
std::string csvRecord(const std::vector<std::string>& fields) {
    // A lone empty field in quotes, or the record would be a blank line, which readers skip.
    if (fields.size() == 1 && fields[0].empty()) {
        return "\"\"\r\n";
    }
    std::string record;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        record += (i == 0 ? "" : ",") + csvField(fields[i]);
    }
    return record + "\r\n";
}

std::string csvNumber(std::string_view shown, std::string_view decimalSeparator) {
    std::string_view text = trimBlanks(shown);
    if (!text.empty() && text.back() == '%') {
        text = trimBlanks(text.substr(0, text.size() - 1));
    }
    // Text without a digit, such as "n/a", comes back trimmed, with any trailing percent sign
    // already gone.
    if (text.find_first_of("0123456789") == std::string_view::npos) {
        return std::string(text);
    }
    std::string number;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        number += text.front() == '-' ? "-" : "";
        text.remove_prefix(1);
    }
    // Zeros are dropped only while another digit follows. So "07.5" becomes "7.5" and "00" becomes
    // "0", but "0.5" keeps its zero.
    while (text.size() > 1 && text[0] == '0' && text[1] >= '0' && text[1] <= '9') {
        text.remove_prefix(1);
    }
    const bool separatorFirst = !decimalSeparator.empty() && text.substr(0, decimalSeparator.size()) == decimalSeparator;
    if (separatorFirst || (!text.empty() && text.front() == '.')) {
        number += '0';
    }
    // With "," as the separator, "-5,25%" is trimmed and loses its "%". The "-" is kept, and the
    // ",", read as the separator, becomes "." to give "-5.25". Other characters, a "." among them,
    // are copied as they are.
    while (!text.empty()) {
        if (!decimalSeparator.empty() && text.substr(0, decimalSeparator.size()) == decimalSeparator) {
            number += '.';
            text.remove_prefix(decimalSeparator.size());
        } else {
            number += text.front();
            text.remove_prefix(1);
        }
    }
    return number;
}

}  // namespace marivelt
