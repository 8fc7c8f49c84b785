#!/usr/bin/env bash
# Builds the C++ tests once more with AddressSanitizer and
# UndefinedBehaviorSanitizer (in build/asan) and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DTARNWICK_TESTING=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
  >/dev/null
cmake --build build/asan --parallel "$(nproc)" --target tarnwick-tests tarnwick-gtk-tests tarnwick-window-tests
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/host/tests/lsan.supp:print_suppressions=0"
ctest --test-dir build/asan --output-on-failure
