#!/usr/bin/env bash
# Builds what the benchmarks measure and prints one table: start-up and memory
# against a minimal WebKitGTK host, MiniBrowser and Chromium, page work at
# growing sizes, and the executable's size. Not part of the test suite.
#   BENCH_RUNS=N   measured runs per figure (default 11)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test
bench/setup.sh

# The shipped program for start-up, memory and size; the automation-enabled
# one (same page, same engine) for the page work driven over WebDriver.
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --parallel 2 --target tarnwick
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_TESTING=ON >/dev/null
cmake --build build/test --parallel 2 --target tarnwick-automation
# The floor program: the same page in the least a WebKitGTK host needs.
mkdir -p build/bench
cc -std=c11 -O2 -Wall -Wextra -Wpedantic bench/floor.c -o build/bench/tarnwick-floor \
  $(pkg-config --cflags --libs gtk+-3.0 webkit2gtk-4.1)

exec node bench/run.mjs
