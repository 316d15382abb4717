/*
 * Reduces one row's yearly returns to its compounded average and population deviation in a single
 * pass, zeroing a variance small enough to be rounding noise.
 */
#include "row_figures.hpp"

#include <cmath>

namespace marivelt {

RowFigures figuresOfYearlyReturns(const double* yearly, int years, double noiseShare) {
    double product = 1;
    double sum = 0;
    double sumOfSquares = 0;
    bool lostEverything = false;
    for (int y = 0; y < years; ++y) {
        const double factor = 1 + yearly[y] / 100;
        // Once a factor is 0 or below, or NaN, the flag stays set, even when a later negative
        // factor turns the product positive again.
        lostEverything = lostEverything || !(factor > 0);
        product = product * factor;
        sum = sum + yearly[y];
        sumOfSquares = sumOfSquares + yearly[y] * yearly[y];
    }
    RowFigures figures;
    figures.averageReturn = lostEverything && years > 1 ? -100.0 : 100 * (std::pow(product, 1.0 / years) - 1);
    const double meanSquare = sumOfSquares / years;
    const double mean = sum / years;
    const double variance = meanSquare - mean * mean;
    // Written so that an overflowed Q/n (0 x infinity) keeps the variance.
    const bool noise = !(variance > 0) || variance <= noiseShare * meanSquare;
    figures.deviation = noise ? 0.0 : std::sqrt(variance);
    return figures;
}

}  // namespace marivelt
