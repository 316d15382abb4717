#pragma once

#include "app/user_interface.hpp"
#include "engine/best_six_search.hpp"

#include <atomic>
#include <functional>
#include <optional>

namespace marivelt {

// A search run on the port's task, as the windows run their long searches:
// its progress reaches the window's thread, cancel() stops it from there,
// and running() is true while it runs, whichever way it ends.
class SearchTask {
public:
    using ProgressHandler = std::function<void(const BestSixProgress&)>;

    void cancel() { cancelRequested_ = true; }
    bool running() const { return running_; }
    // Whether the last run was asked to stop.
    bool cancelled() const { return cancelRequested_; }

    // Runs `search` with a control that cancels it on cancel() and hands
    // its progress to `progress` on the window's thread. Nothing when the
    // search gives nothing, as a cancelled one does.
    template <typename Outcome>
    std::optional<Outcome> run(UserInterface& ui, const ProgressHandler& progress,
                               const std::function<std::optional<Outcome>(const BestSixControl&)>& search) {
        BestSixControl control;
        control.cancel = &cancelRequested_;
        control.progress = [&ui, &progress](const BestSixProgress& done) {
            ui.postToWindow([&progress, done] { progress(done); });
        };
        cancelRequested_ = false;
        running_ = true;
        std::optional<Outcome> outcome;
        try {
            ui.runTask([&] { outcome = search(control); });
        } catch (...) {
            running_ = false;
            throw;
        }
        running_ = false;
        return outcome;
    }

private:
    std::atomic<bool> cancelRequested_ = false;
    bool running_ = false;
};

}  // namespace marivelt
