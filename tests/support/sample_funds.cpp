/*
 * Writes fixed sets of test funds through the workspace and gathers the file name each write
 * returns, in the order written. Returns go in as decimal text, one string per year; only the
 * fading set names its newest year, 2005.
 */
#include "sample_funds.hpp"

#include <charconv>
#include <utility>

namespace marivelt::testing {

std::vector<std::string> threeYearFunds(const FundWorkspace& workspace) {
    std::vector<std::string> names{
        workspace.fund("Alpha", "s1", {"10.00", "-20.00", "50.00"}),
        workspace.fund("Beta", "b3", {"0.00", "10.00", "-10.00"}),
    };
    // These four share the same returns, so they differ only by name.
    for (const char* name : {"Gamma", "Delta", "Epsilon", "Zeta"}) {
        names.push_back(workspace.fund(name, "mm", {"1.00", "2.00", "3.00"}));
    }
    return names;
}

std::vector<std::string> steadyFunds(const FundWorkspace& workspace, int count) {
    std::vector<std::string> names;
    for (int k = 1; k <= count; ++k) {
        // Fund k returns k% each year: k = 3 gives "3.00" and the name Steady C.
        const std::string percent = std::to_string(k) + ".00";
        names.push_back(workspace.fund("Steady " + std::string(1, static_cast<char>('A' + k - 1)), "s1",
                                       {percent, percent, percent}));
    }
    return names;
}

std::vector<std::string> variedFunds(const FundWorkspace& workspace, int count, int years) {
    std::vector<std::string> names;
    for (int f = 0; f < count; ++f) {
        std::vector<std::string> returns;
        for (int y = 0; y < years; ++y) {
            // Steps of 37 and 53 modulo the prime 61 spread the returns over
            // -20 to 40; the hundredths keep every fund apart.
            char text[16];
            // Fund 1, year 0: 37 % 61 is 37, less 20 is 17, plus 0.01 gives "17.01"; fund 0, year
            // 1 gives "33.00".
            const auto written = std::to_chars(text, text + sizeof text, ((f * 37 + y * 53) % 61) - 20.0 + f * 0.01,
                                               std::chars_format::fixed, 2);
            // to_chars writes no terminating zero; the returned ptr marks where the text ends.
            returns.emplace_back(text, written.ptr);
        }
        names.push_back(workspace.fund("Varied " + std::to_string(f), "s1", returns));
    }
    return names;
}

std::vector<std::string> fadingLeaderFunds(const FundWorkspace& workspace) {
    const std::pair<const char*, const char*> steadyYears[] = {
        {"Alpha", "20"}, {"Beta", "10"}, {"Gamma", "8"}, {"Delta", "6"}, {"Epsilon", "4"}, {"Zeta", "2"}, {"Eta", "0"}};
    std::vector<std::string> names;
    for (const auto& [name, steady] : steadyYears) {
        const std::string last = names.empty() ? "-30" : "6";  // Alpha, the first, fades in 2005
        // The returns run newest first from 2005: the first value is 2005, the four steady ones
        // 2004 to 2001, and -50 is 2000.
        names.push_back(workspace.fund(name, "s1", {last, steady, steady, steady, steady, "-50"}, 2005));
    }
    return names;
}

}  // namespace marivelt::testing
