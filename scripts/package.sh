#!/usr/bin/env bash
# Sets up, builds and packs the Debian package build/package/tarnwick_<version>_<arch>.deb:
# a release build with Debian's hardening flags, its dependencies worked out
# from the executable's libraries by dpkg-shlibdeps. Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CXXFLAGS_MAINT_STRIP=-g
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S . -B build/package -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build build/package --parallel "$(nproc)"
(cd build/package && cpack >/dev/null)
ls "$PWD"/build/package/tarnwick_*.deb
