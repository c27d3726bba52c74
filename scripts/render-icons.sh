#!/usr/bin/env bash
# Renders the committed PNG icons from the scalable one; run it after editing the SVG.
# Needs rsvg-convert (Debian package librsvg2-bin).
set -euo pipefail

icons="$(cd "$(dirname "$0")/../data/icons/hicolor" && pwd)"
name=tsvetogad
source_svg="$icons/scalable/apps/$name.svg"

for size in 16 32 48 64 128 256; do
  mkdir -p "$icons/${size}x${size}/apps"
  rsvg-convert --width "$size" --height "$size" --output "$icons/${size}x${size}/apps/$name.png" "$source_svg"
done
