#pragma once

#include "engine/best_six_query.hpp"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace marivelt {

// A search of the best rows of a query's share, with no shortfall worked
// out; nothing when cancelled.
using BestSixRowSearch = std::function<std::optional<BestSixResult>(const BestSixQuery&)>;

// How near the rows of the query's share came to limits that no row met,
// over the `allocations` that `search` searches. When no allocation is
// within the weight limit, the least of their largest weights; else each
// figure is the best row of a search, by `search`, for that figure alone:
// the lowest deviation and the highest return among the rows within the
// other limits but those two, and, when some row meets each of the two,
// the highest return within the deviation limit. The bounds of such a
// search cut only rows that cannot beat its best, so the figure is the
// exact least or greatest over every row. Nothing when cancelled.
std::optional<BestSixShortfall> shortfallOf(const std::vector<std::array<float, 6>>& allocations,
                                            const BestSixQuery& query, const BestSixRowSearch& search);

}  // namespace marivelt
