#!/usr/bin/env bash
# Runs clang-tidy (the repository's .clang-tidy) over the host's sources with
# the compile commands of a build folder (default build/test); any finding,
# or a file clang-tidy cannot read, fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/test}
log="$build/clang-tidy.log"
status=0
run-clang-tidy -quiet -p "$build" -j "$(nproc)" "$PWD/host/(src|tools|tests|bench|fuzz)/" >"$log" 2>&1 || status=$?
if ((status)) || grep -qiE '(warning|error):' "$log"; then
  grep -iE '(warning|error):' "$log" || cat "$log"
  exit 1
fi
