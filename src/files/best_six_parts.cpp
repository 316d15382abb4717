#include "best_six_parts.hpp"

#include "files/file_error.hpp"
#include "files/text_file.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <map>
#include <sstream>
#include <stdexcept>

namespace marivelt {
namespace {

constexpr const char* kFirstLine = "Marivelt best-six part, version 1";

class Fingerprint {
public:
    void add(std::uint64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            hash_ = (hash_ ^ (value >> (8 * byte) & 0xff)) * 0x100000001b3ULL;
        }
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

std::string limitText(const std::optional<double>& limit) { return limit ? exactText(*limit) : "none"; }

// The file's lines, read one field at a time; every fault names the line.
class PartReader {
public:
    explicit PartReader(const std::filesystem::path& file) : file_(file), lines_(readLines(file)) {}

    // The rest of the next line after "<keyword> ".
    std::string field(const std::string& keyword) {
        const std::string& line = next(keyword);
        if (line.rfind(keyword + " ", 0) != 0) {
            fail("\"" + keyword + " ...\" was expected");
        }
        return line.substr(keyword.size() + 1);
    }

    void exactLine(const std::string& expected) {
        if (next(expected) != expected) {
            fail("\"" + expected + "\" was expected");
        }
    }

    // The space-separated words of a field.
    std::vector<std::string> words(const std::string& keyword) {
        std::istringstream stream(field(keyword));
        std::vector<std::string> words;
        for (std::string word; stream >> word;) {
            words.push_back(word);
        }
        return words;
    }

    template <typename Number>
    Number number(const std::string& text) {
        Number value{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc{} || end != text.data() + text.size()) {
            fail("\"" + text + "\" is not a number");
        }
        return value;
    }

    template <typename Number>
    Number number(const std::string& keyword, Number least, Number most) {
        const Number value = number<Number>(field(keyword));
        if (value < least || value > most) {
            fail("the " + keyword + " is out of range");
        }
        return value;
    }

    std::optional<double> limit(const std::string& keyword) {
        const std::string text = field(keyword);
        return text == "none" ? std::nullopt : std::optional(number<double>(text));
    }

    [[noreturn]] void fail(const std::string& detail) const {
        throw FileError(FileError::Kind::BadValue, file_, line_, detail);
    }

private:
    const std::string& next(const std::string& expected) {
        if (line_ >= static_cast<int>(lines_.size())) {
            throw FileError(FileError::Kind::TooFewLines, file_, line_ + 1,
                            "the file ends where \"" + expected + "\" was expected");
        }
        return lines_[line_++];
    }

