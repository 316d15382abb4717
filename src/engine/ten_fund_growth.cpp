/*
 * Works out each row's approximate growth by walking the allocation layout depth-first. Each
 * column's weighted yearly returns are added onto its parent's sums in `levels`, and each row's
 * yearly factors are multiplied four lanes at a time. ShortRows is asked on entering each node
 * whether to skip its subtree, and before each row's product whether to skip that row. Every new
 * largest growth raises its cut, so rows later in the walk are cut harder. Results are packed into
 * `growth` from index 0, and `grown` counts them.
 */
#include "ten_fund_growth.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace marivelt {
namespace {

// The growth loop is compiled twice, for AVX2 and for any x86-64, and the
// loader picks one. ThreadSanitizer cannot start a program whose loader
// runs such a choice before it, so its builds take the plain one.
#if defined(__SANITIZE_THREAD__)
#define MARIVELT_VECTOR_CLONES
#else
#define MARIVELT_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#endif

using Lanes = double __attribute__((vector_size(kGrowthLanes * sizeof(double))));

}  // namespace

MARIVELT_VECTOR_CLONES std::size_t approximateGrowth(const AllocationLayout& layout, const double* terms, int years,
                                                     int paddedYears, ShortRows& shortRows, double* levels,
                                                     RowGrowth* growth, double& largest) {
    const std::size_t stride = static_cast<std::size_t>(paddedYears);
    const std::size_t values = layout.weightValues.size();
    const double* fifthTerms = terms + 4 * values * stride;
    const double* sixthTerms = terms + 5 * values * stride;
    std::size_t grown = 0;
    largest = -INFINITY;
    for (std::size_t position = 0; position < layout.depthFirst.size(); ++position) {
        const int n = layout.depthFirst[position];
        if (shortRows.enterFallsShort(n)) {
            // The loop's increment then resumes at the first node past the skipped subtree.
            position = layout.subtreeEnd[n] - 1;
            continue;
        }
        const auto& node = layout.nodes[n];
        double* prefix = levels + node.column * stride;
        bool summed = false;
        auto sumYears = [&] {
            const double* added = terms + (node.column * values + node.weight) * stride;
            for (std::size_t y = 0; y < stride; y += kGrowthLanes) {
                Lanes sum;
                std::memcpy(&sum, added + y, sizeof sum);
                if (node.column > 0) {
                    Lanes parent;
                    // The previous column's row of `levels` holds the sums of the node entered
                    // last in that column, which depth-first order makes this node's parent.
                    std::memcpy(&parent, prefix - stride + y, sizeof parent);
                    sum = parent + sum;
                }
                std::memcpy(prefix + y, &sum, sizeof sum);
            }
            summed = true;
        };
        // Nodes of the first three columns are summed on entry, as their children read them. A
        // fourth-column node is summed only once one of its rows survives the cut, so nodes whose
        // rows are all cut cost no sums.
        if (node.column < 3) {
            sumYears();
        }
        for (int k = layout.rowStart[n]; k < layout.rowStart[n + 1]; ++k) {
            const int i = layout.rowsByPrefix[k];
            const auto& row = layout.rows[i];
            if (shortRows.rowFallsShort(row)) {
                continue;
            }
            if (!summed) {
                sumYears();
            }
            const double* fifth = fifthTerms + row.weight5 * stride;
            const double* sixth = sixthTerms + row.weight6 * stride;
            // Each lane multiplies every fourth year. A padded year's zero terms give a factor of
            // exactly 1, so padding leaves the product unchanged.
            Lanes product = {1, 1, 1, 1};
            Lanes smallestFactor = {1, 1, 1, 1};
            for (std::size_t y = 0; y < stride; y += kGrowthLanes) {
                Lanes p;
                Lanes a;
                Lanes b;
                std::memcpy(&p, prefix + y, sizeof p);
                std::memcpy(&a, fifth + y, sizeof a);
                std::memcpy(&b, sixth + y, sizeof b);
                // The terms are added in the same order as the exact yearly sum, ((prefix + w5 R5)
                // + w6 R6).
                const Lanes factor = 1 + ((p + a) + b) * 0.01;
                smallestFactor = factor < smallestFactor ? factor : smallestFactor;
                product *= factor;
            }
            const bool lostEverything = std::min(std::min(smallestFactor[0], smallestFactor[1]),
                                                 std::min(smallestFactor[2], smallestFactor[3])) <= 0;
            // A lane minimum at or below 0 means some year's factor lost everything. Otherwise the
            // four lanes are multiplied pairwise.
            growth[grown] = {lostEverything ? 0.0 : (product[0] * product[1]) * (product[2] * product[3]), i};
            if (growth[grown].growth > largest) {
                largest = growth[grown].growth;
                // Raising the cut here lets rows walked after this one be pruned against the new
                // largest growth.
                shortRows.raise(largest, years);
            }
            ++grown;
        }
    }
    return grown;
}

}  // namespace marivelt
