/*
 * Turns the portfolio comparison figures into JSON text and adds them as members of a caller's
 * JsonObject. Each figure is built by nesting JsonObject texts inside arrays made by jsonArray,
 * and a figure without a value is written as null through optionalNumber. addComparisons is the
 * one entry point: it adds the members in a fixed order and leaves out "benchmark" and "real" when
 * the comparisons lack them.
 */
#include "comparisons_json.hpp"

namespace marivelt::cli {
namespace {

// An empty optional becomes the JSON literal null; a value goes through jsonNumber, which also
// gives null for a value that is not finite.
std::string optionalNumber(const std::optional<double>& value) { return value ? jsonNumber(*value) : "null"; }

template <typename Item, typename Writer>
std::string jsonArray(const std::vector<Item>& items, Writer write) {
    std::string json = "[";
    for (const auto& item : items) {
        // The comma test reads the text built so far: once anything follows the opening bracket
        // its size passes 1, so the first item goes in bare and each later one after a comma,
        // giving [a,b] for items a and b, and [] for none.
        json += (json.size() > 1 ? "," : "") + write(item);
    }
    return json + "]";
}

// Growth points and excess years both go through this, so both lists carry the same
// {"year","value"} shape.
std::string yearValue(const std::string& year, double value) {
    return JsonObject().addString("year", year).add("value", jsonNumber(value)).text();
}

std::string growthJson(const std::vector<GrowthPoint>& growth) {
    return jsonArray(growth, [](const GrowthPoint& point) { return yearValue(point.year, point.value); });
}

std::string yearReturnJson(const YearReturn& year) {
    return JsonObject().addString("year", year.year).add("return", jsonNumber(year.returnPercent)).text();
}

std::string fundJson(const std::string& file, const FundAloneFigures& fund) {
    return JsonObject()
        .addString("file", file)
        .add("average_return", jsonNumber(fund.averageReturn))
        .add("deviation", jsonNumber(fund.deviation))
        .add("worst_year", yearReturnJson(fund.worstYear))
        .add("best_year", yearReturnJson(fund.bestYear))
        .add("max_drawdown", jsonNumber(fund.maxDrawdown))
        .text();
}

std::string benchmarkJson(const std::string& file, const BenchmarkFigures& benchmark) {
    return JsonObject()
        .addString("file", file)
        .add("years", std::to_string(benchmark.excess.size()))
        .add("excess", jsonArray(benchmark.excess,
                                 [](const YearReturn& year) { return yearValue(year.year, year.returnPercent); }))
        .add("tracking_error", optionalNumber(benchmark.trackingError))
        .add("beta", optionalNumber(benchmark.beta))
        .add("correlation", optionalNumber(benchmark.correlation))
        .add("up_capture", optionalNumber(benchmark.upCapture))
        .add("down_capture", optionalNumber(benchmark.downCapture))
        .text();
}

}  // namespace

void addComparisons(JsonObject& object, const PortfolioComparisons& comparisons,
                    const std::vector<std::string>& fundFiles, const std::string& benchmarkFile) {
    std::string funds = "[";
    // fundFiles is indexed alongside comparisons.funds, so names pair with fund figures by
    // position and there must be at least as many names as figures.
    for (std::size_t i = 0; i < comparisons.funds.size(); ++i) {
        funds += (i == 0 ? "" : ",") + fundJson(fundFiles[i], comparisons.funds[i]);
    }
    object.add("funds", funds + "]");
    // The correlation matrix becomes an array of row arrays, each cell null where it has no value.
    object.add("correlation", jsonArray(comparisons.correlation, [](const auto& row) {
                   return jsonArray(row, [](const std::optional<double>& r) { return optionalNumber(r); });
               }));
    object.add("buy_and_hold", JsonObject()
                                   .add("growth", growthJson(comparisons.buyAndHold.growth))
                                   .add("average_return", optionalNumber(comparisons.buyAndHold.averageReturn))
                                   .text());
    // benchmarkFile is written only inside this member, so it goes unused when there is no
    // benchmark.
    if (comparisons.benchmark) {
        object.add("benchmark", benchmarkJson(benchmarkFile, *comparisons.benchmark));
    }
    if (comparisons.real) {
        object.add("real", JsonObject()
                               .add("growth", growthJson(comparisons.real->growth))
                               .add("average_return", optionalNumber(comparisons.real->averageReturn))
                               .text());
    }
}

}  // namespace marivelt::cli
