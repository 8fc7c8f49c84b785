#!/usr/bin/env bash
# Sets up, builds and runs every test: C++ unit and GTK tests (once more
# under AddressSanitizer and UndefinedBehaviorSanitizer), clang-tidy, page
# unit tests and end-to-end tests that drive the real host in WebKitGTK under
# Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_TESTING=ON >/dev/null
cmake --build build/test --parallel "$(nproc)"

status=0
scripts/format.sh --check || status=1
scripts/lint.sh --check || status=1
scripts/tidy.sh build/test || status=1
ctest --test-dir build/test --output-on-failure || status=1
scripts/sanitize.sh || status=1
scripts/fuzz.sh 30 || status=1
node --test tests/page/ || status=1
# Every driver and inspector call of the end-to-end harness has a time limit
# of its own (a minute at most); the runner's limit, which node applies to
# each test file as well as to each test, is the last resort for anything
# else that could wait forever.
TARNWICK_HOST="$PWD/build/test/host/tarnwick-automation" \
  dbus-run-session -- node --test --test-concurrency=1 --test-timeout=600000 tests/e2e/ || status=1

# The Debian package, checked by lintian (no errors or warnings; README lists
# the informational tags it shows), and the program as installed.
if deb=$(scripts/package.sh | tail -n 1); then
  lintian --fail-on error,warning "$deb" || status=1
else
  deb=
  status=1
fi
TARNWICK_BUILD_DIR="$PWD/build/test" TARNWICK_DEB="$deb" \
  xvfb-run --auto-servernum dbus-run-session -- node --test --test-timeout=600000 tests/install/ || status=1
exit "$status"
