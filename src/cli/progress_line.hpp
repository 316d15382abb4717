#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace marivelt::cli {

// How far a long command is, as one line of a terminal written over in
// place: "\r" and "Searched 1234 of 38760 subsets (3%), 0:07 elapsed".
// The line is first shown once the command has run a tenth of a second,
// then at most ten times a second; finish() shows the last count and ends
// the line, so a command done within a tenth of a second shows nothing.
class ProgressLine {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    ProgressLine(std::ostream& terminal, std::string verb, Clock clock = &std::chrono::steady_clock::now);

    void show(std::uint64_t done, std::uint64_t total);
    void finish();

private:
    void draw(std::chrono::steady_clock::time_point now);

    std::ostream& terminal_;
    std::string verb_;
    Clock clock_;
    std::chrono::steady_clock::time_point start_;
    std::chrono::steady_clock::time_point shown_;
    std::uint64_t done_ = 0;
    std::uint64_t total_ = 0;
    std::size_t width_ = 0;  // of the text shown last; 0 before the first
    bool pending_ = false;   // a count came that is not shown yet
};

// "0:07", "12:00" or "1:02:03": hours only when there are some.
std::string elapsedText(std::chrono::steady_clock::duration elapsed);

}  // namespace marivelt::cli
