#!/usr/bin/env bash
# Installs what the program needs, builds it and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
# Qt's Wayland plugin, so that a Wayland session runs the program natively
# rather than through XWayland (the package recommends it too).
install_packages "${BUILD_PACKAGES[@]}" qt6-wayland
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target quelvorn
exec ./build/quelvorn
