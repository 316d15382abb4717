#include "processor_threads.hpp"

#if defined(__linux__)
#include <atomic>
#include <memory>
#include <pthread.h>
#include <sched.h>
#endif

namespace marivelt {

#if defined(__linux__)

std::thread threadOnAnotherProcessor(std::function<void()> work) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const bool known = sched_getaffinity(0, sizeof allowed, &allowed) == 0;
    // The thread waits until it has been placed, so that it takes back every
    // processor only after it was kept from the caller's.
    auto placed = std::make_shared<std::atomic<bool>>(false);
    std::thread thread([work = std::move(work), allowed, known, placed] {
        placed->wait(false);
        if (known) {
            pthread_setaffinity_np(pthread_self(), sizeof allowed, &allowed);
        }
        work();
    });
    cpu_set_t others = allowed;
    const int here = sched_getcpu();
    if (here >= 0 && here < CPU_SETSIZE) {
        CPU_CLR(here, &others);
    }
    if (known && CPU_COUNT(&others) > 0) {
        pthread_setaffinity_np(thread.native_handle(), sizeof others, &others);
    }
    placed->store(true);
    placed->notify_one();
    return thread;
}

#else

std::thread threadOnAnotherProcessor(std::function<void()> work) { return std::thread(std::move(work)); }

#endif

}  // namespace marivelt
