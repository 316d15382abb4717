#include "engine/processor_threads.hpp"

#include <gtest/gtest.h>

// Placing threads is Linux's alone; elsewhere a thread is started plainly.
#if defined(__linux__)

#include <sched.h>

namespace marivelt {
namespace {

// The processors the work ran with, once it ran.
cpu_set_t processorsOfWork() {
    cpu_set_t seen;
    CPU_ZERO(&seen);
    threadOnAnotherProcessor([&seen] { sched_getaffinity(0, sizeof seen, &seen); }).join();
    return seen;
}

TEST(ThreadOnAnotherProcessor, WorkRunsWithTheProcessorsTheCallerMayUse) {
    cpu_set_t caller;
    ASSERT_EQ(sched_getaffinity(0, sizeof caller, &caller), 0);
    cpu_set_t seen = processorsOfWork();
    EXPECT_TRUE(CPU_EQUAL(&seen, &caller));

    // A caller kept to one processor leaves the thread no other to start on.
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    seen = processorsOfWork();
    EXPECT_TRUE(CPU_EQUAL(&seen, &one));
    ASSERT_EQ(sched_setaffinity(0, sizeof caller, &caller), 0);
}

}  // namespace
}  // namespace marivelt

#endif
