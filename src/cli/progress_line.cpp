/*
 * Draws a progress count on one terminal line, written over in place after a carriage return. show
 * stores every count but draws only when at least 100 ms have passed since the last draw, or since
 * the start. finish draws a count still pending and ends the line, and does nothing when nothing
 * was ever drawn. The clock is passed in, so time can be supplied from outside.
 */
#include "progress_line.hpp"

namespace marivelt::cli {
namespace {

constexpr auto kShortestInterval = std::chrono::milliseconds(100);

std::string twoDigits(long long value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

ProgressLine::ProgressLine(std::ostream& terminal, std::string verb, Clock clock)
    : terminal_(terminal), verb_(std::move(verb)), clock_(std::move(clock)), start_(clock_()), shown_(start_) {}

void ProgressLine::show(std::uint64_t done, std::uint64_t total) {
    done_ = done;
    total_ = total;
    pending_ = true;
    const auto now = clock_();
    // shown_ starts at start_, so the first draw waits a full interval: counts at 30 ms and 90 ms
    // are only stored, and a count at 120 ms is drawn.
    if (now - shown_ >= kShortestInterval) {
        draw(now);
    }
}

void ProgressLine::finish() {
    if (width_ > 0) {
        if (pending_) {
            draw(clock_());
        }
        terminal_ << '\n' << std::flush;
    }
}

void ProgressLine::draw(std::chrono::steady_clock::time_point now) {
    // A total of zero shows as 100%.
    const std::uint64_t percent = total_ > 0 ? done_ * 100 / total_ : 100;
    std::string text = verb_ + " " + std::to_string(done_) + " of " + std::to_string(total_) + " subsets (" +
                       std::to_string(percent) + "%), " + elapsedText(now - start_) + " elapsed";
    // Blanks over what is left of a longer line before.
    const std::size_t width = text.size();
    // A 52-character line after a 54-character one gets two blanks, which wipe the old tail.
    text.append(width_ > width ? width_ - width : 0, ' ');
    terminal_ << '\r' << text << std::flush;
    width_ = width;
    shown_ = now;
    pending_ = false;
}

std::string elapsedText(std::chrono::steady_clock::duration elapsed) {
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(elapsed).count();
    const long long hours = seconds / 3600;
    // Minutes within the hour: 3723 seconds gives 1 hour, 2 minutes and 3 seconds, shown as
    // "1:02:03".
    const long long minutes = seconds / 60 % 60;
    const std::string minutesAndSeconds = (hours > 0 ? twoDigits(minutes) : std::to_string(minutes)) + ":" +
                                          twoDigits(seconds % 60);
    return hours > 0 ? std::to_string(hours) + ":" + minutesAndSeconds : minutesAndSeconds;
}

}  // namespace marivelt::cli
