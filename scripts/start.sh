#!/usr/bin/env bash
# Sets up, builds and starts Tarnwick.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --parallel "$(nproc)"
exec build/release/host/tarnwick