    std::filesystem::path file_;
    std::vector<std::string> lines_;
    int line_ = 0;  // lines read so far: the number of the last
};

BestSixEntry readEntry(PartReader& reader, int funds) {
    const auto words = reader.words("result");
    if (words.size() != 16) {
        reader.fail("a result has 16 numbers");
    }
    BestSixEntry entry;
    entry.row.subset = reader.number<std::uint64_t>(words[0]);
    for (int k = 0; k < 6; ++k) {
        const int position = reader.number<int>(words[1 + k]);
        if (position < 1 || position > funds || (k > 0 && position <= entry.row.funds[k - 1] + 1)) {
            reader.fail("the positions of a result must ascend from 1 to the number of funds");
        }
        entry.row.funds[k] = position - 1;
    }
    if (indexOfSubsetOfSix(entry.row.funds, funds) != entry.row.subset) {
        reader.fail("the subset number does not match its positions");
    }
    entry.row.allocationRow = reader.number<int>(words[7]) - 1;
    if (entry.row.allocationRow < 0) {
        reader.fail("table rows count from 1");
    }
    for (int k = 0; k < 6; ++k) {
        entry.weights[k] = reader.number<float>(words[8 + k]);
    }
    entry.row.averageReturn = reader.number<float>(words[14]);
    entry.row.deviation = reader.number<float>(words[15]);
    return entry;
}

// Which field, if any, tells two parts apart as searches.
std::string differingField(const BestSixPart& a, const BestSixPart& b) {
    if (a.fundNames != b.fundNames) {
        return "list of funds";
    }
    if (a.years != b.years || a.dataFingerprint != b.dataFingerprint) {
        return "data";
    }
    if (a.range != b.range) {
        return "range";
    }
    if (a.query.objective != b.query.objective) {
        return "objective";
    }
    if (!(a.query.limits == b.query.limits)) {
        return "limits";
    }
    if (a.query.top != b.query.top) {
        return "top";
    }
    if (a.query.parts != b.query.parts) {
        return "number of parts";
    }
    return {};
}

std::string quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

}  // namespace

std::uint64_t bestSixDataFingerprint(const BestSixInputs& inputs) {
    Fingerprint fingerprint;
    fingerprint.add(inputs.returns.size());
    fingerprint.add(static_cast<std::uint64_t>(inputs.years));
    for (const auto& fund : inputs.returns) {
        for (int y = 0; y < inputs.years; ++y) {
            fingerprint.add(std::bit_cast<std::uint64_t>(fund[y]));
        }
    }
    fingerprint.add(inputs.allocations.size());
    for (const auto& row : inputs.allocations) {
        for (const float w : row) {
            fingerprint.add(std::bit_cast<std::uint32_t>(w));
        }
    }
    return fingerprint.value();
}

void writeBestSixPart(const std::filesystem::path& file, const BestSixPart& part) {
    std::vector<std::string> lines = {
        kFirstLine,
        "range " + std::string(rangeText(part.range)),
        "objective " + std::string(objectiveText(part.query.objective)),
        "max-deviation " + limitText(part.query.limits.maxDeviation),
        "min-return " + limitText(part.query.limits.minReturn),
        "max-weight " + limitText(part.query.limits.maxWeight),
        "top " + std::to_string(part.query.top),
        "part " + std::to_string(part.query.part) + " of " + std::to_string(part.query.parts),
        "years " + std::to_string(part.years),
        "data " + std::to_string(part.dataFingerprint),
        "funds " + std::to_string(part.fundNames.size()),
    };
    for (const auto& name : part.fundNames) {
        lines.push_back("fund " + name);
    }
    lines.push_back("subsets " + std::to_string(part.subsets));
    lines.push_back("rows " + std::to_string(part.rowsSearched));
    lines.push_back("results " + std::to_string(part.entries.size()));
    for (const auto& entry : part.entries) {
        std::string line = "result " + std::to_string(entry.row.subset);
        for (const int position : entry.row.funds) {
            line += " " + std::to_string(position + 1);
        }
        line += " " + std::to_string(entry.row.allocationRow + 1);
        for (const float w : entry.weights) {
            line += " " + exactText(w);
        }
        lines.push_back(line + " " + exactText(entry.row.averageReturn) + " " + exactText(entry.row.deviation));
    }
    lines.push_back("end");
    replaceFile(file, joinLines(lines));
}

BestSixPart readBestSixPart(const std::filesystem::path& file) {
    PartReader reader(file);
    reader.exactLine(kFirstLine);
    BestSixPart part;
    const auto range = rangeNamed(reader.field("range"));
    if (!range) {
        reader.fail("the range must be 5-75 or 10-50");
    }
    part.range = *range;
    const auto objective = objectiveNamed(reader.field("objective"));
    if (!objective) {
        reader.fail("the objective must be return, deviation or ratio");
    }
    part.query.objective = *objective;
    part.query.limits.maxDeviation = reader.limit("max-deviation");
    part.query.limits.minReturn = reader.limit("min-return");
    part.query.limits.maxWeight = reader.limit("max-weight");
    part.query.top = reader.number<int>("top", 1, 1 << 30);
    const auto share = reader.words("part");
    if (share.size() != 3 || share[1] != "of") {
        reader.fail("\"part K of M\" was expected");
    }
    part.query.part = reader.number<int>(share[0]);
    part.query.parts = reader.number<int>(share[2]);
    if (part.query.part < 1 || part.query.part > part.query.parts) {
        reader.fail("a part K of M needs 1 <= K <= M");
    }
    part.years = reader.number<int>("years", 1, 1 << 30);
    part.dataFingerprint = reader.number<std::uint64_t>(reader.field("data"));
    const int funds = reader.number<int>("funds", kFewestFundsForBestSix, kMostFundsForBestSix);
    for (int f = 0; f < funds; ++f) {
        part.fundNames.push_back(reader.field("fund"));
    }
    part.subsets = reader.number<std::uint64_t>(reader.field("subsets"));
    part.rowsSearched = reader.number<std::uint64_t>(reader.field("rows"));
    const int results = reader.number<int>("results", 0, part.query.top);
    for (int r = 0; r < results; ++r) {
        part.entries.push_back(readEntry(reader, funds));
        if (part.entries.back().row.subset % part.query.parts != static_cast<std::uint64_t>(part.query.part - 1)) {
            reader.fail("the subset belongs to another part");
        }
    }
    reader.exactLine("end");
    return part;
}

BestSixOutcome mergeBestSixParts(const std::vector<std::filesystem::path>& files) {
    if (files.empty()) {
        throw std::invalid_argument("a merge needs the files of its parts");
    }
    std::vector<BestSixPart> parts;
    std::map<int, std::filesystem::path> fileOfPart;
    for (const auto& file : files) {
        parts.push_back(readBestSixPart(file));
        const BestSixPart& part = parts.back();
        const std::string differs = differingField(parts.front(), part);
        if (!differs.empty()) {
            throw FileError(FileError::Kind::BadValue, file, 0,
                            "a part of another search than " + quoted(files.front()) + ": the " + differs +
                                " differs");
        }
        const auto [found, added] = fileOfPart.emplace(part.query.part, file);
        if (!added) {
            throw FileError(FileError::Kind::BadValue, file, 0,
                            "part " + std::to_string(part.query.part) + " of " + std::to_string(part.query.parts) +
                                " again: " + quoted(found->second) + " is that part");
        }
    }
    const BestSixPart& first = parts.front();
    for (int k = 1; k <= first.query.parts; ++k) {
        if (fileOfPart.count(k) == 0) {
            throw FileError(FileError::Kind::TooFewLines, files.front(), 0,
                            "part " + std::to_string(k) + " of " + std::to_string(first.query.parts) +
                                " of this search is missing");
        }
    }
    BestSixOutcome outcome{first.fundNames, first.query.objective, first.query.limits, first.years, 0, 0, {}, {}};
    for (const auto& part : parts) {
        outcome.subsets += part.subsets;
        outcome.rowsSearched += part.rowsSearched;
        outcome.entries.insert(outcome.entries.end(), part.entries.begin(), part.entries.end());
    }
    std::sort(outcome.entries.begin(), outcome.entries.end(), [&](const BestSixEntry& a, const BestSixEntry& b) {
        return ranksBefore(a.row, b.row, first.query.objective);
    });
    if (outcome.entries.size() > static_cast<std::size_t>(first.query.top)) {
        outcome.entries.resize(first.query.top);
    }
    return outcome;
}

}  // namespace marivelt
