#!/usr/bin/env bash
# Installs what building and testing need on a fresh Debian 12 machine:
# the Debian packages that are missing and the npm packages from the lockfile.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config dpkg-dev file
  libgtk-3-dev libwebkit2gtk-4.1-dev libbrotli-dev
  librsvg2-bin
  fonts-dejavu-core python3-fonttools
  nodejs npm
  bubblewrap xdg-dbus-proxy
)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(
    libgtest-dev libbenchmark-dev
    xvfb xauth dbus dbus-x11 webkit2gtk-driver xclip xdotool x11-utils poppler-utils zbar-tools openbox wmctrl
    at-spi2-core python3-gi gir1.2-atspi-2.0
    clang-format clang-tidy clang-14 libclang-rt-14-dev
    desktop-file-utils appstream lintian
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
# Node.js may come from elsewhere than Debian; only ask apt when it is absent.
if command -v node >/dev/null && command -v npm >/dev/null; then
  missing=("${missing[@]/#nodejs/}")
  missing=("${missing[@]/#npm/}")
fi
read -r -a missing <<<"${missing[*]}"

if ((${#missing[@]})); then
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [[ ! -d node_modules ]] || ! npm ls --silent >/dev/null 2>&1; then
  npm ci --no-audit --no-fund
fi
