#include "app/comparison_choices.hpp"
#include "app/scripted_user_interface.hpp"
#include "fund_workspace.hpp"

#include <gtest/gtest.h>

namespace marivelt::testing {
namespace {

using Kind = ComparisonChoices::Kind;

TEST(ComparisonChoices, ChoosesReadsRemembersAndClears) {
    FundWorkspace workspace;
    const auto index = workspace.fund("Index", "s1", {"10.00", "-5.00"});
    workspace.write("Bad 01 s1 BADXX.mfd", "2004 oops%\r\n");
    ScriptedUserInterface ui;
    ComparisonChoices choices(ui, workspace.path());

    // Cancelled: nothing chosen, nothing said.
    ui.chooseNext(std::nullopt);
    EXPECT_FALSE(choices.choose(Kind::Benchmark));
    EXPECT_FALSE(choices.chosen(Kind::Benchmark));

    ui.chooseNext(workspace.path() / index);
    EXPECT_TRUE(choices.choose(Kind::Benchmark));
    ASSERT_TRUE(choices.chosen(Kind::Benchmark));
    EXPECT_EQ(choices.chosen(Kind::Benchmark)->name, "Index");
    // Oldest first: 2003's -5 and 2004's 10.
    const auto& years = choices.chosen(Kind::Benchmark)->years;
    ASSERT_EQ(years.size(), 2u);
    EXPECT_EQ(years[0].year, "2003");
    EXPECT_DOUBLE_EQ(years[0].returnPercent, -5);
    EXPECT_EQ(choices.file(Kind::Benchmark), workspace.path() / index);
    EXPECT_EQ(ui.dialogs().back().filter, "Fund Data Files (*.mfd)|*.mfd");
    EXPECT_TRUE(ui.messages().empty());

    // A file that cannot be read is told, and the choice stays.
    ui.chooseNext(workspace.path() / "Bad 01 s1 BADXX.mfd");
    EXPECT_FALSE(choices.choose(Kind::Benchmark));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_NE(ui.messages().back().text.find("The benchmark could not be read."), std::string::npos);
    EXPECT_NE(ui.messages().back().text.find("line 1"), std::string::npos) << ui.messages().back().text;
    EXPECT_EQ(choices.chosen(Kind::Benchmark)->name, "Index");

    // Inflation is a choice of its own; a remembered file that is gone is dropped quietly.
    EXPECT_TRUE(choices.restore(Kind::Inflation, workspace.path() / index));
    EXPECT_FALSE(choices.restore(Kind::Inflation, workspace.path() / "Gone.mfd"));
    EXPECT_EQ(ui.messages().size(), 1u);

    choices.clear(Kind::Benchmark);
    EXPECT_FALSE(choices.chosen(Kind::Benchmark));
    EXPECT_TRUE(choices.file(Kind::Benchmark).empty());
}

}  // namespace
}  // namespace marivelt::testing
