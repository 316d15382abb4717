#pragma once

#include "app/analyzer.hpp"
#include "fund_workspace.hpp"
#include "app/scripted_user_interface.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace marivelt::testing {

class AnalyzerTest : public ::testing::Test {
protected:
    const MainState& state() const { return analyzer.state(); }

    // Starts the window with these names as the default list.
    void startWith(const std::vector<std::string>& names) {
        workspace.defaultList(names);
        analyzer.start();
    }

    // Six funds with these year counts, started as the default list.
    std::vector<std::string> startWithYears(const std::array<int, 6>& years) {
        std::vector<std::string> names;
        for (int i = 0; i < 6; ++i) {
            names.push_back(workspace.fundOfYears("Fund " + std::string(1, static_cast<char>('A' + i)), "s1", years[i]));
        }
        startWith(names);
        return names;
    }

    // Picks these percentages in the six allocation selectors, in order.
    void allocate(const std::array<int, 6>& percents) {
        for (int k = 0; k < 6; ++k) {
            analyzer.selectAllocation(k, percents[k] / 5);
        }
    }

    FundWorkspace workspace;
    ScriptedUserInterface ui;
    Analyzer analyzer{ui, workspace.path()};
};

}  // namespace marivelt::testing
