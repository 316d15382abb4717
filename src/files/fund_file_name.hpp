#pragma once

#include "engine/best_six_ranking.hpp"

#include <optional>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace marivelt {

// A fund's symbol has this many characters.
inline constexpr std::size_t kFundSymbolLength = 5;

// The four fields that a fund data file's name carries:
// "<fund name> <years> <type> <symbol>.mfd", e.g. "Sample Growth 15 s3 ABCDE.mfd".
struct FundFileHeader {
    std::string fundName;
    std::string years;   // two digits, "07"
    std::string type;    // one of the 29 type codes, "s3"
    std::string symbol;  // five letters, case kept
};

// The file name from trimmed fields joined by single blanks, plus ".mfd".
std::string buildFundFileName(const FundFileHeader& header);

// The fields of a chosen path, taken by position from the end of its bare
// name (what follows the last '/' or '\'). The blanks and the extension are
// not examined. Nothing when the bare name is shorter than the 16
// characters of the fixed tail.
std::optional<FundFileHeader> splitFundFileName(std::string_view path);

// The readable name of a fund data file, the part before its years, type
// and symbol: "Sample Growth" of "Sample Growth 15 s3 ABCDE.mfd". A name
// that is not laid out so is shown whole.
std::string readableFundName(const std::string& fileName);

// The type code as the style grid takes it from a fund selector's text (the
// file name without ".mfd", in lower case): the two characters before the
// last six, after trimming, in lower case. Empty when the text is too short.
std::string fundTypeCode(std::string_view selectorText);

// The asset class of a fund by the type code of its file name (see
// splitFundFileName; the code's case is not examined): s1-s9 domestic,
// i1-i9 international, b1-b9 bond, mm money, and unknown for it and for any
// name that is not laid out so.
FundClass fundClassOfFileName(std::string_view path);

// The class of each of the files, in their order.
std::vector<FundClass> fundClassesOf(const std::vector<std::string>& fileNames);

}  // namespace marivelt
