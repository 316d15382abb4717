#pragma once

#include "fund_workspace.hpp"

#include <string>
#include <vector>

namespace marivelt::testing {

// Small sets of funds that several tests share, written into a workspace;
// each returns the file names in list order.

// Six funds of three years, 2004 newest: Alpha 10, -20, 50; Beta 0, 10,
// -10; Gamma, Delta, Epsilon and Zeta 1, 2, 3 (money market).
std::vector<std::string> threeYearFunds(const FundWorkspace& workspace);

// `count` funds of three years whose returns are 1%, 2%, ... every year
// ("Steady A 03 s1 STEAD.mfd" returns 1%).
std::vector<std::string> steadyFunds(const FundWorkspace& workspace, int count);

// `count` funds of `years` years of made-up returns from -20% to 40%, no
// two funds alike ("Varied 0 20 s1 VARIE.mfd", ...).
std::vector<std::string> variedFunds(const FundWorkspace& workspace, int count, int years);

// Seven funds of 2000-2005 whose best six are plain to see. Every fund
// lost 50% in 2000; from 2001 to 2004 each kept one return: Alpha 20%,
// Beta 10%, Gamma 8%, Delta 6%, Epsilon 4%, Zeta 2%, Eta 0%; in 2005 Alpha
// lost 30% and the others made 6%.
std::vector<std::string> fadingLeaderFunds(const FundWorkspace& workspace);

}  // namespace marivelt::testing
