/*
 * Checks the three ways ImportFollowUp, built from the analyzer and the imported fund files,
 * carries an import on: putting one file into a selector slot, appending the files to the current
 * fund list, or writing them as a new list through a save dialog. Each test starts the fixture's
 * analyzer on a list and reads the results back through state().
 */
#include "analyzer_fixture.hpp"
#include "app/import_follow_up.hpp"

#include <gtest/gtest.h>

namespace marivelt::testing {
namespace {

TEST_F(AnalyzerTest, AnImportedFundGoesIntoASlotAsAPickThere) {
    const auto names = startWithYears({4, 5, 6, 7, 8, 9});
    const std::string imported = workspace.fundOfYears("New", "s1", 12);
    ImportFollowUp followUp(analyzer, {imported});
    // Index 0 of the imported files goes into selector 2; as it is not yet in the list it is
    // appended, so it sits at position 6 of the seven.
    followUp.putIntoSlot(0, 2);
    EXPECT_EQ(state().fundList.size(), 7u);
    EXPECT_EQ(state().fundList.back(), imported);
    EXPECT_EQ(state().fundSelectors[2].position, 6);
    EXPECT_EQ(state().fundSelectors[2].text, "new 12 s1 newxx");
    // The others keep their funds; the window is now the years all six hold.
    EXPECT_EQ(state().fundSelectors[3].position, 3);
    EXPECT_EQ(state().fundSelectors[0].entries.size(), 7u);
    EXPECT_EQ(state().yearCounts[2], 12);
    // Slot 2 now holds 12 years, so the counts are 4, 5, 12, 7, 8 and 9, and the shortest, 4,
    // bounds the shared years.
    EXPECT_EQ(state().commonYears, 4);

    // Once in the list, it is not added again.
    followUp.putIntoSlot(0, 5);
    EXPECT_EQ(state().fundList.size(), 7u);
    EXPECT_EQ(state().fundSelectors[5].position, 6);
}

TEST_F(AnalyzerTest, ImportedFundsJoinTheListOnce) {
    std::vector<std::string> names;
    for (int k = 0; k < 8; ++k) {
        names.push_back(workspace.fundOfYears("Fund " + std::to_string(k), "s1", 3));
    }
    startWith(names);
    const std::string imported = workspace.fundOfYears("New", "b9", 3);
    // names[4] is already listed, so only the new file is appended.
    ImportFollowUp followUp(analyzer, {names[4], imported});
    followUp.addToCurrentList();
    auto expected = names;
    expected.push_back(imported);
    EXPECT_EQ(state().fundList, expected);
    EXPECT_EQ(state().fundSelectors[1].entries.back(), "new 03 b9 newxx");
    EXPECT_EQ(state().fundSelectors[1].text, "Second Fund");
}

TEST_F(AnalyzerTest, ImportedFundsMakeANewList) {
    startWithYears({4, 5, 6, 7, 8, 9});
    const std::vector<std::string> imported = {workspace.fundOfYears("New", "s1", 3),
                                               workspace.fundOfYears("Other", "i2", 3)};
    ImportFollowUp followUp(analyzer, imported);

    ui.chooseNext(std::nullopt);
    EXPECT_FALSE(followUp.makeNewList());
    EXPECT_EQ(state().fundList.size(), 6u);

    // The folder does not exist, so writing fails and the list stays as it was.
    ui.chooseNext(workspace.path() / "missing" / "new.lst");
    EXPECT_FALSE(followUp.makeNewList());
    ASSERT_EQ(ui.messages().size(), 1u);
    // rfind at position 0 tests that the message starts with this text.
    EXPECT_EQ(ui.messages()[0].text.rfind("The fund list could not be written.\n\n", 0), 0u) << ui.messages()[0].text;
    EXPECT_EQ(state().fundList.size(), 6u);

    ui.chooseNext(workspace.path() / "new.lst");
    EXPECT_EQ(followUp.makeNewList(), workspace.path() / "new.lst");
    // Each file name is written followed by CRLF.
    EXPECT_EQ(contentOf(workspace.path() / "new.lst"), imported[0] + "\r\n" + imported[1] + "\r\n");
    EXPECT_EQ(state().fundList, imported);
    EXPECT_EQ(state().fundSelectors[0].text, "First Fund");
    EXPECT_EQ(ui.dialogs().back().mode, FileDialogMode::Save);
}

}  // namespace
}  // namespace marivelt::testing
