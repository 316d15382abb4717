#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal
# build, where the window, app, files and batch tests run again under a
# comma locale, and once under AddressSanitizer and UndefinedBehaviorSanitizer;
# the tests of the code that starts threads (the searches, the window's
# tasks, the batch tool) also under ThreadSanitizer; then fuzzes every reader
# for a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
source scripts/find_clang.sh

export QT_QPA_PLATFORM=offscreen
# Each build's tests run side by side, one on each processor.
jobs=$(nproc)
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# Line tables place a failure in a backtrace; a debugger's full picture of
# every variable would make the compiler's work half as long again.
line_tables=-g1
# Sources compiled in batches of eight parse the shared headers and make the
# shared templates' code once per batch; whole builds take half the time.
unity=-DCMAKE_UNITY_BUILD=ON

cmake -S . -B build -G Ninja "$unity" -DMARIVELT_WERROR=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $line_tables -DNDEBUG"
cmake --build build
(cd build && ctest --output-on-failure -j "$jobs")
# Reports, fund files and lists are the same in every locale: the window,
# app, files and batch tests once more where printf and strtod use a
# decimal comma (scripts/setup.sh generates the locale); in this build
# only, to keep the test command short.
(cd build && LC_ALL=de_DE.UTF-8 ctest --output-on-failure -j "$jobs" -L locale)

# clang, because it compiles a sanitized build in little more than half the
# time GCC takes; and with libFuzzer's hooks, because the fuzz targets run
# at the end are built here too rather than in a build of their own.
clang=$(find_clang)
# CMake cannot change the compiler of a configured folder: one configured
# with another compiler is started afresh.
if [[ -f build-sanitize/CMakeCache.txt ]] && ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$clang" build-sanitize/CMakeCache.txt; then
  rm -rf build-sanitize
fi
cmake -S . -B build-sanitize -G Ninja "$unity" -DCMAKE_CXX_COMPILER="$clang" -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="$line_tables" -DMARIVELT_WERROR=ON -DMARIVELT_FUZZ=ON -DMARIVELT_BUILD_BENCH=OFF
cmake --build build-sanitize
(cd build-sanitize && ctest --output-on-failure -j "$jobs")

# Optimised a little: unoptimised, the window's tasks and the batch tool run
# several times slower under ThreadSanitizer (the searches' inner loops are
# optimised fully in every build), and -O1 compiles faster than -O2.
cmake -S . -B build-thread -G Ninja "$unity" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARIVELT_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 $line_tables -DNDEBUG" \
  -DMARIVELT_THREAD_SANITIZE=ON -DMARIVELT_BUILD_UI=OFF -DMARIVELT_BUILD_BENCH=OFF
cmake --build build-thread
(cd build-thread && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j "$jobs")

scripts/fuzz.sh --seeds-only --build build-sanitize 5
