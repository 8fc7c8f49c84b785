#!/usr/bin/env bash
# Builds what the benchmarks measure and prints one table: start-up and memory
# against MiniBrowser and Chromium, page work at growing sizes, and the
# executable's size. Not part of the test suite.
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

exec node bench/run.mjs
