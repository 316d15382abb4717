/*
 * Tests a builder that collects fund data file names, counts and sorts them, and through
 * createFundList saves them as a fund list file. The first tests drive add, addAll, removeAt and
 * sortByName and read back entries and countText. The creation tests run createFundList against a
 * scripted user interface. That interface replays queued dialog choices and Yes/No answers and
 * records every dialog and message shown. A fixture starts each creation test with a one-line
 * default list, counts reloads through a callback and collects the paths handed to a ListOpener,
 * so a test can see which files changed and what followed.
 */
#include "app/fund_list_builder.hpp"

#include "files/fund_list_file.hpp"
#include "fund_workspace.hpp"
#include "app/scripted_user_interface.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace marivelt::testing {
namespace {

using Names = std::vector<std::string>;

// The exact texts of the messages createFundList shows; the tests compare them whole, so the
// builder's wording and these constants must change together.
constexpr const char* kNotEnough = "You did not select enough funds.  Select six or more";
constexpr const char* kCreated = "Fund list created";
constexpr const char* kUseAsDefault = "Use this list as the default each time you start Marivelt?";
constexpr const char* kOpenNow = "Open the new fund list now?";

// Makes count distinct names numbered from 1, each shaped like a fund data file name: a name, a
// two-digit field, a type, a symbol and .mfd; fundNames(3) ends with "Fund 3 10 s1 FUND3.mfd", and
// a count of 0 gives an empty list.
Names fundNames(int count) {
    Names names;
    for (int k = 1; k <= count; ++k) {
        names.push_back("Fund " + std::to_string(k) + " 10 s1 FUND" + std::to_string(k) + ".mfd");
    }
    return names;
}

// The text a list file is expected to hold: every name followed by CR LF, the last one too, so an
// empty list gives an empty string.
std::string crlfLines(const Names& names) {
    std::string text;
    for (const auto& name : names) {
        text += name + "\r\n";
    }
    return text;
}

// Counts what lies directly in the folder, files and folders alike, without descending; the tests
// use it to show that nothing was written beside the default list.
int filesIn(const std::filesystem::path& folder) {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// removeAt takes a zero-based index, and countText uses the singular only for exactly one entry.
TEST(FundListBuilderTest, CountFollowsAdditionsAndRemovals) {
    FundListBuilder builder;
    EXPECT_EQ(builder.countText(), "0 Funds");
    builder.add("a.mfd");
    builder.add("b.mfd");
    builder.add("c.mfd");
    EXPECT_EQ(builder.countText(), "3 Funds");
    builder.removeAt(1);
    EXPECT_EQ(builder.entries(), (Names{"a.mfd", "c.mfd"}));
    EXPECT_EQ(builder.countText(), "2 Funds");
    builder.removeAt(0);
    EXPECT_EQ(builder.entries(), (Names{"c.mfd"}));
    EXPECT_EQ(builder.countText(), "1 Fund");
    builder.removeAt(1);  // below the last entry: nothing to remove
    EXPECT_EQ(builder.countText(), "1 Fund");
    builder.removeAt(0);
    EXPECT_EQ(builder.countText(), "0 Funds");
}

// addAll appends after the entries already there: 8 + 1 + 2 gives 11, and indices 8 and 9 both
// hold the first fund's name, once added alone and once as the first of addAll's two.
TEST(FundListBuilderTest, AddAllAppendsInOrderAndKeepsDuplicates) {
    FundListBuilder builder;
    builder.addAll(fundNames(8));
    EXPECT_EQ(builder.entries(), fundNames(8));
    EXPECT_EQ(builder.countText(), "8 Funds");
    builder.add("Fund 1 10 s1 FUND1.mfd");
    builder.addAll(fundNames(2));
    EXPECT_EQ(builder.countText(), "11 Funds");
    EXPECT_EQ(builder.entries()[8], "Fund 1 10 s1 FUND1.mfd");
    EXPECT_EQ(builder.entries()[9], "Fund 1 10 s1 FUND1.mfd");
}

// The order chosen stands until the user sorts: then by name with the
// case of the letters ignored, as the folder's file box lists the files,
// equal names together.
TEST(FundListBuilderTest, EntriesKeepTheOrderChosenUntilSorted) {
    FundListBuilder builder;
    const Names chosen{"zeta 10 s1 ZETAX.mfd",  "Alpha 10 s1 ALPHX.mfd", "beta 10 b1 BETAX.mfd",
                       "Alpha 10 s1 ALPHX.mfd", "ALPHA 09 s1 ALPHY.mfd", "Gamma 10 i1 GAMMX.mfd"};
    for (const auto& name : chosen) {
        builder.add(name);
    }
    EXPECT_EQ(builder.entries(), chosen);
    builder.sortByName();
    // "alpha 09" before "alpha 10" ("0" before "1"), then beta, gamma, zeta.
    EXPECT_EQ(builder.entries(), (Names{"ALPHA 09 s1 ALPHY.mfd", "Alpha 10 s1 ALPHX.mfd", "Alpha 10 s1 ALPHX.mfd",
                                        "beta 10 b1 BETAX.mfd", "Gamma 10 i1 GAMMX.mfd", "zeta 10 s1 ZETAX.mfd"}));
    // Names alike but for the case of their letters: by their bytes, capitals first.
    FundListBuilder alike;
    alike.addAll({"fund 10 s1 FUNDX.mfd", "Fund 10 s1 FUNDX.mfd"});
    alike.sortByName();
    EXPECT_EQ(alike.entries(), (Names{"Fund 10 s1 FUNDX.mfd", "fund 10 s1 FUNDX.mfd"}));
}

// Each test queues the dialog's path and the answers on ui before calling create, then checks what
// was shown, what was written and whether reloads or opened changed.
class CreateFundListTest : public ::testing::Test {
protected:
    // A known default list lets each test tell whether createFundList replaced it or left it.
    CreateFundListTest() { workspace.defaultList({"Old 05 s1 OLDXX.mfd"}); }

    // The reload callback only counts its calls, and openList records each path it is handed
    // instead of opening anything.
    bool create() {
        return builder.createFundList(
            ui, settings, workspace.path(), [this] { ++reloads; }, openList);
    }
    std::string defaultList() const { return contentOf(workspace.path() / kDefaultListFileName); }

    FundWorkspace workspace;
    ScriptedUserInterface ui;
    MemorySettings settings;
    FundListBuilder builder;
    int reloads = 0;
    std::vector<std::filesystem::path> opened;
    const FundListBuilder::ListOpener openList = [this](const std::filesystem::path& file) { opened.push_back(file); };
};

TEST_F(CreateFundListTest, FiveFundsOrFewerAreRefusedBeforeTheDialog) {
    // Each count gets a fresh builder and interface, so the messages of one count never mix with
    // those of another; the entries are left as they were and no save dialog opens.
    for (int count : {0, 1, 5}) {
        SCOPED_TRACE(count);
        FundListBuilder few;
        few.addAll(fundNames(count));
        ScriptedUserInterface asked;
        EXPECT_FALSE(few.createFundList(
            asked, settings, workspace.path(), [this] { ++reloads; }, openList));
        ASSERT_EQ(asked.messages().size(), 1u);
        EXPECT_EQ(asked.messages()[0].text, kNotEnough);
        EXPECT_EQ(asked.messages()[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(asked.messages()[0].buttons, MessageButtons::Ok);
        EXPECT_EQ(asked.messages()[0].title, "Marivelt");
        EXPECT_TRUE(asked.dialogs().empty());
        EXPECT_EQ(few.entries().size(), static_cast<std::size_t>(count));
    }
    EXPECT_EQ(filesIn(workspace.path()), 1);  // only the default list
    EXPECT_EQ(reloads, 0);
}

// The first No declines making the new list the default and the second declines opening it, so
// neither the default nor opened changes.
TEST_F(CreateFundListTest, SixFundsAreSavedAndNoKeepsTheDefault) {
    builder.addAll(fundNames(6));
    const auto file = workspace.path() / "six.lst";
    ui.chooseNext(file);
    ui.answerNext(MessageAnswer::No);
    ui.answerNext(MessageAnswer::No);
    EXPECT_TRUE(create());

    ASSERT_EQ(ui.dialogs().size(), 1u);
    EXPECT_EQ(ui.dialogs()[0].mode, FileDialogMode::Save);
    EXPECT_EQ(ui.dialogs()[0].initialDirectory, workspace.path());
    EXPECT_EQ(ui.dialogs()[0].filter, "Fund List (*.lst)|*.lst");
    EXPECT_EQ(ui.dialogs()[0].flags, 8194);
    // The file holds the six names in the order added, each ending in CR LF.
    EXPECT_EQ(contentOf(file), crlfLines(fundNames(6)));
    ASSERT_EQ(ui.messages().size(), 3u);
    EXPECT_EQ(ui.messages()[0].text, kCreated);
    EXPECT_EQ(ui.messages()[0].icon, MessageIcon::None);
    EXPECT_EQ(ui.messages()[0].title, "Marivelt");
    EXPECT_EQ(ui.messages()[1].text, kUseAsDefault);
    EXPECT_EQ(ui.messages()[1].buttons, MessageButtons::YesNo);
    EXPECT_EQ(ui.messages()[1].icon, MessageIcon::None);
    EXPECT_EQ(ui.messages()[1].title, "Marivelt");
    EXPECT_EQ(ui.messages()[2].text, kOpenNow);
    EXPECT_EQ(ui.messages()[2].buttons, MessageButtons::YesNo);
    EXPECT_EQ(ui.messages()[2].icon, MessageIcon::None);
    EXPECT_EQ(ui.messages()[2].title, "Marivelt");
    EXPECT_EQ(defaultList(), "Old 05 s1 OLDXX.mfd\r\n");
    EXPECT_EQ(reloads, 0);
    EXPECT_TRUE(opened.empty());
}

// Not made the default, the new list is offered to be opened; Yes opens
// the file written, in the order chosen.
TEST_F(CreateFundListTest, YesToOpeningOpensTheNewList) {
    // Six of the seven names in a mixed order; the file written must keep this order rather than
    // sort it.
    const Names chosen{fundNames(7)[6], fundNames(7)[0], fundNames(7)[3],
                       fundNames(7)[1], fundNames(7)[5], fundNames(7)[2]};
    builder.addAll(chosen);
    const auto file = workspace.path() / "mine.lst";
    ui.chooseNext(file);
    ui.answerNext(MessageAnswer::No);
    ui.answerNext(MessageAnswer::Yes);
    EXPECT_TRUE(create());
    EXPECT_EQ(ui.messageTexts(), (std::vector<std::string>{kCreated, kUseAsDefault, kOpenNow}));
    EXPECT_EQ(opened, std::vector<std::filesystem::path>{file});
    EXPECT_EQ(contentOf(file), crlfLines(chosen));
    EXPECT_EQ(defaultList(), "Old 05 s1 OLDXX.mfd\r\n");
    EXPECT_EQ(reloads, 0);
}

TEST_F(CreateFundListTest, YesCopiesTheListOverTheDefaultAndReloadsIt) {
    builder.addAll(fundNames(7));
    // The chosen name is used as it is: no extension is added, and an
    // existing file is replaced.
    const auto file = workspace.write("mine", "stale\r\n");
    ui.chooseNext(file);
    // Only one answer is queued, and scriptUsedUp at the end shows it was consumed and nothing
    // else was asked.
    ui.answerNext(MessageAnswer::Yes);
    EXPECT_TRUE(create());
    EXPECT_EQ(contentOf(file), crlfLines(fundNames(7)));
    EXPECT_EQ(defaultList(), crlfLines(fundNames(7)));
    EXPECT_EQ(reloads, 1);
    // The default's reload loads the new list: it is not offered again.
    EXPECT_EQ(ui.messageTexts(), (std::vector<std::string>{kCreated, kUseAsDefault}));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(ui.scriptUsedUp());
}

// A dialog that returns no path ends creation with false, no message and no file, and the six
// entries stay for another try.
TEST_F(CreateFundListTest, CancelledDialogEndsSilently) {
    builder.addAll(fundNames(6));
    ui.chooseNext(std::nullopt);
    EXPECT_FALSE(create());
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(filesIn(workspace.path()), 1);
    EXPECT_EQ(builder.countText(), "6 Funds");
}

// The chosen file's folder does not exist, so the write fails; the one exclamation message names
// the full path, and neither the entries nor the default list change.
TEST_F(CreateFundListTest, UnwritableListIsReportedAndKept) {
    builder.addAll(fundNames(6));
    const auto file = workspace.path() / "no such folder" / "six.lst";
    ui.chooseNext(file);
    EXPECT_FALSE(create());
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages()[0].text.find(file.string()), std::string::npos) << ui.messages()[0].text;
    EXPECT_EQ(ui.messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(builder.entries(), fundNames(6));
    EXPECT_EQ(defaultList(), "Old 05 s1 OLDXX.mfd\r\n");
    EXPECT_EQ(reloads, 0);
}

TEST_F(CreateFundListTest, DefaultThatCannotBeReplacedKeepsTheOldOneAndTheWindow) {
    builder.addAll(fundNames(6));
    const auto defaultFile = workspace.path() / kDefaultListFileName;
    // With owner write permission removed, the default list file cannot be replaced when the user
    // answers Yes.
    std::filesystem::permissions(defaultFile, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    ui.chooseNext(workspace.path() / "six.lst");
    ui.answerNext(MessageAnswer::Yes);
    EXPECT_FALSE(create());
    // The third message follows the created and default messages and names the default file; the
    // new list is still written, yet create returns false and no reload runs.
    ASSERT_EQ(ui.messages().size(), 3u);
    EXPECT_NE(ui.messages()[2].text.find(defaultFile.string()), std::string::npos) << ui.messages()[2].text;
    EXPECT_EQ(ui.messages()[2].icon, MessageIcon::Exclamation);
    EXPECT_EQ(contentOf(workspace.path() / "six.lst"), crlfLines(fundNames(6)));
    EXPECT_EQ(defaultList(), "Old 05 s1 OLDXX.mfd\r\n");
    EXPECT_EQ(reloads, 0);
}

}  // namespace
}  // namespace marivelt::testing
