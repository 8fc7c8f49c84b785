#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build/fuzz) and runs each for a
# bounded time from its seed corpus in host/fuzz/corpus; a crash is kept as
# build/fuzz/crash-* and fails the run.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
  -DTARNWICK_FUZZ=ON >/dev/null
cmake --build build/fuzz --parallel "$(nproc)" --target tarnwick-answer-fuzz tarnwick-unpack-fuzz

status=0
for target in answer unpack; do
  # New inputs go to a scratch folder; the committed seeds stay as they are.
  found="$(mktemp -d)"
  log="build/fuzz/$target.log"
  if build/fuzz/host/fuzz/tarnwick-$target-fuzz -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix=build/fuzz/ "$found" "host/fuzz/corpus/$target" >"$log" 2>&1; then
    echo "fuzz $target: $(grep -m1 -o 'Done [0-9]* runs in [0-9]* second(s)' "$log")"
  else
    tail -n 40 "$log"
    echo "fuzz $target: FAILED, the input is kept in build/fuzz/ (log: $log)"
    status=1
  fi
  rm -rf "$found"
done
exit "$status"
