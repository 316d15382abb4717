/*
 * Turns the analyzer's MainState into the batch tool's output, either as JSON built with
 * JsonObject or as plain text lines. stateJson and stateSummary read the same fields of the state.
 * The summary sets the year, six fund and composite columns side by side, right-aligned, with
 * blanks where a column is shorter. riskJson writes the risk figures with null for a Sharpe or
 * Sortino ratio that has no value, and noticeLines prefixes each notice.
 */
#include "state_output.hpp"

#include "app/year_range.hpp"
#include "cli/years_option.hpp"
#include "engine/style_grid.hpp"
#include "engine/text_encoding.hpp"
#include "engine/text_utils.hpp"

#include <algorithm>

namespace marivelt::cli {
namespace {

std::string padded(std::string_view text, std::size_t width) {
    // Width is counted in UTF-8 characters, not bytes, so names with accents still line up; text
    // longer than width gets no padding and is not cut.
    const std::size_t length = utf8Length(text);
    return std::string(length < width ? width - length : 0, ' ') + std::string(text);
}

std::string lineAt(const std::vector<std::string>& lines, std::size_t k) {
    // A row past a column's end gives an empty cell, so columns of unequal length still line up.
    return k < lines.size() ? asUtf8(lines[k]) : "";
}

}  // namespace

JsonObject stateJson(const MainState& state, const std::vector<std::string>& messages) {
    std::string columns = "[";
    for (const auto& column : state.returnColumns) {
        // Each return column becomes a nested array of its lines, which gives an array of arrays.
        columns += (columns.size() > 1 ? "," : "") + jsonStringArray(column.lines());
    }
    columns += "]";
    JsonObject grid;
    // One member per style cell, keyed by styleCellCode.
    for (int cell = 0; cell < kStyleCellCount; ++cell) {
        grid.addString(styleCellCode(cell), state.styleGrid[cell]);
    }
    JsonObject json;
    json.addString("total", state.allocationTotalText.text())
        .add("years", jsonStringArray(state.yearColumn.lines()))
        .add("year_range", yearRangeJson(spanOf(state.commonWindow)))
        .add("columns", columns)
        .add("composite", jsonStringArray(state.compositeColumn.lines()))
        .addString("average", state.averageReturnText.text())
        .addString("deviation", state.deviationText.text())
        .addString("spread", state.allocationSpreadText.text())
        .add("messages", jsonStringArray(messages))
        .add("grid", grid.text());
    return json;
}

std::string riskJson(const RiskFigures& risk) {
    std::string growth = "[";
    for (const auto& point : risk.growth) {
        growth += (growth.size() > 1 ? "," : "") +
                  JsonObject().addString("year", point.year).add("value", jsonNumber(point.value)).text();
    }
    auto year = [](const YearReturn& y) {
        return JsonObject().addString("year", y.year).add("return", jsonNumber(y.returnPercent)).text();
    };
    // An absent value is written as the bare JSON literal null.
    auto optional = [](const std::optional<double>& value) { return value ? jsonNumber(*value) : "null"; };
    return JsonObject()
        .add("growth", growth + "]")
        .add("max_drawdown", jsonNumber(risk.maxDrawdown))
        .add("worst_year", year(risk.worstYear))
        .add("best_year", year(risk.bestYear))
        .add("sharpe", optional(risk.sharpe))
        .add("sortino", optional(risk.sortino))
        .add("risk_free", jsonNumber(risk.riskFree))
        .text();
}

std::string stateSummary(const MainState& state, const std::vector<std::string>& messages) {
    std::string text;
    // The loop reads six fund selectors and six allocation selectors, so the state must hold at
    // least six of each.
    for (int i = 0; i < 6; ++i) {
        text += "Fund " + std::to_string(i + 1) + ": " + asUtf8(state.fundSelectors[i].text) + "  (" +
                state.allocationSelectors[i].text + ")\n";
    }
    const auto years = state.yearColumn.lines();
    const auto composite = state.compositeColumn.lines();
    std::vector<std::vector<std::string>> columns;
    // rows is the length of the longest column: 20 years and an 18-line fund column give 20 rows.
    std::size_t rows = std::max(years.size(), composite.size());
    for (const auto& column : state.returnColumns) {
        columns.push_back(column.lines());
        rows = std::max(rows, columns.back().size());
    }
    text += "\nYear  ";
    // The header widths match the cells below: 4 plus 2 blanks for the year, 9 for each fund and
    // 11 for the composite.
    for (int i = 1; i <= 6; ++i) {
        text += padded("Fund " + std::to_string(i), 9);
    }
    text += padded("Composite", 11) + "\n";
    for (std::size_t k = 0; k < rows; ++k) {
        text += padded(lineAt(years, k), 4) + "  ";
        for (const auto& column : columns) {
            text += padded(lineAt(column, k), 9);
        }
        text += padded(lineAt(composite, k), 11) + "\n";
    }
    text += "\nAllocation total:     " + state.allocationTotalText.text() + "\n";
    text += "Average return:       " + state.averageReturnText.text() + "\n";
    text += "Standard deviation:   " + state.deviationText.text() + "\n";
    text += "Allocation deviation: " + state.allocationSpreadText.text() + "\n";
    text += "Style grid:";
    bool anyCell = false;
    for (int cell = 0; cell < kStyleCellCount; ++cell) {
        // Only cells whose text is not "0" are listed, each trimmed; when none are listed, the
        // line reads "empty".
        if (state.styleGrid[cell] != "0") {
            text += " " + styleCellCode(cell) + "=" + std::string(trimBlanks(state.styleGrid[cell]));
            anyCell = true;
        }
    }
    text += anyCell ? "\n" : " empty\n";
    for (const auto& message : messages) {
        text += "Message: " + asUtf8(message) + "\n";
    }
    return text;
}

std::string noticeLines(const std::vector<std::string>& notices) {
    std::string text;
    for (const auto& notice : notices) {
        text += "Notice: " + asUtf8(notice) + "\n";
    }
    return text;
}

}  // namespace marivelt::cli
