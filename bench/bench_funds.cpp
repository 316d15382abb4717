// Writes the funds of the whole-process runs as one wide CSV file of
// yearly returns: a Year column, then a column per fund, the newest year
// first. "real" gives realReturns, "market" the market funds of seed 11
// that the benchmarks use.
//
// usage: marivelt_bench_funds real|market COUNT YEARS FILE.csv
#include "market_returns.hpp"
#include "real_returns.hpp"

#include <charconv>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: " << argv[0] << " real|market COUNT YEARS FILE.csv\n";
        return 2;
    }
    const std::string kind = argv[1];
    const int count = std::stoi(argv[2]);
    const int years = std::stoi(argv[3]);
    const auto funds = kind == "market" ? marivelt::testing::marketReturns(11, count, years)
                                        : marivelt::bench::realReturns(count, years);
    std::ofstream out(argv[4], std::ios::binary);
    out << "Year";
    for (int f = 0; f < count; ++f) {
        out << "," << kind << " " << f + 1;
    }
    out << "\n";
    char cell[32];
    for (int y = 0; y < years; ++y) {
        out << 2000 + years - 1 - y;
        for (const auto& fund : funds) {
            const auto written = std::to_chars(cell, cell + sizeof cell, fund[y], std::chars_format::fixed, 2);
            out << ',' << std::string_view(cell, written.ptr);
        }
        out << "\n";
    }
    return out.good() ? 0 : 1;
}
