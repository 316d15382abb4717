/*
 * Writes, reads, checks and merges the part files of a best-six search that is split into parts.
 * writeBestSixPart puts a header (range, objective, limits, class shares, top, part K of M, years,
 * data fingerprint, funds, include and exclude positions, counts) and the ranked result lines into
 * text, then ends with "end" and a checksum line over every earlier line. readPart walks the same
 * lines in the same order through PartReader and checks each field against the header and the
 * search's rules. mergeBestSixParts reads every part, refuses parts of another search, repeated
 * parts and missing parts, checks the weights against the table and, when given a folder of funds,
 * the figures against the funds. It then ranks all the results together and keeps the top.
 */
#include "best_six_parts.hpp"

#include "engine/best_six_objectives.hpp"
#include "files/file_error.hpp"
#include "files/fund_file_name.hpp"
#include "files/fund_list_file.hpp"
#include "files/text_file.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace marivelt {
namespace {

// The first line a part must have to be read. The two older first lines below are matched only to
// give a clearer fault.
constexpr const char* kFirstLine = "Marivelt best-six part, version 3";
// The first line of parts written before they ended with a checksum.
constexpr const char* kFirstLineWithoutChecksum = "Marivelt best-six part, version 1";
// The first line of parts written before they carried class and fund limits.
constexpr const char* kFirstLineWithoutClasses = "Marivelt best-six part, version 2";
// Ends in a space: the checksum line is this keyword followed directly by sixteen hexadecimal
// digits, and a prefix test for it separates a whole file from one cut short.
constexpr const char* kChecksumKeyword = "checksum ";

// A 64-bit running hash. Each byte is xored into the state, and the state is then multiplied by a
// fixed constant, so the result depends on the order of the bytes as well as on their values.
class Fingerprint {
public:
    // Its eight bytes, the lowest first.
    void add(std::uint64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            // Shifts bind tighter than &, so this takes the byte numbered `byte` from the lowest:
            // 0x0102 adds 0x02, then 0x01, then six zero bytes.
            addByte(value >> (8 * byte) & 0xff);
        }
    }
    void addByte(std::uint64_t byte) { hash_ = (hash_ ^ byte) * 0x100000001b3ULL; }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// "none" marks an absent limit. PartReader::limitOf turns it back into nullopt.
std::string limitText(const std::optional<double>& limit) { return limit ? exactText(*limit) : "none"; }

// "class bond 30 none": a class's least and largest share.
std::string classLine(int fundClass, const ClassShareLimit& limit) {
    return std::string("class ") + fundClassText(static_cast<FundClass>(fundClass)) + " " + limitText(limit.atLeast) +
           " " + limitText(limit.atMost);
}

// "include 3 7" or "include none": positions from 1.
std::string positionsLine(const std::string& keyword, const std::vector<int>& positions) {
    std::string line = keyword;
    for (const int p : positions) {
        // Positions are stored from 0 and written from 1: {2, 6} is written "include 3 7".
        line += " " + std::to_string(p + 1);
    }
    // An empty list still gets a word after the keyword, so that readPositions can tell "none"
    // apart from a line that lacks its value.
    return positions.empty() ? line + " none" : line;
}

template <typename Number>
std::string spanText(Number least, Number most) {
    // An en dash between the bounds: spanText(1, 11628) gives "1–11628".
    return std::to_string(least) + "\u2013" + std::to_string(most);
}

// A whole number's digits for a message, cut when too long to be of use.
std::string digitsShown(const std::string& text) {
    // Longer digit runs are cut at kQuotedTextLength and marked with an ellipsis, so a fault about
    // a huge number stays readable.
    if (text.size() <= kQuotedTextLength) {
        return text;
    }
    std::string shown = text.substr(0, kQuotedTextLength);
    return shown.append("\u2026");
}

// Sixteen hexadecimal digits, zeros in front.
std::string hexText(std::uint64_t value) {
    char digits[16];
    // to_chars writes the digits at the front of the buffer without leading zeros, in lowercase;
    // 16 characters always hold 64 bits. The zeros put in front number 16 minus the digits
    // written: 0xff gives fourteen zeros and then "ff".
    const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
    return std::string(digits + sizeof digits - end, '0') + std::string(digits, end);
}

// The objectives' words as a part file's fault lists them: "a, b or c".
std::string partObjectiveWords() {
    std::string text;
    for (std::size_t k = 0; k < kBestSixObjectives.size(); ++k) {
        // The separator goes before each word: nothing before the first, " or " before the last,
        // and ", " otherwise. Three words give "a, b or c"; one word gives "a".
        text += k == 0 ? "" : k + 1 == kBestSixObjectives.size() ? " or " : ", ";
        text += kBestSixObjectives[k].batchWord;
    }
    return text;
}

// The file's lines, read one field at a time; every fault names the line.
class PartReader {
public:
    // The whole file is read into lines up front. line_ counts the lines used, so every fault can
    // name the line just read.
    explicit PartReader(const std::filesystem::path& file) : file_(file), lines_(readLines(file)) {}

