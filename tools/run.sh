#!/usr/bin/env bash
# Installs what the program needs, builds it and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
install_packages "${BUILD_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUELVORN_TESTS=OFF -DQUELVORN_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target quelvorn
exec ./build/quelvorn
