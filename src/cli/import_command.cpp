/*
 * Carries out the import command. It checks the options, reads a CSV file of yearly returns
 * through ReturnsImporter for one fund or through FundsImport for --wide (one fund per column),
 * saves the fund data files in the working directory, and reports them as names or as JSON. Usage
 * mistakes throw UsageError; faults in the input or the files go to err and give kExitBadInput.
 * Option checks come before any reading, reading comes before year selection or header mapping,
 * and saving comes before any output. In plain mode, the years left out follow the names on the
 * error stream.
 */
#include "import_command.hpp"

#include "cli/arguments.hpp"
#include "cli/commands.hpp"
#include "files/file_error.hpp"
#include "app/funds_import.hpp"
#include "app/returns_importer.hpp"
#include "app/import_years.hpp"
#include "cli/json_writer.hpp"
#include "cli/options.hpp"
#include "engine/text_encoding.hpp"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace marivelt::cli {
namespace {

// An option given with an empty value counts as missing.
std::string requiredText(const Arguments& parsed, const std::string& name) {
    const auto value = parsed.option(name);
    if (!value || value->empty()) {
        throw UsageError(name + " is required");
    }
    return *value;
}

// --delimiter and --decimal: what the command line says of the file's layout.
CsvLayoutChoice layoutChoice(const Arguments& parsed) {
    CsvLayoutChoice layout;
    if (const auto delimiter = parsed.option("--delimiter")) {
        // A tab may be given three ways: as the word, as a real tab character, or as the two
        // characters backslash and t.
        if (*delimiter == "tab" || *delimiter == "\t" || *delimiter == "\\t") {
            layout.fieldSeparator = '\t';
        } else if (delimiter->size() == 1 && std::string_view(",;|").find(delimiter->front()) != std::string_view::npos) {
            layout.fieldSeparator = delimiter->front();
        } else {
            throw UsageError("--delimiter takes \",\", \";\", \"|\" or \"tab\", not " + quotedText(*delimiter));
        }
    }
    if (const auto decimal = parsed.option("--decimal")) {
        if (*decimal != "." && *decimal != ",") {
            throw UsageError("--decimal takes \".\" or \",\", not " + quotedText(*decimal));
        }
        // The check above leaves exactly one character, so front() is the mark. An option that is
        // not given keeps the CsvLayoutChoice default.
        layout.decimalMark = decimal->front();
    }
    return layout;
}

// --from and --to: the first and last year to keep, each a year of four digits.
std::optional<int> yearOption(const Arguments& parsed, const std::string& name) {
    // The range 1000 to 9999 enforces four digits: a negative year, or one with more or fewer
    // digits, falls outside it.
    return wholeNumberOption(parsed, name, 1000, 9999, name + " needs a year of four digits, such as 1995");
}

// Years and returns come from the preview rows as text. Each left_out year is written as a JSON
// string, not a number.
std::string importJson(const std::string& fileName, const ReturnsImporter& import) {
    std::vector<std::string> years;
    std::vector<std::string> returns;
    for (const auto& row : import.preview()) {
        years.push_back(row.year);
        returns.push_back(row.returnText);
    }
    std::string leftOut = "[";
    for (const auto& year : import.returns().leftOut) {
        leftOut += (leftOut.size() > 1 ? "," : "") +
                   JsonObject().addString("year", std::to_string(year.year)).addString("why", year.why).text();
    }
    return JsonObject()
        .addString("file", fileName)
        .add("years", jsonStringArray(years))
        .add("returns", jsonStringArray(returns))
        .add("left_out", leftOut + "]")
        .text();
}

// "<fund>1978 to 1991 left out: <why>": a run of years, newest first, left
// out for one reason takes one line; `fund` names the fund when there are several.
void tellLeftOut(const std::vector<LeftOutYear>& leftOut, std::ostream& err, const std::string& fund = {}) {
    // Worked example, newest first: 1991 A, 1990 A, 1989 A, 1985 A, 1984 B. The first run grows
    // while the reason matches and each year is one below the last, so it stops before 1985 and
    // prints "1989 to 1991". 1985 then stands alone, and 1984 stands alone because its reason
    // differs.
    for (std::size_t start = 0; start < leftOut.size();) {
        std::size_t end = start + 1;
        while (end < leftOut.size() && leftOut[end].why == leftOut[start].why &&
               leftOut[end].year == leftOut[end - 1].year - 1) {
            ++end;
        }
        // The last entry of a run is its oldest year, so a range reads oldest to newest.
        const std::string years = end - start == 1 ? std::to_string(leftOut[start].year)
                                                   : std::to_string(leftOut[end - 1].year) + " to " +
                                                         std::to_string(leftOut[start].year);
        err << "marivelt-cli: " << asUtf8(fund) << years << " left out: " << asUtf8(leftOut[start].why) << '\n';
        start = end;
    }
}

// "HEADER=VALUE,...", as --types and --symbols give a value per column;
// a header may hold "=", so the last one parts it from its value.
std::map<std::string, std::string> valuesByHeader(const Arguments& parsed, const std::string& name) {
    std::map<std::string, std::string> values;
    const auto text = parsed.option(name);
    if (!text) {
        return values;
    }
    std::size_t start = 0;
    // Looping while start <= size also parses an empty last item: an empty value or a trailing
    // comma gives an empty item, which is refused.
    while (start <= text->size()) {
        // With no comma left, find gives npos and min clips it to the end; start then becomes size
        // + 1 and the loop ends.
        const std::size_t end = std::min(text->find(',', start), text->size());
        const std::string item = text->substr(start, end - start);
        const auto equals = item.rfind('=');
        // An item is refused when it has no '=', an empty header or an empty value. "A=B=X" splits
        // into header "A=B" and value "X".
        if (equals == std::string::npos || equals == 0 || equals + 1 == item.size()) {
            throw UsageError(name + " takes HEADER=VALUE items separated by commas, not \"" + item + "\"");
        }
        // A header given twice keeps its last value.
        values[item.substr(0, equals)] = item.substr(equals + 1);
        start = end + 1;
    }
    return values;
}

// Gives each fund named in `values` its type or symbol, in one pass over
// the funds; false, with the header told, when `values` names a column the
// file does not have.
bool applyByHeader(FundsImport& import, const std::map<std::string, std::string>& values,
                   std::string ImportFields::*field, const std::string& csvFile, std::ostream& err) {
    // The set holds views of the keys of `values`, which outlives it for the whole call.
    std::set<std::string_view> found;
    // The loop does no work when nothing was asked for.
    for (std::size_t fund = 0; fund < import.fundCount() && !values.empty(); ++fund) {
        const auto value = values.find(std::string(import.name(fund)));
        if (value != values.end()) {
            // The fields are copied, changed in the one member that `field` points to, and set
            // back whole, so one function serves both typeCode and symbol.
            ImportFields fields = import.fields(fund);
            fields.*field = value->second;
            import.setFields(fund, std::move(fields));
            found.insert(value->first);
        }
    }
    // Only the first missing header is told, first in the map's byte order, and the whole run is
    // refused.
    for (const auto& [header, value] : values) {
        if (found.count(header) == 0) {
            err << "marivelt-cli: " << asUtf8(quotedText(csvFile, kQuotedPathLength)) << " has no column "
                << asUtf8(quotedText(header)) << '\n';
            return false;
        }
    }
    return true;
}

// import WIDE.csv --wide: a fund data file per column and, with --list, a
// fund list naming them in column order; all or none. What goes out is
// written fund by fund, as a file may have a million columns.
int importWide(const Arguments& parsed, std::ostream& out, std::ostream& err) {
    // Options that name a single fund conflict with a per-column import and are refused before
    // anything is read.
    for (const char* single : {"--name", "--symbol", "--column"}) {
        if (parsed.option(single)) {
            throw UsageError(std::string(single) + " does not go with --wide: each column names its fund");
        }
    }
    for (const char* yearEnd : {"--from", "--to"}) {
        if (parsed.option(yearEnd)) {
            throw UsageError(std::string(yearEnd) + " does not go with --wide: the columns may hold different years");
        }
    }
    // --type is required even with --types. applyByHeader runs after readWide, so a --types entry
    // replaces this code for its column.
    const std::string typeCode = requiredText(parsed, "--type");
    const auto types = valuesByHeader(parsed, "--types");
    const auto symbols = valuesByHeader(parsed, "--symbols");
    const auto layout = layoutChoice(parsed);
    const auto list = parsed.option("--list");
    // A --list given with an empty value is refused. When --list is not given at all, the list
    // stays nullopt and no list is written.
    if (list && list->empty()) {
        throw UsageError("--list needs a file name");
    }
    const std::string& csvFile = parsed.operands[0];
    FundsImport import(std::filesystem::current_path());
    try {
        import.readWide(csvFile, typeCode, layout);
        // Headers can be matched only after readWide has read the column names. A bad --types
        // stops the run before --symbols is looked at.
        if (!applyByHeader(import, types, &ImportFields::typeCode, csvFile, err) ||
            !applyByHeader(import, symbols, &ImportFields::symbol, csvFile, err)) {
            return kExitBadInput;
        }
        // The fault is read after both mappings, so it reflects the types and symbols they set.
        if (const auto fault = import.fault()) {
            err << "marivelt-cli: " << asUtf8(*fault) << '\n';
            if (import.symbolClash()) {
                err << "marivelt-cli: --symbols HEADER=SYMBL,... gives a column a symbol of its own\n";
            }
            return kExitBadInput;
        }
        // "Replace it?" is answered on the command line, by --force.
        const bool force = parsed.has("--force");
        std::string kept;
        // The callback is asked about each name save reports as existing. It stores the name for
        // the message and agrees only with --force, so `kept` holds the latest name it was asked
        // about.
        const auto refuseUnlessForced = [force, &kept](const std::string& name) {
            kept = name;
            return force;
        };
        if (!import.save(refuseUnlessForced, list ? std::optional<std::filesystem::path>(*list) : std::nullopt)) {
            err << "marivelt-cli: " << asUtf8(kept) << " exists already; --force replaces it\n";
            return kExitBadInput;
        }
    } catch (const FileError& error) {
        err << "marivelt-cli: " << asUtf8(error.what()) << '\n';
        return kExitBadInput;
    }
    if (parsed.has("--json")) {
        // The JSON is streamed fund by fund instead of built as one JsonObject, so the whole text
        // is never held at once.
        out << "{\"files\":[";
        for (std::size_t k = 0; k < import.fundCount(); ++k) {
            out << (k > 0 ? "," : "") << importJson(import.fileName(k), import.fund(k));
        }
        out << "],\"list\":" << (list ? jsonString(*list) : "null") << "}\n";
        return kExitOk;
    }
    for (std::size_t k = 0; k < import.fundCount(); ++k) {
        out << asUtf8(import.fileName(k)) << '\n';
        // Each fund's left-out years are prefixed with its source(k) and ": ".
        tellLeftOut(import.fund(k).returns().leftOut, err, import.source(k) + ": ");
    }
    if (list) {
        out << asUtf8(*list) << '\n';
    }
    return kExitOk;
}

}  // namespace

int importCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const Arguments parsed = parseArguments(arguments, {"--force", "--json", "--wide"},
                                            {"--name", "--type", "--symbol", "--column", "--types", "--symbols",
                                             "--list", "--delimiter", "--decimal", "--from", "--to"});
    // With exactly one operand, operands[0] exists on both paths below.
    if (parsed.operands.size() != 1) {
        throw UsageError("import needs exactly one CSV file");
    }
    if (parsed.has("--wide")) {
        return importWide(parsed, out, err);
    }
    // Options that only make sense per column are refused on the single-fund path.
    for (const char* wideOnly : {"--types", "--symbols", "--list"}) {
        if (parsed.option(wideOnly)) {
            throw UsageError(std::string(wideOnly) + " goes with --wide only");
        }
    }
    // All three fields are required, and fieldFault checks them before the file is opened.
    const ImportFields fields{requiredText(parsed, "--name"), requiredText(parsed, "--type"),
                              requiredText(parsed, "--symbol")};
    const auto layout = layoutChoice(parsed);
    // Each end is optional; keptYearsOfEnds decides what an open end means.
    const auto from = yearOption(parsed, "--from");
    const auto to = yearOption(parsed, "--to");
    ReturnsImporter import(std::filesystem::current_path());
    if (const auto fault = import.fieldFault(fields)) {
        err << "marivelt-cli: " << asUtf8(*fault) << '\n';
        return kExitBadInput;
    }
    try {
        import.read(parsed.operands[0], parsed.option("--column").value_or(""), layout);
        // Years are chosen from the series after the whole file is read. A fault ends the run
        // before anything is saved.
        if (const auto fault = import.keepYears(keptYearsOfEnds(import.series(), from, to))) {
            err << "marivelt-cli: " << asUtf8(*fault) << '\n';
            return kExitBadInput;
        }
        // The name is taken before saving so that the refusal message can name the file that
        // already exists.
        const std::string fileName = import.fileName(fields);
        // "Replace it?" is answered on the command line, by --force.
        const bool force = parsed.has("--force");
        // The name is already known here, so the callback ignores it and answers with --force
        // alone.
        if (!import.save(fields, [force](const std::string&) { return force; })) {
            err << "marivelt-cli: " << asUtf8(fileName) << " exists already; --force replaces it\n";
            return kExitBadInput;
        }
        if (parsed.has("--json")) {
            out << importJson(fileName, import) << '\n';
            return kExitOk;
        }
        out << asUtf8(fileName) << '\n';
    } catch (const FileError& error) {
        err << "marivelt-cli: " << asUtf8(error.what()) << '\n';
        return kExitBadInput;
    }
    // Reached only in plain mode after a save, so the left-out years follow the printed name.
    tellLeftOut(import.returns().leftOut, err);
    return kExitOk;
}

}  // namespace marivelt::cli
