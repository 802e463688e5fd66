#!/usr/bin/env bash
# Draws the PNG sizes of the hicolor icon from packaging/icons/quelvorn.svg.
# Run it after changing the SVG and commit the PNGs with it: the build installs
# them as they are, so building needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
install_packages librsvg2-bin

# The sizes menus, docks and software centres ask the hicolor theme for.
sizes="16 22 24 32 48 64 128 256"
for size in $sizes; do
    rsvg-convert --width "$size" --height "$size" --format png \
        --output "packaging/icons/${size}x${size}.png" packaging/icons/quelvorn.svg
done
ls -l packaging/icons/*.png
