#include "cli/progress_line.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace marivelt::cli {
namespace {

using namespace std::chrono_literals;

// A clock that stands still until the test moves it.
struct SteppedClock {
    std::chrono::steady_clock::time_point now{};
    ProgressLine::Clock reader() {
        return [this] { return now; };
    }
};

// Shown first after a tenth of a second, then no more than ten times a
// second however often the search reports, and ended with the last count.
TEST(ProgressLine, ShowsAtMostTenTimesASecondAndEndsWithTheLastCount) {
    SteppedClock clock;
    std::ostringstream terminal;
    ProgressLine line(terminal, "Searched", clock.reader());
    const std::string first = "\rSearched 10 of 400 subsets (2%), 0:00 elapsed";
    struct Step {
        std::chrono::milliseconds at;
        std::uint64_t done;
        std::string shown;  // what the terminal holds after the step
    };
    const Step steps[] = {
        {25ms, 5, ""},
        {99ms, 10, ""},
        {100ms, 10, first},
        {150ms, 20, first},
        {199ms, 30, first},
        {200ms, 40, first + "\rSearched 40 of 400 subsets (10%), 0:00 elapsed"},
    };
    for (const auto& step : steps) {
        clock.now = std::chrono::steady_clock::time_point(step.at);
        line.show(step.done, 400);
        EXPECT_EQ(terminal.str(), step.shown) << step.at.count() << " ms";
    }
    clock.now += 75s;
    line.show(400, 400);
    line.finish();
    EXPECT_EQ(terminal.str(), first + "\rSearched 40 of 400 subsets (10%), 0:00 elapsed" +
                                  "\rSearched 400 of 400 subsets (100%), 1:15 elapsed\n");
}

TEST(ProgressLine, AQuickCommandShowsNothing) {
    SteppedClock clock;
    std::ostringstream terminal;
    ProgressLine line(terminal, "Merged", clock.reader());
    clock.now += 60ms;
    line.show(7, 7);
    line.finish();
    EXPECT_EQ(terminal.str(), "");
}

TEST(ProgressLine, ElapsedTimeInMinutesAndHours) {
    const struct {
        std::chrono::steady_clock::duration elapsed;
        const char* text;
    } cases[] = {
        {0s, "0:00"}, {999ms, "0:00"}, {7s, "0:07"}, {12min, "12:00"}, {1h + 2min + 3s, "1:02:03"}, {100h, "100:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(elapsedText(c.elapsed), c.text);
    }
}

}  // namespace
}  // namespace marivelt::cli
