/*
 * Builds and takes apart fund data file names of the form "<name> <years> <type> <symbol>.mfd".
 * Splitting works by fixed UTF-8 character positions from the end of the bare name and never
 * checks the blanks or the extension. readableFundName and fundClassOfFileName rely on those
 * positions, and fundTypeCode does the same on selector text without ".mfd".
 */
#include "fund_file_name.hpp"

#include "engine/text_utils.hpp"

namespace marivelt {
namespace {

// A blank, two years digits, a blank, two type characters, a blank, five symbol characters and
// ".mfd": 1+2+1+2+1+5+4 = 16.
constexpr std::size_t kTailLength = 16;  // " 15 s3 ABCDE.mfd"

// `count` characters starting `fromRight` characters before the end (1 = last).
std::string charactersFromRight(std::string_view text, std::size_t fromRight, std::size_t count) {
    // For a tail of " 15 s3 ABCDE.mfd", fromRight 15 keeps "15 s3 ABCDE.mfd". Dropping 13 from its
    // right leaves "15"; fromRight 12 gives "s3" and fromRight 9 gives "ABCDE".
    const std::string_view tail = utf8Right(text, fromRight);
    return std::string(utf8DropRight(tail, utf8Length(tail) > count ? utf8Length(tail) - count : 0));
}

}  // namespace

std::string buildFundFileName(const FundFileHeader& header) {
    std::string name(trimBlanks(header.fundName));
    name += ' ';
    name += trimBlanks(header.years);
    name += ' ';
    name += trimBlanks(header.type);
    name += ' ';
    name += trimBlanks(header.symbol);
    return name + ".mfd";
}

std::optional<FundFileHeader> splitFundFileName(std::string_view path) {
    const auto separator = path.find_last_of("/\\");
    const std::string_view bare = separator == std::string_view::npos ? path : path.substr(separator + 1);
    if (utf8Length(bare) < kTailLength) {
        return std::nullopt;
    }
    FundFileHeader header;
    // Drops the whole 16-character tail, including the blank before the years. Blanks inside or
    // around the name stay.
    header.fundName = std::string(utf8DropRight(bare, kTailLength));
    header.years = charactersFromRight(bare, 15, 2);
    header.type = charactersFromRight(bare, 12, 2);
    header.symbol = charactersFromRight(bare, 9, 5);
    return header;
}

std::string fundTypeCode(std::string_view selectorText) {
    const std::string_view trimmed = trimBlanks(selectorText);
    // For "sample growth 15 s3 abcde", the last eight characters are "s3 abcde", so the code is
    // "s3".
    if (utf8Length(trimmed) < 8) {
        return {};
    }
    return toLowerCase(charactersFromRight(trimmed, 8, 2));
}

std::string readableFundName(const std::string& fileName) {
    // Only names ending in ".mfd", in any case, are split. Other names, and names whose part
    // before the tail trims to nothing, are shown whole.
    const bool laidOut = fileName.size() > 4 && toLowerCase(fileName.substr(fileName.size() - 4)) == ".mfd";
    const auto fields = laidOut ? splitFundFileName(fileName) : std::nullopt;
    const std::string name = fields ? std::string(trimBlanks(fields->fundName)) : std::string();
    return name.empty() ? fileName : name;
}

FundClass fundClassOfFileName(std::string_view path) {
    const auto header = splitFundFileName(path);
    const std::string type = header ? toLowerCase(header->type) : std::string();
    if (type == "mm") {
        return FundClass::Money;
    }
    // The second character must be 1 to 9, so "s0" and "sx" are unknown. Case was lowered first,
    // so "S3" counts as domestic.
    if (type.size() == 2 && type[1] >= '1' && type[1] <= '9') {
        switch (type[0]) {
            case 's':
                return FundClass::Domestic;
            case 'i':
                return FundClass::International;
            case 'b':
                return FundClass::Bond;
            default:
                break;
        }
    }
    return FundClass::Unknown;
}

std::vector<FundClass> fundClassesOf(const std::vector<std::string>& fileNames) {
    std::vector<FundClass> classes;
    classes.reserve(fileNames.size());
    for (const auto& name : fileNames) {
        classes.push_back(fundClassOfFileName(name));
    }
    return classes;
}

}  // namespace marivelt
