#include "app/analyzer.hpp"
#include "app/command_gate.hpp"
#include "app/scripted_user_interface.hpp"
#include "fund_workspace.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>

namespace marivelt::testing {
namespace {

// A scripted user who acts once while a search lets the window handle its
// events, as a click or a menu command arrives while the real search runs.
class UserActingMidSearch : public ScriptedUserInterface {
public:
    std::function<void()> act;

    void processEvents() override {
        ScriptedUserInterface::processEvents();
        if (act) {
            std::exchange(act, nullptr)();
        }
    }
};

class CommandGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        workspace.copyShippedTables();
        for (int i = 0; i < 6; ++i) {
            firstList.push_back(workspace.fundOfYears("First " + std::to_string(i), "s1", 5));
        }
        secondList = {workspace.fundOfYears("Second", "s2", 5)};
        workspace.defaultList(firstList);
        analyzer.start();
    }

    // The six-fund search over the 5%-75% table, its efficient frontier written to frontier.off.
    std::function<void()> search() {
        return [this] {
            ui.answerNext(MessageAnswer::No);
            ui.chooseNext(workspace.path() / "frontier.off");
            ASSERT_TRUE(analyzer.searchAllocations(AllocationRange::Wide));
        };
    }

    FundWorkspace workspace;
    UserActingMidSearch ui;
    Analyzer analyzer{ui, workspace.path()};
    CommandGate gate;
    std::vector<std::string> firstList;
    std::vector<std::string> secondList;
};

// Mid-search the user picks another fund, saves a fund data file, chooses
// a new default list and closes the window: the pick is refused, the funds
// and the list are read and the window closes once the search has ended.
TEST_F(CommandGateTest, WhileASearchRunsCommandsAreRefusedAndTheListAndCloseWait) {
    bool refused = false;
    bool pickChanged = true;
    bool readListAtOnce = true;
    bool reloadedAtOnce = true;
    bool closedAtOnce = true;
    ui.act = [&] {
        EXPECT_TRUE(gate.running());
        EXPECT_FALSE(gate.mayRunNow());
        const int picked = analyzer.state().fundSelectors[0].position;
        refused = !gate.run([this] { analyzer.selectFund(0, 3); });
        pickChanged = analyzer.state().fundSelectors[0].position != picked;
        reloadedAtOnce = gate.reloadFundsNow();
        workspace.defaultList(secondList);
        readListAtOnce = gate.readDefaultListNow();
        closedAtOnce = gate.closeNow();
    };
    const auto afterSearch = gate.run(search());
    EXPECT_GT(ui.eventYields(), 0);
    EXPECT_TRUE(refused);
    EXPECT_FALSE(readListAtOnce);
    EXPECT_FALSE(reloadedAtOnce);
    EXPECT_FALSE(closedAtOnce);
    EXPECT_FALSE(pickChanged);
    ASSERT_TRUE(afterSearch);
    EXPECT_TRUE(afterSearch->readDefaultList);
    EXPECT_TRUE(afterSearch->reloadFunds);
    EXPECT_TRUE(afterSearch->close);
    EXPECT_FALSE(gate.running());

    // The window reads the list as a command of its own: it waits for no
    // second reading, while the close stands until the window has closed.
    const auto afterReading = gate.run([this] { analyzer.openDefaultList(); });
    ASSERT_TRUE(afterReading);
    EXPECT_FALSE(afterReading->readDefaultList);
    EXPECT_FALSE(afterReading->reloadFunds);
    EXPECT_TRUE(afterReading->close);
    EXPECT_EQ(analyzer.state().fundList, secondList);
    EXPECT_TRUE(gate.closeNow());
    EXPECT_TRUE(ui.scriptUsedUp());
}

TEST_F(CommandGateTest, WithNoCommandRunningEverythingGoesAtOnce) {
    EXPECT_TRUE(gate.mayRunNow());
    EXPECT_TRUE(gate.readDefaultListNow());
    EXPECT_TRUE(gate.reloadFundsNow());
    EXPECT_TRUE(gate.closeNow());
    const auto afterSearch = gate.run(search());
    ASSERT_TRUE(afterSearch);
    EXPECT_FALSE(afterSearch->readDefaultList);
    EXPECT_FALSE(afterSearch->reloadFunds);
    EXPECT_FALSE(afterSearch->close);
    EXPECT_TRUE(ui.scriptUsedUp());
}

// An error out of a command must not leave the window refusing every command after it.
TEST_F(CommandGateTest, ACommandThatThrowsOpensTheGateAgain) {
    EXPECT_THROW(gate.run([] { throw std::runtime_error("failed"); }), std::runtime_error);
    EXPECT_FALSE(gate.running());
    EXPECT_TRUE(gate.run([] {}));
}

}  // namespace
}  // namespace marivelt::testing
