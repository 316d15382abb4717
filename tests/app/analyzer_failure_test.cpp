#include "analyzer_fixture.hpp"

#include "app/remembered_choices.hpp"
#include "files/file_error.hpp"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace marivelt::testing {
namespace {

// Everything the window draws of the state: the selectors, the columns,
// the figures, the style grid and the report with its format.
std::vector<std::string> shownState(const MainState& state) {
    std::vector<std::string> shown;
    auto addSelector = [&shown](const ComboBox& selector) {
        shown.push_back(selector.text + " at " + std::to_string(selector.position) + " of " +
                        std::to_string(selector.entries.size()));
    };
    for (int k = 0; k < 6; ++k) {
        addSelector(state.fundSelectors[k]);
        addSelector(state.allocationSelectors[k]);
        shown.push_back(state.returnColumns[k].text());
    }
    for (const TextBox* box : {&state.yearColumn, &state.compositeColumn, &state.allocationTotalText,
                               &state.averageReturnText, &state.deviationText, &state.allocationSpreadText}) {
        shown.push_back(box->text());
    }
    shown.insert(shown.end(), state.styleGrid.begin(), state.styleGrid.end());
    shown.push_back(state.report.text);
    shown.push_back(state.report.format.centred ? "centred" : "plain");
    return shown;
}

// A command that picks another fund and allocation and clears the report,
// then fails: the window shows all of it undone, and the failure named.
TEST_F(AnalyzerTest, ACommandThatThrowsMidwayIsUndoneAndNamed) {
    startWithYears({4, 5, 6, 7, 8, 9});
    allocate({25, 25, 20, 10, 10, 10});
    const auto before = shownState(state());
    const auto messagesBefore = ui.messages().size();

    std::vector<std::string> midway;
    const bool finished = analyzer.runOrUndo([&] {
        analyzer.selectFund(0, 5);
        analyzer.selectAllocation(0, 2);  // 10%
        analyzer.clearReport();
        midway = shownState(state());
        throw std::runtime_error("the disk went away");
    });

    EXPECT_FALSE(finished);
    EXPECT_NE(midway, before);  // the command had changed what the window shows
    EXPECT_EQ(shownState(state()), before);
    EXPECT_EQ(state().allocation[0], 0.05 * 5);  // 25%, the fifth step
    ASSERT_EQ(ui.messages().size(), messagesBefore + 1);
    const MessageRequest& message = ui.messages().back();
    EXPECT_EQ(message.text, "That command could not be finished.\n\nthe disk went away.");
    EXPECT_EQ(message.icon, MessageIcon::Exclamation);
    EXPECT_EQ(message.buttons, MessageButtons::Ok);
    EXPECT_EQ(message.title, "Marivelt");
}

TEST_F(AnalyzerTest, ACommandThatEndsKeepsItsEffectsAndSaysNothing) {
    startWithYears({4, 5, 6, 7, 8, 9});
    EXPECT_TRUE(analyzer.runOrUndo([&] { analyzer.selectFund(0, 5); }));
    EXPECT_EQ(state().fundSelectors[0].position, 5);
    EXPECT_EQ(state().fundSelectors[0].text, "fund f 09 s1 fundf");
    EXPECT_TRUE(ui.messages().empty());
}

// The message gives the error's own text, whatever its kind.
TEST_F(AnalyzerTest, TheFailureMessageGivesTheErrorsOwnText) {
    struct Case {
        const char* kind;
        std::function<void()> fail;
        std::string text;
    };
    const std::filesystem::path report = "six.off";
    const Case cases[] = {
        {"a file's", [&] { throw FileError(FileError::Kind::BadValue, report, 4, "the line is not a result row"); },
         "That command could not be finished.\n\n\"six.off\", line 4: the line is not a result row."},
        {"a logic error", [] { throw std::logic_error("no fund in slot 7"); },
         "That command could not be finished.\n\nno fund in slot 7."},
        {"not a standard exception", [] { throw 42; },
         "That command could not be finished.\n\nthe error is of an unknown kind."},
    };
    for (const Case& failing : cases) {
        EXPECT_FALSE(analyzer.runOrUndo(failing.fail)) << failing.kind;
        ASSERT_FALSE(ui.messages().empty()) << failing.kind;
        EXPECT_EQ(ui.messages().back().text, failing.text) << failing.kind;
    }
}

// Besides the window's state, the analyzer knows which files the slots
// hold and which six the default list names: an allocation picked for the
// default list's six is remembered only while the slots hold them. After
// an undone command that changed either, a pick is remembered again.
TEST_F(AnalyzerTest, AnUndoneCommandLeavesTheDefaultListsSixRemembered) {
    struct Case {
        const char* command;
        std::function<void(const std::vector<std::string>&)> change;
    };
    const Case cases[] = {
        {"a fund picked in the first slot", [this](const auto&) { analyzer.selectFund(0, 1); }},
        {"another default list read",
         [this](const auto& six) {
             std::vector<std::string> other(six.rbegin(), six.rend());
             workspace.defaultList(other);
             analyzer.openDefaultList();
             workspace.defaultList(six);
         }},
    };
    for (const Case& undone : cases) {
        MemorySettings settings;
        analyzer.useSettings(settings);
        const auto six = startWithYears({4, 5, 6, 7, 8, 9});
        SixFundFiles files;
        std::copy(six.begin(), six.end(), files.begin());
        analyzer.runOrUndo([&] {
            undone.change(six);
            throw std::runtime_error("failed");
        });
        analyzer.selectAllocation(0, 10);  // 50%, the tenth step
        const auto remembered = rememberedAllocation(analyzer.settings(), files).weights;
        ASSERT_TRUE(remembered) << undone.command;
        EXPECT_EQ(*remembered, (std::array<float, 6>{0.5f, 0, 0, 0, 0, 0})) << undone.command;
    }
}

}  // namespace
}  // namespace marivelt::testing
