#pragma once

#include "app/kept_allocations.hpp"
#include "engine/text_utils.hpp"
#include "files/fund_data_file.hpp"
#include "fund_workspace.hpp"

#include <gtest/gtest.h>

#include <string>

namespace marivelt::testing {

// Funds whose figures are easy to follow by hand, returns by year:
//   Cash   0 every year from 1995 to 2004
//   Up     2000 100, 2001 20, 2002 40, 2003 -20, 2004 20
//   Down   2001 -40, 2002 0, 2003 20, 2004 -20, 2005 50
// An allocation "half in" a fund holds 50% of it in the first slot and 50%
// of Cash in the second; the other four slots hold Cash at 0%.
class ComparedFundsTest : public ::testing::Test {
protected:
    // A fund as it is kept: its file, its selector's text (the file's name
    // without ".mfd" in lower case) and the fingerprint of its file now.
    KeptFund keptFund(const std::string& file) const {
        return {file, toLowerCase(utf8DropRight(file, 4)), fundFingerprint(readFundFile(workspace.path() / file))};
    }

    KeptAllocation halfIn(const std::string& name, const std::string& file, YearSpan years) const {
        KeptAllocation kept{name, {}, {50, 50, 0, 0, 0, 0}, years};
        kept.funds[0] = keptFund(file);
        for (int slot = 1; slot < 6; ++slot) {
            kept.funds[slot] = keptFund(cash);
        }
        return kept;
    }

    FundWorkspace workspace;
    const std::string cash = workspace.fund("Cash", "mm", std::vector<std::string>(10, "0"));
    const std::string up = workspace.fund("Up", "s1", {"20", "-20", "40", "20", "100"});
    const std::string down = workspace.fund("Down", "s3", {"50", "-20", "20", "0", "-40"}, 2005);
};

}  // namespace marivelt::testing
