#pragma once

#include <functional>
#include <thread>

namespace marivelt {

// Starts `work` on a new thread that first runs on another processor than
// the caller's, where the caller allows one. A new thread otherwise starts
// on its maker's processor and, with the maker busy there, may wait a
// scheduler tick or more (milliseconds) before the system moves it: as long
// as a short search. Once placed, the thread may run on any processor the
// caller may.
//
// Placing a thread takes the one system call of the engine, Linux's
// processor affinity; elsewhere this is a plain new thread. Only shareWork
// starts threads so.
std::thread threadOnAnotherProcessor(std::function<void()> work);

}  // namespace marivelt
