/*
 * Tests the fund fingerprint, the check of a kept fund against its file, and how kept allocations
 * are stored in and read back from settings. The fingerprint is taken from the years and returns
 * as read, so readKeptFund can reread a file, compare fingerprints and report it unchanged,
 * changed or gone; keptFundSentence words the last two for messages. rememberKeptAllocations
 * writes each allocation as lines of text under KeptAllocations/1 onward and empties the keys
 * after the last. rememberedKeptAllocations reads them back in order and drops any entry that
 * breaks the form.
 */
#include "app/kept_allocations.hpp"

#include "files/fund_data_file.hpp"
#include "temporary_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace marivelt::testing {
namespace {

// Each call overwrites the same fund.mfd in the folder, reads it as a fund data file and
// fingerprints the result.
std::string fingerprintOf(const TemporaryFolder& folder, const std::string& bytes) {
    return fundFingerprint(readFundFile(folder.write("fund.mfd", bytes)));
}

// FNV-1a starts from its offset basis, 0xcbf29ce484222325, and hashes
// nothing for a fund of no years.
TEST(FundFingerprint, OfNoYearsIsTheHashsStart) { EXPECT_EQ(fundFingerprint({}), "cbf29ce484222325"); }

TEST(FundFingerprint, FollowsTheYearsAndReturnsNotTheFormOfTheFile) {
    const TemporaryFolder folder;
    const std::string kept = fingerprintOf(folder, "2004 10.00%\r\n2003 -5.50%\r\n");
    // Sixteen hex digits: the 64-bit hash as text.
    ASSERT_EQ(kept.size(), 16u);
    struct Case {
        const char* what;
        const char* bytes;
        bool same;
    };
    // The first two cases differ only in form and must match; the others change a value, a year,
    // the order or the count of years, and must not.
    const Case cases[] = {
        {"other line ends and digits", "2004 10%\n2003 -5.5%\n", true},
        {"a decimal comma", "2004 10,00%\r\n2003 -5,50%\r\n", true},
        {"a return a hundredth higher", "2004 10.01%\r\n2003 -5.50%\r\n", false},
        {"another year", "2005 10.00%\r\n2003 -5.50%\r\n", false},
        {"the two returns swapped", "2004 -5.50%\r\n2003 10.00%\r\n", false},
        {"a year less", "2004 10.00%\r\n", false},
        {"a year more", "2004 10.00%\r\n2003 -5.50%\r\n2002 0.00%\r\n", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fingerprintOf(folder, c.bytes) == kept, c.same) << c.what;
    }
}

TEST(KeptFund, IsUnchangedChangedOrGone) {
    const TemporaryFolder folder;
    const std::string original = "2004 10.00%\r\n2003 -5.50%\r\n";
    const KeptFund fund{"gold 02 it goldx.mfd", "gold 02 it goldx",
                        fundFingerprint(readFundFile(folder.write("gold 02 it goldx.mfd", original)))};
    struct Case {
        const char* what;
        const char* bytes;  // nullptr: the file is removed
        KeptFundNow::State state;
        const char* sentence;
    };
    // A file that no longer reads as fund data counts as changed, not gone.
    const Case cases[] = {
        {"the same bytes", "2004 10.00%\r\n2003 -5.50%\r\n", KeptFundNow::State::Unchanged, ""},
        {"the same returns written otherwise", "2004 10%\n2003 -5.5%\n", KeptFundNow::State::Unchanged, ""},
        {"a return edited", "2004 10.00%\r\n2003 -5.40%\r\n", KeptFundNow::State::Changed,
         "gold 02 it goldx.mfd changed since this was kept"},
        {"no longer a fund data file", "2004 ten%\r\n", KeptFundNow::State::Changed,
         "gold 02 it goldx.mfd changed since this was kept"},
        {"removed", nullptr, KeptFundNow::State::Gone, "gold 02 it goldx.mfd is gone"},
    };
    // The cases share one file and run in order, with the removal last.
    for (const Case& c : cases) {
        if (c.bytes) {
            folder.write(fund.file, c.bytes);
        } else {
            std::filesystem::remove(folder / fund.file);
        }
        const KeptFundNow now = readKeptFund(folder.path(), fund);
        EXPECT_EQ(now.state, c.state) << c.what;
        EXPECT_EQ(keptFundSentence(fund, now.state), c.sentence) << c.what;
        // Only an unchanged fund is checked for the years read now; the label is the text "2003"
        // and the return is a number.
        if (c.state == KeptFundNow::State::Unchanged) {
            ASSERT_EQ(now.years.size(), 2u) << c.what;
            EXPECT_EQ(now.years[1].yearLabel, "2003");
            EXPECT_EQ(now.years[1].returnPercent, -5.5);
        }
    }
}

KeptAllocation sampleAllocation(const std::string& name, int first) {
    // The fields in order are the name, the six funds, the shares in percent and the years.
    KeptAllocation kept{name, {}, {25, 25, 20, 10, 10, 10}, {1991, 2000}};
    for (int k = 0; k < 6; ++k) {
        const std::string fund = "fund" + std::to_string(first + k);
        // Each fund's fingerprint is a well-formed 16-digit lowercase hex text, which is enough
        // for it to read back.
        kept.funds[k] = {fund + ".mfd", fund, "0123456789abcdef"};
    }
    return kept;
}

TEST(KeptAllocationSettings, ComeBackAsTheyWereKeptInTheirOrder) {
    MemorySettings settings;
    const std::vector<KeptAllocation> kept{sampleAllocation("Candidate 1", 1), sampleAllocation("Bonds first", 7)};
    rememberKeptAllocations(settings, kept);
    EXPECT_EQ(rememberedKeptAllocations(settings), kept);
    // Stored layout, one item per line: the name, the years as oldest-newest, the six shares
    // joined by commas, then file, selector text and fingerprint for each fund, giving 21 lines
    // with no final newline.
    EXPECT_EQ(settings.value("KeptAllocations/1"),
              "Candidate 1\n1991-2000\n25,25,20,10,10,10\n"
              "fund1.mfd\nfund1\n0123456789abcdef\nfund2.mfd\nfund2\n0123456789abcdef\n"
              "fund3.mfd\nfund3\n0123456789abcdef\nfund4.mfd\nfund4\n0123456789abcdef\n"
              "fund5.mfd\nfund5\n0123456789abcdef\nfund6.mfd\nfund6\n0123456789abcdef");
    // Keys past the entries written read as empty.
    EXPECT_EQ(settings.value("KeptAllocations/3"), "");
    EXPECT_EQ(settings.value("KeptAllocations/4"), "");
}

TEST(KeptAllocationSettings, FewerKeptEmptyTheKeysAfterThem) {
    MemorySettings settings;
    rememberKeptAllocations(settings, {sampleAllocation("A", 1), sampleAllocation("B", 1), sampleAllocation("C", 1),
                                       sampleAllocation("D", 1)});
    // Writing fewer entries empties every key after them, so nothing from the four earlier ones
    // comes back.
    rememberKeptAllocations(settings, {sampleAllocation("C", 1)});
    EXPECT_EQ(rememberedKeptAllocations(settings), std::vector<KeptAllocation>{sampleAllocation("C", 1)});
    for (const char* key : {"KeptAllocations/2", "KeptAllocations/3", "KeptAllocations/4"}) {
        EXPECT_EQ(settings.value(key), "") << key;
    }
}

// The text an allocation is stored as, by itself under the first key.
std::string storedAs(const KeptAllocation& kept) {
    MemorySettings settings;
    rememberKeptAllocations(settings, {kept});
    // Writing one entry fills the first key, so the value is dereferenced without a check.
    return *settings.value("KeptAllocations/1");
}

// The lines of a stored text, and the text again.
std::vector<std::string> storedLines(const std::string& stored) {
    // Starting from one empty line makes the split the inverse of joinedLines: n newlines give n +
    // 1 lines, empty ones included.
    std::vector<std::string> lines(1);
    for (const char c : stored) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text = lines.front();
    for (std::size_t k = 1; k < lines.size(); ++k) {
        text += "\n" + lines[k];
    }
    return text;
}

// Each case breaks one thing of an entry stored between two sound ones,
// which come back without it and without a word.
TEST(KeptAllocationSettings, AnEntryThatBreaksTheFormIsLeftOut) {
    const std::vector<std::string> sound = storedLines(storedAs(sampleAllocation("Broken", 1)));
    // Three lines for name, years and shares, plus three for each of the six funds.
    ASSERT_EQ(sound.size(), 21u);
    auto withLine = [&sound](std::size_t line, const std::string& text) {
        auto lines = sound;
        lines[line] = text;
        return joinedLines(lines);
    };
    auto withoutLine = [&sound](std::size_t line) {
        auto lines = sound;
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(line));
        return joinedLines(lines);
    };
    struct Case {
        const char* what;
        std::string stored;
    };
    // Of the stored lines, index 0 is the name, 1 the years, 2 the shares, 3 to 5 the first fund
    // and 20 the last fund's fingerprint. Both share cases that add to 100 are still refused, so
    // each share is checked on its own. "First" is refused because the entry before holds that
    // name.
    const Case cases[] = {
        {"an empty name", withLine(0, "")},
        {"a name already taken", withLine(0, "First")},
        {"years newest first", withLine(1, "2000-1991")},
        {"a year of two digits", withLine(1, "91-2000")},
        {"one year alone", withLine(1, "2000")},
        {"a share no selector offers", withLine(2, "25,25,20,10,12,8")},
        {"a share above 75%", withLine(2, "80,20,0,0,0,0")},
        {"five shares", withLine(2, "25,25,20,20,10")},
        {"a share that is no number", withLine(2, "25,25,20,10,10,ten")},
        {"an empty file name", withLine(3, "")},
        {"a fingerprint too short", withLine(5, "0123456789abcde")},
        {"a fingerprint in capitals", withLine(5, "0123456789ABCDEF")},
        {"a fund's line missing", withoutLine(20)},
        {"a line too many", joinedLines(sound) + "\nextra"},
        {"a name alone", "Candidate 3"},
    };
    // The entry under test sits under key 2, between sound entries under keys 1 and 3.
    auto keptAround = [](const std::string& stored) {
        MemorySettings settings;
        settings.setValue("KeptAllocations/1", storedAs(sampleAllocation("First", 1)));
        settings.setValue("KeptAllocations/2", stored);
        settings.setValue("KeptAllocations/3", storedAs(sampleAllocation("Third", 1)));
        return rememberedKeptAllocations(settings);
    };
    // Unbroken, the middle one comes back too.
    ASSERT_EQ(keptAround(joinedLines(sound)).size(), 3u);
    for (const Case& c : cases) {
        const auto kept = keptAround(c.stored);
        // The broken entry is skipped, and the two around it still come back in order.
        ASSERT_EQ(kept.size(), 2u) << c.what;
        EXPECT_EQ(kept[0].name, "First") << c.what;
        EXPECT_EQ(kept[1].name, "Third") << c.what;
    }
}

}  // namespace
}  // namespace marivelt::testing
