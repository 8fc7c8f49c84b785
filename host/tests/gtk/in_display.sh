#!/usr/bin/env bash
# Runs a GTK test program in a display and session bus of its own, on
# temporary XDG folders. TEST_SCREEN sets the screen size (default
# 1600x1200); GDK_SCALE passes through.
set -euo pipefail
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
env -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS \
  HOME="$home" XDG_DATA_HOME="$home/data" XDG_CACHE_HOME="$home/cache" \
  XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home" \
  GDK_BACKEND=x11 NO_AT_BRIDGE=1 WEBKIT_DISABLE_COMPOSITING_MODE=1 \
  xvfb-run -a -s "-screen 0 ${TEST_SCREEN:-1600x1200}x24 -nolisten tcp" \
  dbus-run-session -- "$@"
