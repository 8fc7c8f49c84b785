#!/usr/bin/env bash
# Runs clang-tidy (the repository's .clang-tidy) over the host's sources with
# the compile commands of a build folder (default build/test); any finding
# fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
run-clang-tidy -quiet -p "$build" -j "$(nproc)" -warnings-as-errors='*' \
  "$PWD/host/(src|tools)/" >"$build/clang-tidy.log" 2>&1 || {
  grep -E 'warning:|error:' "$build/clang-tidy.log" || cat "$build/clang-tidy.log"
  exit 1
}
