#!/usr/bin/env bash
# Installs what the tests need (Xvfb included), builds, and runs the whole
# suite headless with ctest. Tests that need a display start their own Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELVORN_BENCH=OFF >/dev/null
cmake --build build-tests -j"$(nproc)"
cd build-tests
ctest --output-on-failure --timeout 600
