/*
 * Runs a fixed count of indexed items on a pool of threads that take the next index from a shared
 * atomic counter, while the calling thread waits on a condition variable and reports progress at
 * each timeout. Each worker lowers the running count under the mutex as it leaves, and the wait
 * ends when that count reaches zero; the threads are joined after it.
 */
#include "work_sharing.hpp"

#include "engine/processor_threads.hpp"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace marivelt {

bool shareWork(std::size_t items, int threads, const std::function<void(int worker, std::size_t item)>& work,
               const std::function<void(std::size_t done)>& progress, const std::atomic<bool>* cancel) {
    const int workers = std::max(threads, 1);
    auto cancelled = [cancel] { return cancel != nullptr && cancel->load(std::memory_order_relaxed); };
    // Work cancelled already (as between a search's rounds) starts no thread.
    if (cancelled()) {
        return false;
    }
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::mutex mutex;
    std::condition_variable ended;
    int running = workers;
    auto run = [&](int worker) {
        // On its way out, each worker takes one index past `items`, which is never worked.
        for (std::size_t item = next++; item < items && !cancelled(); item = next++) {
            work(worker, item);
            done.fetch_add(1, std::memory_order_relaxed);
        }
        const std::lock_guard lock(mutex);
        --running;
        ended.notify_all();
    };
    // The caller only waits once the last is started: that one, worker 0,
    // may take the caller's processor; the others start on the rest.
    std::vector<std::thread> pool;
    pool.reserve(workers);
    for (int worker = 1; worker < workers; ++worker) {
        pool.push_back(threadOnAnotherProcessor([&run, worker] { run(worker); }));
    }
    pool.emplace_back(run, 0);
    {
        std::unique_lock lock(mutex);
        while (!ended.wait_for(lock, kProgressInterval, [&] { return running == 0; })) {
            // Unlocked during the progress call so that a worker leaving is not held up on the
            // mutex.
            lock.unlock();
            if (progress) {
                progress(done.load(std::memory_order_relaxed));
            }
            lock.lock();
        }
    }
    for (auto& thread : pool) {
        thread.join();
    }
    const bool finished = done.load() == items && !cancelled();
    if (finished && progress) {
        progress(items);
    }
    return finished;
}

}  // namespace marivelt
