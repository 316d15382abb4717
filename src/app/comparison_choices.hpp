#pragma once

#include "app/chart_series.hpp"
#include "app/user_interface.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace marivelt {

// The benchmark and the inflation series the Charts window compares the
// portfolio with, each a fund data file the user chose, read when chosen.
class ComparisonChoices {
public:
    enum class Kind { Benchmark, Inflation };

    ComparisonChoices(UserInterface& ui, std::filesystem::path workingDirectory);

    // Asks for a fund data file and reads it; a file that cannot be read is
    // told ("The benchmark could not be read.") and the choice stays as it
    // was. Returns whether the choice changed.
    bool choose(Kind kind);
    // Takes a file remembered from an earlier run; one that can no longer be
    // read is dropped without a word. Returns whether it was taken.
    bool restore(Kind kind, const std::filesystem::path& file);
    void clear(Kind kind);

    const std::optional<ChosenSeries>& chosen(Kind kind) const;
    // The file chosen, to remember; empty when none.
    std::filesystem::path file(Kind kind) const;

private:
    struct Choice {
        std::filesystem::path file;
        std::optional<ChosenSeries> series;
    };
    Choice& choiceOf(Kind kind) { return kind == Kind::Benchmark ? benchmark_ : inflation_; }
    const Choice& choiceOf(Kind kind) const { return kind == Kind::Benchmark ? benchmark_ : inflation_; }
    // The file read as a choice; throws FileError.
    Choice read(const std::filesystem::path& file) const;

    UserInterface& ui_;
    std::filesystem::path workingDirectory_;
    Choice benchmark_;
    Choice inflation_;
};

}  // namespace marivelt
