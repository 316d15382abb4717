#pragma once

#include "app/analyzer.hpp"
#include "engine/best_six_search.hpp"
#include "files/allocation_tables.hpp"
#include "files/best_six_inputs.hpp"
#include "files/best_six_parts.hpp"
#include "files/best_six_report.hpp"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace marivelt {

// Where a best-six search reads its data.
struct BestSixSources {
    std::filesystem::path fundFolder;  // holds the funds a list names
    TableOfRange tableOf;              // the allocation table of a range
};

// The analyzer's sources: the funds in its working folder and the tables
// where it finds its own. The sources keep a reference to the analyzer.
BestSixSources bestSixSources(const Analyzer& analyzer);

// One search for the best six of a list's funds, as the "Best Six of Many
// Funds" window and the batch tool run it: the data read, the check of the
// funds' shared years, the search itself, and its outcome or part file.
class BestSixRun {
public:
    // Reads the list, the funds it names and the range's table, over the
    // years all the funds share or the part of them within `years` (see
    // BestSixInputs::lackingYears). Throws FileError naming the file and
    // line (see readBestSixInputs), or the folders searched for a missing
    // table.
    BestSixRun(const std::filesystem::path& listFile, AllocationRange range, const BestSixSources& sources,
               std::optional<YearSpan> years = std::nullopt);
    // The same over these funds of the sources' folder, named as a list
    // names them, without a list file; `namedBy` is what the message names
    // when the funds share no year (see readBestSixFunds).
    BestSixRun(std::vector<std::string> fundNames, const std::filesystem::path& namedBy, AllocationRange range,
               const BestSixSources& sources, std::optional<YearSpan> years = std::nullopt);

    // Why the funds share too few years for a search for `objective`, as
    // a message; nothing when they share enough.
    std::optional<std::string> fault(BestSixObjective objective) const;

    // How the limits contradict the list's funds and the range's table
    // before any search (see fundLimitsConflict); nothing when they do not.
    // The limits' kept and left-out funds are list positions.
    std::optional<FundLimitsConflict> conflict(const BestSixLimits& limits) const;

    // The query's search, or its share of it when the query names a part;
    // nothing when `control` cancelled it. Runs on any thread.
    std::optional<BestSixOutcome> search(const BestSixQuery& query, const BestSixControl& control) const;

    // `outcome`, this run's answer to `query`, as its part file keeps it.
    BestSixPart part(const BestSixQuery& query, const BestSixOutcome& outcome) const;

    const BestSixInputs& inputs() const { return inputs_; }

private:
    AllocationRange range_;
    BestSixInputs inputs_;
};

// Texts joined as a sentence lists them: "A", "A and B", "A, B and C".
std::string listedText(const std::vector<std::string>& items);

// The funds at these positions of the list, each quoted, as listedText
// joins them.
std::string quotedFundNames(const std::vector<std::string>& fundNames, const std::vector<int>& positions);

// The entry of the list nearest to `name`, a name the list does not hold,
// for the message that refuses it: the entry least far, in single-byte
// insertions, deletions and replacements with case ignored, from the name
// without its folders ("/etc/Gold 21 it GOLDX.mfd" is nearest to
// "Gold 21 it GOLDX.mfd"), the first in the list of those equally near.
const std::string& nearestListEntry(const std::vector<std::string>& fundNames, std::string_view name);

// The note on a list's lines that name a fund again, so that the user
// knows which funds were searched once: "Named more than once in the list,
// so searched once: "A" (lines 1 and 4), "B" (lines 2, 5 and 6)."; empty
// when there are none.
std::string repeatedFundsNote(const std::vector<RepeatedListName>& repeated);

// Puts the list positions of the kept and left-out funds, each named
// exactly as the list names it, into `limits`; when they cannot be, says
// why as a message and leaves `limits` as it was: a fund not in the list
// (with the list's nearest entry), a fund both kept and left out, more
// than six kept, or fewer than six left.
std::optional<std::string> placeFundLimits(const std::vector<std::string>& fundNames,
                                           const std::vector<std::string>& kept,
                                           const std::vector<std::string>& leftOut, BestSixLimits& limits);

// The whole search from the files of all its parts, checked against the
// sources' table and, when all of them are there, against the funds of the
// sources' folder, read as a run reads them (see mergeBestSixParts).
// `progress` is told the subsets of the parts read so far.
MergedBestSix mergeBestSixRun(const std::vector<std::filesystem::path>& partFiles, const BestSixSources& sources,
                              const std::function<void(const BestSixProgress&)>& progress = {});

}  // namespace marivelt
