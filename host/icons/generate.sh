#!/usr/bin/env bash
# Draws the package icon files from icon.svg: 32x32.png (also the window
# icon), 128x128.png, 128x128@2x.png, icon.icns and icon.ico (32, 16, 24, 48,
# 64 and 256 pixels, in that order). Needs rsvg-convert (librsvg2-bin) and node.
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for side in 16 24 32 48 64 128 256 512 1024; do
  rsvg-convert --width "$side" --height "$side" --format png icon.svg --output "$work/$side.png"
done

cp "$work/32.png" 32x32.png
cp "$work/128.png" 128x128.png
cp "$work/256.png" 128x128@2x.png
node pack.mjs ico icon.ico "$work"/{32,16,24,48,64,256}.png
node pack.mjs icns icon.icns \
  "icp4=$work/16.png" "icp5=$work/32.png" "icp6=$work/64.png" \
  "ic07=$work/128.png" "ic08=$work/256.png" "ic09=$work/512.png" "ic10=$work/1024.png" \
  "ic11=$work/32.png" "ic12=$work/64.png" "ic13=$work/256.png" "ic14=$work/512.png"
