/*
 * Stores kept allocations in the settings and checks kept fund files against what was kept.
 * textOfKept writes an allocation as 21 lines: its name, its years, its percents, then three lines
 * for each of the six funds. keptOfText reads that form back and rejects any text that breaks it.
 * rememberedKeptAllocations and rememberKeptAllocations use these two to move the list to and from
 * four fixed keys. fundFingerprint hashes a fund's years with FNV-1a, and readKeptFund recomputes
 * that hash from the file now on disk to sort it as Unchanged, Changed or Gone.
 */
#include "kept_allocations.hpp"

#include "files/file_error.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <system_error>

namespace marivelt {
namespace {

// These are the 64-bit FNV-1a offset basis and prime.
constexpr std::uint64_t kFnvOffsetBasis = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;
constexpr std::size_t kFingerprintDigits = 16;  // 64 bits, 4 to a digit
// The name, the years, the percents, then three lines for each of six funds.
constexpr std::size_t kKeptLines = 3 + 3 * 6;

void hashFingerprintByte(std::uint64_t& hash, unsigned char byte) {
    // XOR first, then multiply: this order is what makes the hash FNV-1a rather than FNV-1.
    hash ^= byte;
    hash *= kFnvPrime;
}

std::vector<std::string_view> splitKeptText(std::string_view text, char separator) {
    // There is always at least one part, and a trailing separator gives an empty last part: "a,b,"
    // gives {"a","b",""}. The parts are views into `text`, so they are valid only while it lives.
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(at + 1);
    }
}

std::optional<int> keptWholeNumber(std::string_view text) {
    int value = 0;
    // from_chars rejects a leading '+' or blank and reports an overflow as an error. Requiring
    // `stop` at the end also rejects trailing text, so "12a" gives nothing.
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || stop != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// "1991-2000": two years of four digits, the oldest first.
std::optional<YearSpan> yearsOfKept(std::string_view text) {
    const auto ends = splitKeptText(text, '-');
    if (ends.size() != 2) {
        return std::nullopt;
    }
    const auto oldest = calendarYear(std::string(ends[0]));
    const auto newest = calendarYear(std::string(ends[1]));
    // A span of a single year, with equal ends, is accepted; reversed ends are not.
    if (!oldest || !newest || *oldest > *newest) {
        return std::nullopt;
    }
    return YearSpan{*oldest, *newest};
}

// "25,25,20,10,10,10": six shares an allocation selector offers.
std::optional<std::array<int, 6>> percentsOfKept(std::string_view text) {
    const auto fields = splitKeptText(text, ',');
    if (fields.size() != 6) {
        return std::nullopt;
    }
    std::array<int, 6> percents{};
    for (std::size_t k = 0; k < 6; ++k) {
        const auto percent = keptWholeNumber(fields[k]);
        // Only each share's range and step are checked here; the six shares are not required to
        // add up to 100.
        if (!percent || *percent < 0 || *percent > 75 || *percent % 5 != 0) {
            return std::nullopt;
        }
        percents[k] = *percent;
    }
    return percents;
}

bool isKeptFingerprint(std::string_view text) {
    return text.size() == kFingerprintDigits && std::all_of(text.begin(), text.end(), [](char c) {
               // Only lower-case digits are accepted, the form fundFingerprint writes, so an
               // upper-case copy of the same hash is rejected.
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::optional<KeptAllocation> keptOfText(std::string_view text) {
    const auto lines = splitKeptText(text, '\n');
    // An empty stored text splits into one line, so a key emptied by rememberKeptAllocations fails
    // here and is skipped.
    if (lines.size() != kKeptLines || lines[0].empty()) {
        return std::nullopt;
    }
    const auto years = yearsOfKept(lines[1]);
    const auto percents = percentsOfKept(lines[2]);
    if (!years || !percents) {
        return std::nullopt;
    }
    KeptAllocation kept{std::string(lines[0]), {}, *percents, *years};
    for (std::size_t k = 0; k < 6; ++k) {
        const std::size_t first = 3 + 3 * k;
        if (lines[first].empty() || !isKeptFingerprint(lines[first + 2])) {
            return std::nullopt;
        }
        kept.funds[k] = {std::string(lines[first]), std::string(lines[first + 1]), std::string(lines[first + 2])};
    }
    return kept;
}

std::string textOfKept(const KeptAllocation& kept) {
    // No newline follows the last line, so splitting this text gives exactly kKeptLines lines.
    std::string text = kept.name + "\n" + std::to_string(kept.years.oldest) + "-" + std::to_string(kept.years.newest);
    for (std::size_t k = 0; k < 6; ++k) {
        text += (k == 0 ? "\n" : ",") + std::to_string(kept.percents[k]);
    }
    for (const KeptFund& fund : kept.funds) {
        text += "\n" + fund.file + "\n" + fund.selectorText + "\n" + fund.fingerprint;
    }
    return text;
}

}  // namespace

std::string fundFingerprint(const std::vector<FundYear>& years) {
    std::uint64_t hash = kFnvOffsetBasis;
    for (const FundYear& year : years) {
        // The 0 byte after each label keeps the boundary between labels, so labels "19" and "91"
        // do not hash the same as "199" and "1".
        for (const char c : year.yearLabel) {
            hashFingerprintByte(hash, static_cast<unsigned char>(c));
        }
        hashFingerprintByte(hash, 0);
        const auto bits = std::bit_cast<std::uint64_t>(year.returnPercent);
        for (int shift = 0; shift < 64; shift += 8) {
            // Shifting takes the return's bytes low byte first whatever the machine's byte order,
            // so the same data gives the same fingerprint on any platform.
            hashFingerprintByte(hash, static_cast<unsigned char>(bits >> shift));
        }
    }
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    std::string digits;
    // The hex digits are written most significant first, starting with the top four bits.
    for (int shift = 60; shift >= 0; shift -= 4) {
        digits += kHexDigits[(hash >> shift) & 0xF];
    }
    return digits;
}

KeptFundNow readKeptFund(const std::filesystem::path& directory, const KeptFund& fund) {
    const auto file = directory / fund.file;
    std::error_code error;
    // Gone is reported only when the existence check itself succeeds and finds no file. If that
    // check fails, the code goes on to read the file, and a read that throws FileError counts as
    // Changed.
    if (!std::filesystem::exists(file, error) && !error) {
        return {KeptFundNow::State::Gone, {}};
    }
    try {
        auto years = readFundFile(file);
        if (fundFingerprint(years) == fund.fingerprint) {
            return {KeptFundNow::State::Unchanged, std::move(years)};
        }
    } catch (const FileError&) {
        // A file no longer readable as a fund is a change like any other.
    }
    return {KeptFundNow::State::Changed, {}};
}

std::string keptFundSentence(const KeptFund& fund, KeptFundNow::State state) {
    // Only the file's last component is shown, not its folder.
    const std::string shown = std::filesystem::path(fund.file).filename().string();
    switch (state) {
        case KeptFundNow::State::Changed:
            return shown + " changed since this was kept";
        case KeptFundNow::State::Gone:
            return shown + " is gone";
        case KeptFundNow::State::Unchanged:
            break;
    }
    return "";
}

// The index counts from 0 and the key from 1: index 0 gives "KeptAllocations/1".
std::string keptAllocationKey(std::size_t index) { return "KeptAllocations/" + std::to_string(index + 1); }

std::vector<KeptAllocation> rememberedKeptAllocations(const SettingsStore& settings) {
    std::vector<KeptAllocation> kept;
    for (std::size_t index = 0; index < kMostKeptAllocations; ++index) {
        const auto stored = settings.value(keptAllocationKey(index));
        if (!stored) {
            continue;
        }
        auto allocation = keptOfText(*stored);
        // A name already read earlier wins; later entries with the same name are dropped. Skipped
        // keys leave no gap in the returned list.
        if (allocation && std::none_of(kept.begin(), kept.end(), [&](const KeptAllocation& earlier) {
                return earlier.name == allocation->name;
            })) {
            kept.push_back(std::move(*allocation));
        }
    }
    return kept;
}

void rememberKeptAllocations(SettingsStore& settings, const std::vector<KeptAllocation>& kept) {
    for (std::size_t index = 0; index < kMostKeptAllocations; ++index) {
        // All four keys are written every time. Keys past the list's end get an empty text, and
        // entries past the fourth are not stored.
        settings.setValue(keptAllocationKey(index), index < kept.size() ? textOfKept(kept[index]) : "");
    }
}

}  // namespace marivelt