    // The first line is this version's, and the last is the checksum of
    // the lines before it: the file is whole and as it was written.
    void checkVersionAndChecksum() {
        // line_ is moved to 1 before failing, so that the fault names the first line.
        if (!lines_.empty() && lines_.front() == kFirstLineWithoutChecksum) {
            ++line_;
            fail("the part was written by an older version of marivelt-cli, without a checksum: search this part "
                 "again");
        }
        if (!lines_.empty() && lines_.front() == kFirstLineWithoutClasses) {
            ++line_;
            fail(
                "the part was written by an older version of marivelt-cli, without class and fund limits: search "
                "this part again");
        }
        // exactLine uses up the first line and throws when it is not this version's; an empty file
        // throws there too. So lines_.back() below always has a line to look at.
        exactLine(kFirstLine);
        const int last = static_cast<int>(lines_.size());
        // rfind with position 0 only finds a match that starts at 0, so this is a prefix test.
        if (lines_.back().rfind(kChecksumKeyword, 0) != 0) {
            throw FileError(FileError::Kind::TooFewLines, file_, last,
                            "the file does not end with its checksum line: it was cut short");
        }
        // The checksum covers every line before the last, the first line and "end" included. These
        // are the same lines writeBestSixPart hashes.
        const std::vector<std::string> content(lines_.begin(), lines_.end() - 1);
        if (lines_.back() != bestSixPartChecksumLine(content)) {
            throw FileError(FileError::Kind::BadValue, file_, last,
                            "the checksum does not match the content: the file was changed or damaged after it was "
                            "written");
        }
        // The checksum line is dropped, so the field readers can never take it for content.
        lines_.pop_back();
    }

    // The rest of the next line after "<keyword> ".
    std::string field(const std::string& keyword) {
        const std::string& line = next(keyword);
        // The keyword must be followed by a space, so "top" does not match "topper 3", and a bare
        // "top" with no value fails.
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
        // operator>> splits on any run of whitespace, so "part  2 of 3" gives three words, and an
        // empty field gives none.
        std::istringstream stream(field(keyword));
        std::vector<std::string> words;
        for (std::string word; stream >> word;) {
            words.push_back(word);
        }
        return words;
    }

    // A whole number from `least` to `most`, `what` naming it in a fault:
    // "the table row 0 is outside 1–11628".
    template <typename Number>
    Number whole(const std::string& text, const std::string& what, Number least, Number most) {
        Number value{};
        // from_chars takes no leading whitespace and no "+", so " 5" and "+5" are not whole
        // numbers here.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        const bool whollyRead = end == text.data() + text.size();
        // Text that was read to its end but did not fit in Number is a number too large. It is
        // reported as outside the span, with its digits cut. A partial read is reported instead as
        // not a whole number.
        if (whollyRead && error == std::errc::result_out_of_range) {
            fail("the " + what + " " + digitsShown(text) + " is outside " + spanText(least, most));
        }
        if (error != std::errc{} || !whollyRead) {
            fail("the " + what + " " + quotedText(text) + " is not a whole number");
        }
        // For anyWhole the bounds span the whole type, so this check cannot fail there.
        if (value < least || value > most) {
            fail("the " + what + " " + std::to_string(value) + " is outside " + spanText(least, most));
        }
        return value;
    }

    // Any whole number of 64 bits.
    std::uint64_t anyWhole(const std::string& text, const std::string& what) {
        // Used for fingerprints and counts, which may take any 64-bit value.
        return whole<std::uint64_t>(text, what, 0, std::numeric_limits<std::uint64_t>::max());
    }

    // A finite number (a single or a double), as every figure and limit of
    // a search is.
    template <typename Number>
    Number finite(const std::string& text, const std::string& what) {
        Number value{};
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars can parse infinity and NaN, but isfinite refuses them, so "inf" and "nan" are
        // not numbers here.
        if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
            fail("the " + what + " " + quotedText(text) + " is not a number");
        }
        return value;
    }

    std::optional<double> limit(const std::string& keyword) { return limitOf(field(keyword), keyword); }

