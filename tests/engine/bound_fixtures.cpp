#include "bound_fixtures.hpp"

#include "best_six_reference.hpp"
#include "market_returns.hpp"

namespace marivelt::testing {
namespace {

// Nine ordinary funds, each moving its own way, newest year first.
std::vector<std::vector<double>> ordinaryFunds() {
    return {
        {14.2, -6.5, 9.8, 21.3, -2.1, 7.4}, {6.1, 3.2, -1.4, 8.7, 5.5, 2.9},      {-9.3, 18.6, 4.4, -3.8, 12.1, 10.2},
        {3.5, 4.1, 3.9, 4.6, 3.2, 4.4},     {22.4, -14.7, 30.1, -8.2, 16.9, 1.3}, {1.2, 9.9, -4.6, 6.3, 0.8, 11.5},
        {11.0, 2.5, 7.7, -0.9, 9.3, 5.1},   {-2.4, 6.8, 12.5, 3.3, -7.9, 14.6},   {8.8, 8.1, 0.2, 15.4, -4.3, 6.6},
    };
}

// The fund's mirror image about `centre`: 2 centre - R each year, so that
// equal weights on the two return `centre` every year.
std::vector<double> mirrored(const std::vector<double>& fund, double centre) {
    std::vector<double> image;
    for (const double r : fund) {
        image.push_back(2 * centre - r);
    }
    return image;
}

}  // namespace

std::vector<BoundFixture> boundFixtures() {
    std::vector<BoundFixture> fixtures;
    // Funds 1, 5 and 7 mirror funds 0, 4 and 6: the subset of the three
    // pairs has rows of equal weights within each pair, 15 15 20 20 15 15
    // among them, whose yearly returns are the same every year, deviation
    // 0 up to rounding noise (15 rows of the 10%-50% table). The least
    // variance of those prefixes is 0, so any variance bound above 0 (less
    // its margin) cuts a row that is there; and the best ratio, 22.9, is a
    // row one step of 5% off such a balance, of deviation 0.24, beside
    // rows that have no ratio at all.
    auto pairs = ordinaryFunds();
    pairs[1] = mirrored(pairs[0], 6);
    pairs[5] = mirrored(pairs[4], 5);
    pairs[7] = mirrored(pairs[6], 4);
    fixtures.push_back({"MirrorPairs", pairs});
    // Every fund a multiple s of one market's returns M (s from -1 to 2):
    // every subset's covariances are s s' var(M), of rank one, singular in
    // every prefix, so bounds that invert them must give up rather than
    // divide by rounding. A row's deviation is |sum(w s)| sd(M): 0 where
    // the negative multiples offset the others (27 rows), and where they
    // nearly do, the weights' rounding leaves figures near 10^-7 whose
    // ratio, the market's mean per deviation, is the best of the list.
    // The deviation patterns are all the market's, tight for every row.
    const std::vector<double> market{12.0, -8.0, 20.0, 4.0, -15.0, 9.0};
    const std::vector<double> multiples{1, 0.5, 1.5, -0.5, 2, 0.25, -1, 1.25, 0.75};
    std::vector<std::vector<double>> oneMarket;
    for (const double s : multiples) {
        std::vector<double> fund;
        for (const double m : market) {
            fund.push_back(s * m);
        }
        oneMarket.push_back(fund);
    }
    fixtures.push_back({"OneMarket", oneMarket});
    // Fund 6 repeats fund 2 year by year: a subset holding both has
    // singular covariances, the two funds' own deviation patterns are one,
    // and a subset holding one in place of the other has rows of the same
    // figures.
    auto repeated = ordinaryFunds();
    repeated[6] = repeated[2];
    fixtures.push_back({"FundRepeated", repeated});
    // Fund 3 returns 4% every year: its deviation is 0 and its covariances
    // with every fund 0, so it has no deviation pattern of its own (one
    // would divide by 0), and a row's variance is that of its other five
    // funds alone, whatever weight it carries.
    auto steady = ordinaryFunds();
    steady[3] = std::vector<double>(kBoundYears, 4.0);
    fixtures.push_back({"FundNeverVaries", steady});
    // Funds of one market and their own noise, as a plan's funds are: no
    // trap, the case in which the bounds should cut most.
    fixtures.push_back({"MarketFunds", marketReturns(7, 9, kBoundYears)});
    return fixtures;
}

std::vector<SubsetRows> literalRowsOfEverySubset(const BoundFixture& fixture,
                                                 const std::vector<std::array<float, 6>>& allocations) {
    const int funds = static_cast<int>(fixture.returns.size());
    std::vector<SubsetRows> subsets;
    SixPositions positions{0, 1, 2, 3, 4, 5};
    do {
        BestSixQuery query;
        query.limits.keptFunds.assign(positions.begin(), positions.end());
        query.top = static_cast<int>(allocations.size());
        subsets.push_back({positions, literalBestSix(fixture.returns, kBoundYears, allocations, query)});
    } while (nextSubsetOfSix(positions, funds));
    return subsets;
}

}  // namespace marivelt::testing
