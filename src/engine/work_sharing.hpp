#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>

namespace marivelt {

// How often shared work reports progress: four times inside the 100 ms
// that the searches promise, with room for a loaded machine.
inline constexpr auto kProgressInterval = std::chrono::milliseconds(25);

// Runs work(worker, item) once for every item from 0 to items - 1 on
// `threads` threads of their own (at least one; worker from 0 to
// threads - 1), each taking the next item not yet taken. Meanwhile the
// calling thread calls progress(items done) every kProgressInterval, and
// once more at the end when every item was done. Once `cancel` (may be
// null) is set no item is started and there is no last call; work whose
// items take long checks it too. Returns whether every item was done and
// the work not cancelled. Results written by the work are the caller's to
// read once this returns.
bool shareWork(std::size_t items, int threads, const std::function<void(int worker, std::size_t item)>& work,
               const std::function<void(std::size_t done)>& progress, const std::atomic<bool>* cancel = nullptr);

}  // namespace marivelt