    std::optional<double> limitOf(const std::string& text, const std::string& what) {
        // "none" is the only way to give no limit; any other text must be a finite number.
        return text == "none" ? std::nullopt : std::optional(finite<double>(text, what));
    }

    // The number of the line read last, from 1.
    int lineNumber() const { return line_; }

    // Faults found while reading name line_, the last line read. The TooFewLines faults of next
    // name the line after it instead.
    [[noreturn]] void fail(const std::string& detail) const {
        throw FileError(FileError::Kind::BadValue, file_, line_, detail);
    }

private:
    const std::string& next(const std::string& expected) {
        // Running out of lines is a TooFewLines fault at the line that would have come next,
        // naming what was expected there.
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

// A name as a list gives it: a bare file name that can be opened.
void checkFundName(PartReader& reader, const std::string& name) {
    // Blank means only spaces and tabs, which includes an empty name.
    if (name.find_first_not_of(" \t") == std::string::npos) {
        reader.fail("the fund name is blank");
    }
    // The length is counted in bytes, as the message says.
    if (name.size() > kLongestFileName) {
        reader.fail("the fund name is " + std::to_string(name.size()) + " bytes long; a file name has at most " +
                    std::to_string(kLongestFileName));
    }
    if (hasFolderPart(name)) {
        reader.fail("the fund name " + quotedText(name, kQuotedPathLength) + " has a folder part");
    }
}

// The row is one the search ranks: within the limits, and for the ratio of
// a deviation above 0 (rowQualifies, weightsWithinLimit).
void checkWithinLimits(PartReader& reader, const BestSixEntry& entry, const BestSixQuery& query,
                       const std::vector<FundClass>& fundClasses) {
    const BestSixLimits& limits = query.limits;
    const BestSixRow& row = entry.row;
    if (!weightsWithinLimit(entry.weights, limits)) {
        reader.fail("a weight is above the max-weight " + exactText(*limits.maxWeight) + "%");
    }
    // Tells whether a list position is among the row's six funds.
    const auto holds = [&](int fund) { return std::find(row.funds.begin(), row.funds.end(), fund) != row.funds.end(); };
    if (!std::all_of(limits.keptFunds.begin(), limits.keptFunds.end(), holds)) {
        reader.fail("the result lacks a fund that every result holds");
    }
    if (std::any_of(limits.leftOutFunds.begin(), limits.leftOutFunds.end(), holds)) {
        reader.fail("the result holds a fund that no result holds");
    }
    // The class of each of the row's six funds, taken by list position, so that class shares can
    // be summed over the row's weights.
    std::array<FundClass, 6> classes{};
    for (int k = 0; k < 6; ++k) {
        classes[k] = fundClasses[row.funds[k]];
    }
    if (!classSharesWithinLimits(entry.weights, classes, limits)) {
        reader.fail("a class's share is outside its limits");
    }
    // A row that qualifies passes. Otherwise the checks below name the first limit the row breaks;
    // a row that breaks neither limit failed on the ratio's need for a deviation above 0.
    if (rowQualifies(row.averageReturn, row.deviation, limits, query.objective)) {
        return;
    }
    if (limits.maxDeviation && !(row.deviation <= *limits.maxDeviation)) {
        reader.fail("the deviation " + exactText(row.deviation) + " is above the max-deviation " +
                    exactText(*limits.maxDeviation));
    }
    if (limits.minReturn && !(row.averageReturn >= *limits.minReturn)) {
        reader.fail("the return " + exactText(row.averageReturn) + " is below the min-return " +
                    exactText(*limits.minReturn));
    }
    reader.fail("the ratio needs a deviation above 0");
}

// A line of ascending list positions from 1, or "none".
std::vector<int> readPositions(PartReader& reader, const std::string& keyword, int funds, std::size_t most) {
    const auto words = reader.words(keyword);
    std::vector<int> positions;
    // "none" counts only when it stands alone; "none 3" goes on and fails as a position.
    if (words.size() == 1 && words[0] == "none") {
        return positions;
    }
    // `most` is 6 for include and funds - 6 for exclude. With 10 funds, at most 4 can be left out,
    // so six always remain.
    if (words.empty() || words.size() > most) {
        reader.fail("\"" + keyword + "\" needs \"none\" or 1 to " + std::to_string(most) + " positions");
    }
    for (const auto& word : words) {
        // Read from 1 and stored from 0. Each position must be above the one before it, which also
        // refuses a position given twice.
        positions.push_back(reader.whole<int>(word, "position", 1, funds) - 1);
        if (positions.size() > 1 && positions.back() <= positions[positions.size() - 2]) {
            reader.fail("the positions of \"" + keyword + "\" must ascend");
        }
    }
    return positions;
}

// One result line, checked against the part's header.
BestSixEntry readEntry(PartReader& reader, const BestSixPart& part, const std::vector<FundClass>& fundClasses) {
    const auto words = reader.words("result");
    // The 16 numbers are the subset, six positions, the table row, six weights, the return and the
    // deviation.
    if (words.size() != 16) {
        reader.fail("a result has 16 numbers");
    }
    const int funds = static_cast<int>(part.fundNames.size());
    const BestSixQuery& query = part.query;
    BestSixEntry entry;
    entry.row.subset = reader.whole<std::uint64_t>(words[0], "subset", 0, subsetsOfSix(funds) - 1);
    // Subsets are dealt out to the parts in turn by their number. With 3 parts, subset 7 gives 7 %
    // 3 + 1 = 2, so it belongs to part 2.
    const std::uint64_t owner = entry.row.subset % static_cast<std::uint64_t>(query.parts) + 1;
    if (owner != static_cast<std::uint64_t>(query.part)) {
        reader.fail("the subset " + std::to_string(entry.row.subset) + " belongs to part " + std::to_string(owner) +
                    " of " + std::to_string(query.parts) + ", not to this part " + std::to_string(query.part));
    }
    for (int k = 0; k < 6; ++k) {
        const int position = reader.whole<int>(words[1 + k], "position", 1, funds);
        // Positions must strictly ascend, so each set of six has one spelling and its six funds
        // differ.
        if (k > 0 && position - 1 <= entry.row.funds[k - 1]) {
            reader.fail("the positions of a result must ascend");
        }
        entry.row.funds[k] = position - 1;
    }
    // The subset number and the six positions are written separately. This check ties them
    // together, so a change to only one of them is caught.
    if (indexOfSubsetOfSix(entry.row.funds, funds) != entry.row.subset) {
        reader.fail("the subset number does not match its positions");
    }
    // Table rows are written from 1. The range sets how many rows there are: 1287 or 11628.
    entry.row.allocationRow = reader.whole<int>(words[7], "table row", 1, allocationTableFile(part.range).rows) - 1;
    for (int k = 0; k < 6; ++k) {
        // Here the weights are only checked to be numbers. checkTableWeights later compares them
        // with the table's own row.
        entry.weights[k] = reader.finite<float>(words[8 + k], "weight " + std::to_string(k + 1));
    }
    entry.row.averageReturn = reader.finite<float>(words[14], "return");
    entry.row.deviation = reader.finite<float>(words[15], "deviation");
    if (entry.row.deviation < 0) {
        reader.fail("the deviation " + exactText(entry.row.deviation) + " is below 0");
    }
    checkWithinLimits(reader, entry, query, fundClasses);
    return entry;
}

// A part as read, with the line of its first result.
struct ReadPart {
    BestSixPart part;
    int firstResultLine = 0;
};

ReadPart readPart(const std::filesystem::path& file) {
    PartReader reader(file);
    // Checked before any field is read, so a damaged or cut file is reported as such and not as a
    // bad field.
    reader.checkVersionAndChecksum();
    BestSixPart part;
    // The header fields must come in the order writeBestSixPart writes them; each field reads the
    // next line.
    const auto range = rangeNamed(reader.field("range"));
    if (!range) {
        reader.fail("the range must be 5-75 or 10-50");
    }
    part.range = *range;
    const auto objective = objectiveOfBatchWord(reader.field("objective"));
    if (!objective) {
        reader.fail("the objective must be " + partObjectiveWords());
    }
    part.query.objective = *objective;
    part.query.limits.maxDeviation = reader.limit("max-deviation");
    part.query.limits.minReturn = reader.limit("min-return");
    part.query.limits.maxWeight = reader.limit("max-weight");
    // One class line per class, in FundClass order, each naming its class first: the order
    // writeBestSixPart uses.
    for (int c = 0; c < kFundClasses; ++c) {
        const std::string name = fundClassText(static_cast<FundClass>(c));
        const auto bounds = reader.words("class");
        if (bounds.size() != 3 || bounds[0] != name) {
            reader.fail("\"class " + name + " LEAST LARGEST\" was expected");
        }
        part.query.limits.classShares[c] = {reader.limitOf(bounds[1], "least share of " + name),
                                            reader.limitOf(bounds[2], "largest share of " + name)};
    }
    // Each share's bounds are read on their own; classLimitsFault then checks them together.
    if (const auto fault = classLimitsFault(part.query.limits)) {
        reader.fail("the class limits contradict each other: " + *fault);
    }
    // top must be from 1 to kMostBestSixTop.
    part.query.top = reader.whole<int>(reader.field("top"), "top", 1, kMostBestSixTop);
    const auto share = reader.words("part");
    if (share.size() != 3 || share[1] != "of") {
        reader.fail("\"part K of M\" was expected");
    }
    // The number of parts (the third word) is read before the part number (the first word),
    // because it is the part number's upper bound: "part 4 of 3" fails on the part.
    part.query.parts = reader.whole<int>(share[2], "number of parts", 1, kMostBestSixParts);
    part.query.part = reader.whole<int>(share[0], "part", 1, part.query.parts);
    part.years = reader.whole<int>(reader.field("years"), "number of years", 1, std::numeric_limits<int>::max());
    // Any 64-bit value is accepted. It is compared only with other parts and with the fingerprint
    // of the funds reread.
    part.dataFingerprint = reader.anyWhole(reader.field("data"), "data fingerprint");
    // The count of funds is bounded as readBestSixList bounds a list: from 6 to
    // kMostFundsForBestSix.
    const int funds =
        reader.whole<int>(reader.field("funds"), "number of funds", kFewestFundsForBestSix, kMostFundsForBestSix);
    const int firstFundLine = reader.lineNumber() + 1;
    for (int f = 0; f < funds; ++f) {
        std::string name = reader.field("fund");
        checkFundName(reader, name);
        // A search reads each fund of its list once.
        const auto earlier = std::find(part.fundNames.begin(), part.fundNames.end(), name);
        if (earlier != part.fundNames.end()) {
            reader.fail("the fund " + quotedText(name, kQuotedPathLength) + " is named on line " +
                        std::to_string(firstFundLine + (earlier - part.fundNames.begin())) + " already");
        }
        part.fundNames.push_back(std::move(name));
    }
    // Include takes at most 6 positions, and exclude at most funds - 6. Both lists must ascend,
    // which keeps binary_search on the excluded positions valid below.
    part.query.limits.keptFunds = readPositions(reader, "include", funds, 6);
    part.query.limits.leftOutFunds = readPositions(reader, "exclude", funds, funds - 6);
    for (const int kept : part.query.limits.keptFunds) {
        if (std::binary_search(part.query.limits.leftOutFunds.begin(), part.query.limits.leftOutFunds.end(), kept)) {
            reader.fail("the fund at position " + std::to_string(kept + 1) + " is both included and excluded");
        }
    }
    // The subset count must equal the count that this part's share holds for this many funds.
    const std::uint64_t subsets = subsetsOfShare(funds, part.query.part, part.query.parts);
    part.subsets = reader.anyWhole(reader.field("subsets"), "number of subsets");
    if (part.subsets != subsets) {
        reader.fail("the number of subsets " + std::to_string(part.subsets) + " is not the " + std::to_string(subsets) +
                    " of part " + std::to_string(part.query.part) + " of " + std::to_string(part.query.parts) + " of " +
                    std::to_string(funds) + " funds");
    }
    // At most C(500, 6) x 11628, about 2.4 x 10^17: below 2^64.
    const int tableRows = allocationTableFile(part.range).rows;
    const std::uint64_t rows = subsets * static_cast<std::uint64_t>(tableRows);
    // The rows searched must be exactly the subsets times the table's rows.
    part.rowsSearched = reader.anyWhole(reader.field("rows"), "number of rows");
    if (part.rowsSearched != rows) {
        reader.fail("the number of rows " + std::to_string(part.rowsSearched) + " is not the " +
                    std::to_string(subsets) + " subsets \u00d7 " + std::to_string(tableRows) +
                    " table rows = " + std::to_string(rows));
    }
    // A part keeps at most top results, and never more results than the rows it searched.
    const int results = reader.whole<int>(reader.field("results"), "number of results", 0,
                                          static_cast<int>(std::min<std::uint64_t>(part.query.top, rows)));
    // The line after "results" holds the first result. Later checks point at result r by line
    // firstResultLine + r.
    ReadPart read{{}, reader.lineNumber() + 1};
    // A pair of subset and table row may appear only once; the same row of the same subset twice
    // would count one result twice.
    std::set<std::pair<std::uint64_t, int>> rowsSeen;
    const std::vector<FundClass> fundClasses = fundClassesOf(part.fundNames);
    for (int r = 0; r < results; ++r) {
        const BestSixEntry entry = readEntry(reader, part, fundClasses);
        if (!rowsSeen.emplace(entry.row.subset, entry.row.allocationRow).second) {
            reader.fail("the subset " + std::to_string(entry.row.subset) + " with table row " +
                        std::to_string(entry.row.allocationRow + 1) + " is a result already");
        }
        // Each result must rank after the one before it, by the same ranksBefore the merge sorts
        // with.
        if (!part.entries.empty() && !ranksBefore(part.entries.back().row, entry.row, part.query.objective)) {
            reader.fail("the result ranks above the one before it, but results come best first");
        }
        part.entries.push_back(entry);
    }
    // A results count lower than the result lines written leaves a result line where "end" is
    // expected, and that fails here.
    reader.exactLine("end");
    read.part = std::move(part);
    return read;
}

// Every result's weights are those of its row of the table.
void checkTableWeights(const ReadPart& read, const std::filesystem::path& file,
                       const std::vector<std::array<float, 6>>& table, const std::filesystem::path& tableFile) {
    const auto& entries = read.part.entries;
    for (std::size_t r = 0; r < entries.size(); ++r) {
        const int row = entries[r].row.allocationRow;
        // Compared exactly, float by float. row is within the table, because readEntry bounded it
        // by the row count of the range the table was read for.
        if (entries[r].weights != table[row]) {
            throw FileError(FileError::Kind::BadValue, file, read.firstResultLine + static_cast<int>(r),
                            "the weights are not those of row " + std::to_string(row + 1) + " of " +
                                quotedText(tableFile.string(), kQuotedPathLength));
        }
    }
}

std::string quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

// Why part `b` is not of the search of part `a`, the part of `aFile`, or
// nothing when it is. The range is told before the data: the data's
// fingerprint covers the range's table, so parts of two ranges differ in both.
std::optional<std::string> otherSearchReason(const BestSixPart& a, const BestSixPart& b,
                                             const std::filesystem::path& aFile) {
    if (a.range != b.range) {
        return "a part of another range than " + quoted(aFile) + ": " + std::string(rangeText(b.range)) + ", not " +
               std::string(rangeText(a.range));
    }
    const char* differs = nullptr;
    // The checks run in a fixed order, and only the first difference is reported.
    if (a.fundNames != b.fundNames) {
        differs = "the list of funds differs";
    } else if (a.years != b.years || a.dataFingerprint != b.dataFingerprint) {
        differs = "the data differs";
    } else if (a.query.objective != b.query.objective) {
        differs = "the objective differs";
    } else if (!(a.query.limits == b.query.limits)) {
        differs = "the limits differ";
    } else if (a.query.top != b.query.top) {
        differs = "the top differs";
    } else if (a.query.parts != b.query.parts) {
        differs = "the number of parts differs";
    }
    if (differs == nullptr) {
        return std::nullopt;
    }
    return "a part of another search than " + quoted(aFile) + ": " + differs;
}

// Why the funds in `folder` cannot be read to check the parts' figures, or
// nothing when all of them are there.
std::optional<std::string> fundsNotAtHand(const std::vector<std::string>& names, const std::filesystem::path& folder) {
    // exists with an error_code also gives false on an error, so a fund that cannot be checked
    // counts as not there.
    for (const auto& name : names) {
        std::error_code error;
        if (!std::filesystem::exists(folder / name, error)) {
            return "the fund file " + quotedText(name, kQuotedPathLength) + " is not in " +
                   quotedText(folder.string(), kQuotedPathLength);
        }
    }
    return std::nullopt;
}

// Every result's return and deviation are those the funds give its row.
void checkFiguresAgainstFunds(const ReadPart& read, const std::filesystem::path& file, const BestSixInputs& funds) {
    const auto& entries = read.part.entries;
    for (std::size_t r = 0; r < entries.size(); ++r) {
        const BestSixRow& row = entries[r].row;
        // Pointers to each fund's returns, found by the row's six list positions.
        std::array<const double*, 6> returns{};
        for (int k = 0; k < 6; ++k) {
            returns[k] = funds.returns[row.funds[k]].data();
        }
        // The figures are recomputed from the funds over the part's years and compared exactly,
        // with no tolerance.
        const BestSixFigures figures = bestSixRowFigures(returns, entries[r].weights, funds.years);
        const auto differs = [&](const char* what, float written, float computed) {
            throw FileError(FileError::Kind::BadValue, file, read.firstResultLine + static_cast<int>(r),
                            std::string("the ") + what + " " + exactText(written) + " of subset " +
                                std::to_string(row.subset) + ", table row " + std::to_string(row.allocationRow + 1) +
                                " is not the " + exactText(computed) + " that the funds give");
        };
        if (figures.averageReturn != row.averageReturn) {
            differs("return", row.averageReturn, figures.averageReturn);
        }
        if (figures.deviation != row.deviation) {
            differs("deviation", row.deviation, figures.deviation);
        }
    }
}

// The parts' figures checked against the funds in `fundFolder` when all of
// them are there, and the funds' years kept in `merged`; otherwise why
// they were not checked.
void checkAgainstFunds(const std::vector<ReadPart>& read, const std::vector<std::filesystem::path>& files,
                       const std::filesystem::path& fundFolder, const std::vector<std::array<float, 6>>& table,
                       MergedBestSix& merged) {
    // Every part has been found to share the first part's fund list, years and data, so the first
    // part stands for all of them.
    const BestSixPart& first = read.front().part;
    // A missing fund file is not a fault: the merge goes on and records why the figures went
    // unchecked.
    if (auto missing = fundsNotAtHand(first.fundNames, fundFolder)) {
        merged.figuresUnchecked = std::move(missing);
        return;
    }
    BestSixInputs funds = readBestSixFunds(first.fundNames, fundFolder, files.front());
    // The table is set before fingerprinting, because the fingerprint covers the table's weights
    // as well as the returns.
    funds.allocations = table;
    // Funds whose years or returns differ from what the search read would make the figure checks
    // fail row by row; this gives one fault for all of them.
    if (funds.years != first.years || bestSixDataFingerprint(funds) != first.dataFingerprint) {
        throw FileError(FileError::Kind::BadValue, files.front(), 0,
                        "the funds in " + quotedText(fundFolder.string(), kQuotedPathLength) +
                            " are not those the search read: their returns or years differ");
    }
    for (std::size_t p = 0; p < read.size(); ++p) {
        checkFiguresAgainstFunds(read[p], files[p], funds);
    }
    // The window is kept only when the check succeeds, so merged.window is set exactly when the
    // figures were checked.
    merged.window = std::move(funds.window);
}

}  // namespace

// Hashes the count of funds, the years, each fund's returns as the bits of their doubles, then the
// row count and each weight's float bits. Because raw bits are hashed, two returns count as equal
// only when they are the same double, and the order of the funds matters.
std::uint64_t bestSixDataFingerprint(const BestSixInputs& inputs) {
    Fingerprint fingerprint;
    fingerprint.add(inputs.returns.size());
    fingerprint.add(static_cast<std::uint64_t>(inputs.years));
    for (const auto& fund : inputs.returns) {
        for (int y = 0; y < inputs.years; ++y) {
            // Only the first `years` returns of each fund are hashed.
            fingerprint.add(std::bit_cast<std::uint64_t>(fund[y]));
        }
    }
    fingerprint.add(inputs.allocations.size());
    for (const auto& row : inputs.allocations) {
        for (const float w : row) {
            // A weight's 32 bits go in through add, which hashes all eight bytes; the top four are
            // zero.
            fingerprint.add(std::bit_cast<std::uint32_t>(w));
        }
    }
    return fingerprint.value();
}

std::string bestSixPartChecksumLine(const std::vector<std::string>& lines) {
    Fingerprint fingerprint;
    for (const auto& line : lines) {
        for (const char c : line) {
            // Each char is widened through unsigned char, so bytes above 127 hash as 128 to 255
            // and not as negative values.
            fingerprint.addByte(static_cast<unsigned char>(c));
        }
        // Each line is followed by a newline byte, so the lines "ab","c" and "a","bc" hash
        // differently.
        fingerprint.addByte('\n');
    }
    return kChecksumKeyword + hexText(fingerprint.value());
}

void writeBestSixPart(const std::filesystem::path& file, const BestSixPart& part) {
    // The lines are built in the exact order readPart reads them; any change to the order or to a
    // keyword here must match a change there.
    std::vector<std::string> lines = {
        kFirstLine,
        "range " + std::string(rangeText(part.range)),
        "objective " + std::string(bestSixObjective(part.query.objective).batchWord),
        "max-deviation " + limitText(part.query.limits.maxDeviation),
        "min-return " + limitText(part.query.limits.minReturn),
        "max-weight " + limitText(part.query.limits.maxWeight),
    };
    for (int c = 0; c < kFundClasses; ++c) {
        lines.push_back(classLine(c, part.query.limits.classShares[c]));
    }
    lines.insert(lines.end(), {
                                  "top " + std::to_string(part.query.top),
                                  "part " + std::to_string(part.query.part) + " of " + std::to_string(part.query.parts),
                                  "years " + std::to_string(part.years),
                                  "data " + std::to_string(part.dataFingerprint),
                                  "funds " + std::to_string(part.fundNames.size()),
                              });
    for (const auto& name : part.fundNames) {
        lines.push_back("fund " + name);
    }
    lines.push_back(positionsLine("include", part.query.limits.keptFunds));
    lines.push_back(positionsLine("exclude", part.query.limits.leftOutFunds));
    lines.push_back("subsets " + std::to_string(part.subsets));
    lines.push_back("rows " + std::to_string(part.rowsSearched));
    lines.push_back("results " + std::to_string(part.entries.size()));
    for (const auto& entry : part.entries) {
        std::string line = "result " + std::to_string(entry.row.subset);
        // Positions and the table row are written from 1; readEntry subtracts 1 from each.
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
    // The checksum is taken over every line so far, "end" included, and appended as the last line.
    lines.push_back(bestSixPartChecksumLine(lines));
    replaceFile(file, joinLines(lines));
}

BestSixPart readBestSixPart(const std::filesystem::path& file) { return readPart(file).part; }

MergedBestSix mergeBestSixParts(const std::vector<std::filesystem::path>& files, const TableOfRange& tableOf,
                                const std::optional<std::filesystem::path>& fundFolder,
                                const std::function<void(const BestSixProgress&)>& progress) {
    // An empty list of files is the caller's error and not a file fault, so it throws
    // invalid_argument.
    if (files.empty()) {
        throw std::invalid_argument("a merge needs the files of its parts");
    }
    std::vector<ReadPart> read;
    std::map<int, std::filesystem::path> fileOfPart;
    BestSixProgress done;
    for (const auto& file : files) {
        read.push_back(readPart(file));
        const BestSixPart& part = read.back().part;
        // done.subsets is the whole search's subset count, the same for every part. subsetsDone
        // grows by each part's share as that part is read, so it reaches the total once every part
        // is in.
        done.subsets = subsetsOfSix(static_cast<int>(part.fundNames.size()));
        done.subsetsDone += part.subsets;
        if (progress) {
            progress(done);
        }
        // Every part is compared with the first, so the first file is the one named in the reason.
        if (const auto reason = otherSearchReason(read.front().part, part, files.front())) {
            throw FileError(FileError::Kind::BadValue, file, 0, *reason);
        }
        // Parts are keyed by their number. A second file with the same number is refused, naming
        // the file that had it first.
        const auto [found, added] = fileOfPart.emplace(part.query.part, file);
        if (!added) {
            throw FileError(FileError::Kind::BadValue, file, 0,
                            "part " + std::to_string(part.query.part) + " of " + std::to_string(part.query.parts) +
                                " again: " + quoted(found->second) + " is that part");
        }
    }
    const BestSixPart& first = read.front().part;
    // With no number repeated and every number from 1 to parts present, the files hold each part
    // exactly once.
    for (int k = 1; k <= first.query.parts; ++k) {
        if (fileOfPart.count(k) == 0) {
            throw FileError(FileError::Kind::TooFewLines, files.front(), 0,
                            "part " + std::to_string(k) + " of " + std::to_string(first.query.parts) +
                                " of this search is missing");
        }
    }
    const auto tableFile = tableOf(first.range);
    // The table is read once for all the parts, since they share one range.
    const auto table = readBestSixTable(tableFile, first.range);
    for (std::size_t p = 0; p < read.size(); ++p) {
        checkTableWeights(read[p], files[p], table, tableFile);
    }
    MergedBestSix merged;
    if (fundFolder) {
        checkAgainstFunds(read, files, *fundFolder, table, merged);
    } else {
        // Without a folder the figures are left unchecked and the window stays empty.
        merged.figuresUnchecked = "no folder of funds was given";
    }
    BestSixOutcome& outcome = merged.outcome;
    // The outcome takes the search's settings from the first part; its counts start at 0 and are
    // summed over the parts below.
    outcome = {first.fundNames, first.query.objective, first.query.limits, first.years, 0, 0, {}, {}};
    for (const auto& one : read) {
        const BestSixPart& part = one.part;
        outcome.subsets += part.subsets;
        outcome.rowsSearched += part.rowsSearched;
        outcome.entries.insert(outcome.entries.end(), part.entries.begin(), part.entries.end());
    }
    // All the results are sorted by the same ranksBefore that each part's order was checked
    // against.
    std::sort(outcome.entries.begin(), outcome.entries.end(), [&](const BestSixEntry& a, const BestSixEntry& b) {
        return ranksBefore(a.row, b.row, first.query.objective);
    });
    // Each part kept up to top results of its own, so the best top of all the parts are among
    // them; the rest are dropped.
    if (outcome.entries.size() > static_cast<std::size_t>(first.query.top)) {
        outcome.entries.resize(first.query.top);
    }
    return merged;
}

}  // namespace marivelt
