#pragma once

#include "engine/best_six_query.hpp"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace marivelt::testing {

// The years of every bound fixture: few, so that every completion of
// every prefix can be enumerated.
inline constexpr int kBoundYears = 6;

// Nine funds of kBoundYears years built to break one assumption of the
// searches' bounds each.
struct BoundFixture {
    std::string name;  // letters only: it names a test
    std::vector<std::vector<double>> returns;
};
std::vector<BoundFixture> boundFixtures();

// A fixture named in the list of tests and in failures.
inline std::string boundFixtureName(const ::testing::TestParamInfo<BoundFixture>& info) { return info.param.name; }
inline void PrintTo(const BoundFixture& fixture, std::ostream* out) { *out << fixture.name; }

// Every row of every subset of six of the fixture's funds with its
// figures as the literal search gives them, by subset number: rows[s]
// holds subset s's rows, of every allocation, best return first.
struct SubsetRows {
    SixPositions positions{};
    std::vector<BestSixRow> rows;
};
std::vector<SubsetRows> literalRowsOfEverySubset(const BoundFixture& fixture,
                                                 const std::vector<std::array<float, 6>>& allocations);

}  // namespace marivelt::testing
