/*
 * Tests shareWork. It hands a count of items to worker threads, calls the item function once per
 * item with the worker's index, and reports the number done on the calling thread. The tests check
 * that each item is done once, that reports are ordered and end at the total, and that reports
 * come at least every 100 ms. They also check that a shared atomic flag stops the work, makes the
 * call return false and withholds the final report.
 */
#include "engine/work_sharing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace marivelt {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

TEST(ShareWork, DoesEveryItemOnceAndReportsOnTheCallingThread) {
    struct Case {
        std::size_t items;
        int threads;
    };
    // No items, fewer items than threads, and many items on one to three
    // threads; 0 threads means one.
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{1000, 0}, Case{1000, 1}, Case{1000, 2}, Case{1000, 3}}) {
        SCOPED_TRACE(::testing::Message() << c.items << " items on " << c.threads << " threads");
        // Atomic counters, because items may run on several threads at once; each must end at
        // exactly 1.
        std::vector<std::atomic<int>> timesDone(c.items);
        std::atomic<bool> workerOutOfRange{false};
        std::vector<std::size_t> reported;
        bool reportedElsewhere = false;
        const auto caller = std::this_thread::get_id();
        const bool finished = shareWork(
            c.items, c.threads,
            [&](int worker, std::size_t item) {
                // Worker indices must lie in [0, threads), where 0 threads counts as one worker.
                workerOutOfRange = workerOutOfRange || worker < 0 || worker >= std::max(c.threads, 1);
                ++timesDone[item];
            },
            [&](std::size_t done) {
                // Reports must arrive on the calling thread, which is why the plain vector and
                // bool here are written without locking.
                reportedElsewhere = reportedElsewhere || std::this_thread::get_id() != caller;
                reported.push_back(done);
            });
        EXPECT_TRUE(finished);
        EXPECT_FALSE(workerOutOfRange);
        EXPECT_TRUE(std::all_of(timesDone.begin(), timesDone.end(), [](const auto& n) { return n == 1; }));
        EXPECT_FALSE(reportedElsewhere);
        // Even with zero items there is at least one report, and the last one equals the item
        // count.
        ASSERT_FALSE(reported.empty());
        EXPECT_TRUE(std::is_sorted(reported.begin(), reported.end()));
        EXPECT_EQ(reported.back(), c.items);
    }
}

TEST(ShareWork, ReportsAtLeastEveryHundredMilliseconds) {
    // Eight items of 40 ms on one thread: 320 ms of work.
    auto last = Clock::now();
    auto longestGap = Clock::duration::zero();
    int reports = 0;
    shareWork(
        8, 1, [](int, std::size_t) { std::this_thread::sleep_for(milliseconds(40)); },
        [&](std::size_t) {
            const auto now = Clock::now();
            longestGap = std::max(longestGap, now - last);
            last = now;
            ++reports;
        });
    EXPECT_LT(longestGap, milliseconds(100));
    EXPECT_GE(reports, 4);
}

TEST(ShareWork, CancelStopsSoonWithoutTheLastReport) {
    std::atomic<bool> cancel{true};
    std::atomic<int> itemsDone{0};
    auto countItem = [&](int, std::size_t) {
        std::this_thread::sleep_for(milliseconds(5));
        ++itemsDone;
    };
    std::vector<std::size_t> reported;
    auto report = [&](std::size_t done) { reported.push_back(done); };
    // A flag that is already set means no item runs and nothing is reported.
    EXPECT_FALSE(shareWork(100, 2, countItem, report, &cancel));
    EXPECT_EQ(itemsDone, 0);
    EXPECT_TRUE(reported.empty());

    // Cancelled at the first report of some 2.5 s of work (1000 items of
    // 5 ms on two threads).
    cancel = false;
    Clock::time_point cancelledAt;
    const bool finished = shareWork(
        1000, 2, countItem,
        [&](std::size_t done) {
            reported.push_back(done);
            // Only the first report sets the flag and records the time.
            if (!cancel) {
                cancelledAt = Clock::now();
                cancel = true;
            }
        },
        &cancel);
    // The call must return within 100 ms of the flag being set.
    EXPECT_LT(Clock::now() - cancelledAt, milliseconds(100));
    EXPECT_FALSE(finished);
    EXPECT_LT(itemsDone, 1000);
    ASSERT_FALSE(reported.empty());
    EXPECT_LT(reported.back(), 1000u);  // no last report
}

}  // namespace
}  // namespace marivelt
