#pragma once

#include "app/settings_store.hpp"
#include "engine/common_years.hpp"
#include "files/fund_data_file.hpp"

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace marivelt {

// One fund of a kept allocation.
struct KeptFund {
    std::string file;          // its data file, named as the fund list names it
    std::string selectorText;  // as its selector showed it: "gold 21 it goldx"
    std::string fingerprint;   // fundFingerprint of its years when it was kept

    friend bool operator==(const KeptFund&, const KeptFund&) = default;
};

// An allocation kept for comparison: the main window's six funds, their
// shares and the calendar years its figures used, under a name.
struct KeptAllocation {
    std::string name;
    std::array<KeptFund, 6> funds;
    std::array<int, 6> percents{};  // whole percents, multiples of 5 from 0 to 75, in slot order
    YearSpan years;

    friend bool operator==(const KeptAllocation&, const KeptAllocation&) = default;
};

// How many allocations can be kept at once.
inline constexpr std::size_t kMostKeptAllocations = 4;

// A fingerprint of a fund's years, newest first: 16 lower-case hex digits
// of the 64-bit FNV-1a hash of, for each year in turn, its label's bytes, a
// 0 byte and the 8 bytes of its return as a double, least significant
// first. Two files that give the same labels and the same returns give the
// same fingerprint, whatever their line ends or number forms.
std::string fundFingerprint(const std::vector<FundYear>& years);

// A kept fund's file as it is now.
struct KeptFundNow {
    enum class State {
        Unchanged,  // it reads as a fund data file whose years give the fingerprint kept
        Changed,    // it reads as other years, or no longer as a fund data file
        Gone,       // there is no file of that name
    };
    State state = State::Gone;
    std::vector<FundYear> years;  // its years, newest first, when unchanged
};

// Reads the kept fund's file in `directory` (the working directory the
// fund list's names are relative to).
KeptFundNow readKeptFund(const std::filesystem::path& directory, const KeptFund& fund);

// Why a kept fund cannot be used now, naming its file as the folder shows
// it: "gold 21 it goldx.mfd changed since this was kept" or "... is gone";
// empty when it is unchanged.
std::string keptFundSentence(const KeptFund& fund, KeptFundNow::State state);

// The key of the kept allocation at `index` (from 0): "KeptAllocations/1"
// to "KeptAllocations/4". Each holds one allocation as lines separated by
// "\n": its name; its years ("1991-2000", oldest first); its percents
// ("25,25,20,10,10,10"); then for each fund in slot order its file, its
// selector's text and its fingerprint, a line each. A key of no
// allocation holds an empty text.
std::string keptAllocationKey(std::size_t index);

// The kept allocations, in the order they were kept. One stored that
// breaks the form above (a line missing or too many, a name that is empty
// or already taken, years that are not two years of four digits oldest
// first, percents that are not six multiples of 5 from 0 to 75, an empty
// file name or a fingerprint that is not 16 hex digits) is left out
// without a word.
std::vector<KeptAllocation> rememberedKeptAllocations(const SettingsStore& settings);

// Stores these, at most kMostKeptAllocations, under their keys in order;
// the keys after them are emptied.
void rememberKeptAllocations(SettingsStore& settings, const std::vector<KeptAllocation>& kept);

}  // namespace marivelt
