#include "engine/least_variance.hpp"

#include <gtest/gtest.h>

#include <string>

namespace marivelt {
namespace {

double varianceAt(const SixBySix& c, const SixWeights& w) {
    double variance = 0;
    for (int j = 0; j < 6; ++j) {
        for (int k = 0; k < 6; ++k) {
            variance += w[j] * c[j][k] * w[k];
        }
    }
    return variance;
}

SixBySix diagonal(const SixWeights& variances) {
    SixBySix c{};
    for (int k = 0; k < 6; ++k) {
        c[k][k] = variances[k];
    }
    return c;
}

SixBySix withCovariance(SixBySix c, int j, int k, double covariance) {
    c[j][k] = covariance;
    c[k][j] = covariance;
    return c;
}

struct LeastCase {
    std::string what;
    SixBySix covariance;
    SixWeights weights;  // at the least, where they are the only ones
    double variance;
};

// On the box 5% <= w <= 75% with sum(w) = 1, as the 5%-75% table.
TEST(LeastVarianceWeights, FindTheLeastOnTheBoxAndSum) {
    const std::vector<LeastCase> cases = {
        // Alike and apart: equal weights, 6 (1/6)^2 = 1/6.
        {"equal variances",
         diagonal({1, 1, 1, 1, 1, 1}),
         {1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6},
         1.0 / 6},
        // Without the box w ~ 1/c: the sixth would get 0.01 / 5.01 < 5%,
        // so it is held there and the others share 95%: 5 x 0.19^2 + 100 x
        // 0.05^2 = 0.1805 + 0.25.
        {"a low bound held", diagonal({1, 1, 1, 1, 1, 100}), {0.19, 0.19, 0.19, 0.19, 0.19, 0.05}, 0.4305},
        // Without the box the sixth would get 1 / 1.05 > 75%: held there,
        // the others at 5%: 0.75^2 + 5 x 100 x 0.05^2 = 0.5625 + 1.25.
        {"a high bound held", diagonal({100, 100, 100, 100, 100, 1}), {0.05, 0.05, 0.05, 0.05, 0.05, 0.75}, 1.8125},
        // Two funds that offset each other fully, (w1 - w2)^2 = 0 at
        // w1 = w2: the others as low as they go, 4 x 0.05^2 = 0.01, and the
        // pair 40% each.
        {"an offsetting pair",
         withCovariance(diagonal({1, 1, 1, 1, 1, 1}), 0, 1, -1),
         {0.4, 0.4, 0.05, 0.05, 0.05, 0.05},
         0.01},
    };
    for (const auto& c : cases) {
        const SixWeights w = leastVarianceWeights(c.covariance, 0.05, 0.75);
        for (int k = 0; k < 6; ++k) {
            EXPECT_NEAR(w[k], c.weights[k], 1e-12) << c.what << ", weight " << k + 1;
        }
        EXPECT_NEAR(varianceAt(c.covariance, w), c.variance, 1e-12) << c.what;
    }
}

// Two funds that move as one (a singular C): together they count as one
// fund of variance 1 beside four others, so the least gives each of the
// five 20% (the pair any split of it within the box): 5 x 0.2^2.
TEST(LeastVarianceWeights, FindTheLeastOfFundsThatMoveAsOne) {
    const SixBySix c = withCovariance(diagonal({1, 1, 1, 1, 1, 1}), 0, 1, 1);
    const SixWeights w = leastVarianceWeights(c, 0.05, 0.75);
    EXPECT_NEAR(varianceAt(c, w), 0.2, 1e-9);
    EXPECT_NEAR(w[0] + w[1], 0.2, 1e-9);
    for (int k = 0; k < 6; ++k) {
        EXPECT_GE(w[k], 0.05 - 1e-12);
        EXPECT_LE(w[k], 0.75 + 1e-12);
    }
}

}  // namespace
}  // namespace marivelt
