#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in a normal
# build and once under AddressSanitizer and UndefinedBehaviorSanitizer; the
# tests of the code that starts threads (the searches, the window's tasks,
# the batch tool) also under ThreadSanitizer; then fuzzes every reader for a
# few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

export QT_QPA_PLATFORM=offscreen
# Each build's tests run side by side, one on each processor.
jobs=$(nproc)
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cmake -S . -B build -G Ninja -DMARIVELT_WERROR=ON
cmake --build build
(cd build && ctest --output-on-failure -j "$jobs")

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMARIVELT_WERROR=ON \
  -DMARIVELT_SANITIZE=ON -DMARIVELT_BUILD_BENCH=OFF
cmake --build build-sanitize
(cd build-sanitize && ctest --output-on-failure -j "$jobs")

# Optimised: unoptimised, the searches run three and a half times slower
# under ThreadSanitizer, which costs more than optimising costs the build.
cmake -S . -B build-thread -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMARIVELT_WERROR=ON \
  -DMARIVELT_THREAD_SANITIZE=ON -DMARIVELT_BUILD_UI=OFF -DMARIVELT_BUILD_BENCH=OFF
cmake --build build-thread
(cd build-thread && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j "$jobs")

scripts/fuzz.sh --seeds-only 5
