#include "import_command.hpp"

#include "cli/arguments.hpp"
#include "cli/commands.hpp"
#include "files/file_error.hpp"
#include "app/returns_importer.hpp"
#include "cli/json_writer.hpp"
#include "engine/text_encoding.hpp"

#include <filesystem>

namespace marivelt::cli {
namespace {

std::string requiredText(const Arguments& parsed, const std::string& name) {
    const auto value = parsed.option(name);
    if (!value || value->empty()) {
        throw UsageError(name + " is required");
    }
    return *value;
}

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

// "1978 to 1991 left out: <why>": a run of years, newest first, left out for one reason takes one line.
void tellLeftOut(const std::vector<LeftOutYear>& leftOut, std::ostream& err) {
    for (std::size_t start = 0; start < leftOut.size();) {
        std::size_t end = start + 1;
        while (end < leftOut.size() && leftOut[end].why == leftOut[start].why &&
               leftOut[end].year == leftOut[end - 1].year - 1) {
            ++end;
        }
        const std::string years = end - start == 1 ? std::to_string(leftOut[start].year)
                                                   : std::to_string(leftOut[end - 1].year) + " to " +
                                                         std::to_string(leftOut[start].year);
        err << "marivelt-cli: " << years << " left out: " << asUtf8(leftOut[start].why) << '\n';
        start = end;
    }
}

}  // namespace

int importCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const Arguments parsed =
        parseArguments(arguments, {"--force", "--json"}, {"--name", "--type", "--symbol", "--column"});
    if (parsed.operands.size() != 1) {
        throw UsageError("import needs exactly one CSV file");
    }
    const ImportFields fields{requiredText(parsed, "--name"), requiredText(parsed, "--type"),
                              requiredText(parsed, "--symbol")};
    ReturnsImporter import(std::filesystem::current_path());
    if (const auto fault = import.fieldFault(fields)) {
        err << "marivelt-cli: " << asUtf8(*fault) << '\n';
        return kExitBadInput;
    }
    try {
        import.read(parsed.operands[0], parsed.option("--column").value_or(""));
        const std::string fileName = import.fileName(fields);
        // "Replace it?" is answered on the command line, by --force.
        const bool force = parsed.has("--force");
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
    tellLeftOut(import.returns().leftOut, err);
    return kExitOk;
}

}  // namespace marivelt::cli
