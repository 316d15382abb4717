#include "least_variance.hpp"

#include <algorithm>
#include <cmath>

namespace marivelt {
namespace {

enum class Held { Free, AtLow, AtHigh };

// The system of the free weights and the sum's multiplier, at most 7 unknowns.
struct FreeSystem {
    std::array<std::array<double, 7>, 7> a{};
    std::array<double, 7> b{};
    int size = 0;

    // Gaussian elimination with partial pivoting; the solution replaces b.
    bool solve() {
        for (int col = 0; col < size; ++col) {
            int pivot = col;
            for (int r = col + 1; r < size; ++r) {
                if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) {
                    pivot = r;
                }
            }
            if (!(std::fabs(a[pivot][col]) > 0)) {
                return false;
            }
            std::swap(a[pivot], a[col]);
            std::swap(b[pivot], b[col]);
            for (int r = col + 1; r < size; ++r) {
                const double factor = a[r][col] / a[col][col];
                for (int k = col; k < size; ++k) {
                    a[r][k] -= factor * a[col][k];
                }
                b[r] -= factor * b[col];
            }
        }
        for (int r = size - 1; r >= 0; --r) {
            for (int k = r + 1; k < size; ++k) {
                b[r] -= a[r][k] * b[k];
            }
            b[r] /= a[r][r];
        }
        return std::all_of(b.begin(), b.begin() + size, [](double v) { return std::isfinite(v); });
    }
};

}  // namespace

SixWeights leastVarianceWeights(const SixBySix& covariance, double low, double high) {
    SixWeights w{};
    w.fill(1.0 / 6);
    std::array<Held, 6> held{};
    held.fill(Held::Free);
    double largest = 0;
    for (int k = 0; k < 6; ++k) {
        largest = std::max(largest, std::fabs(covariance[k][k]));
    }
    if (!(largest > 0) || !std::isfinite(largest)) {
        return w;
    }
    const double ridge = 1e-10 * largest;
    // Changes of the variance and multipliers below these are rounding.
    const double leastFall = 1e-13 * largest;
    const double leastMultiplier = 1e-12 * largest;
    // Each step holds or frees one weight; more steps than this only cycle on ties.
    constexpr int kMostSteps = 40;
    for (int step = 0; step < kMostSteps; ++step) {
        const SixWeights g = matrixTimes(covariance, w);
        std::array<int, 6> free{};
        FreeSystem system;
        for (int k = 0; k < 6; ++k) {
            if (held[k] == Held::Free) {
                free[system.size++] = k;
            }
        }
        const int m = system.size;
        if (m == 0) {
            break;
        }
        // (C_FF + ridge) d_F - mu 1 = -g_F, sum(d_F) = 0.
        for (int i = 0; i < m; ++i) {
            for (int j = 0; j < m; ++j) {
                system.a[i][j] = covariance[free[i]][free[j]];
            }
            system.a[i][i] += ridge;
            system.a[i][m] = -1;
            system.a[m][i] = 1;
            system.b[i] = -g[free[i]];
        }
        system.size = m + 1;
        if (!system.solve()) {
            break;
        }
        const double mu = system.b[m];
        SixWeights d{};
        for (int i = 0; i < m; ++i) {
            d[free[i]] = system.b[i];
        }
        // The variance changes by 2 g d + d'Cd along the whole step.
        double fall = 0;
        const SixWeights cd = matrixTimes(covariance, d);
        for (int k = 0; k < 6; ++k) {
            fall -= d[k] * (2 * g[k] + cd[k]);
        }
        if (fall > leastFall) {
            double length = 1;
            int blocking = -1;
            for (int i = 0; i < m; ++i) {
                const int k = free[i];
                const double bound = d[k] < 0 ? low : high;
                if (d[k] != 0 && (w[k] + d[k] - bound) * (d[k] < 0 ? -1 : 1) > 0) {
                    const double reach = (bound - w[k]) / d[k];
                    if (reach < length) {
                        length = std::max(0.0, reach);
                        blocking = k;
                    }
                }
            }
            for (int i = 0; i < m; ++i) {
                w[free[i]] += length * d[free[i]];
            }
            if (blocking >= 0) {
                w[blocking] = d[blocking] < 0 ? low : high;
                held[blocking] = d[blocking] < 0 ? Held::AtLow : Held::AtHigh;
            }
            continue;
        }
        // The least with these weights held: free the one whose multiplier
        // most has the wrong sign (a weight at its low bound whose increase
        // lowers the variance, or one at its high bound whose decrease does).
        int release = -1;
        double worst = leastMultiplier;
        for (int k = 0; k < 6; ++k) {
            const double multiplier = g[k] - mu;
            const double wrong = held[k] == Held::AtLow ? -multiplier : held[k] == Held::AtHigh ? multiplier : 0;
            if (wrong > worst) {
                worst = wrong;
                release = k;
            }
        }
        if (release < 0) {
            break;
        }
        held[release] = Held::Free;
    }
    return w;
}

}  // namespace marivelt
