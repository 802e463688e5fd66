#!/usr/bin/env bash
# Installs what the tests need (Xvfb included), builds, and runs the whole
# suite headless with ctest: first built with AddressSanitizer and
# UndefinedBehaviorSanitizer, then as the program ships. Tests that need a
# display start their own Xvfb. The second run also makes the Debian package
# and checks it. The configurations are the presets in CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PACKAGE_TEST_PACKAGES[@]}"
jobs=$(nproc)

cmake --preset asan >/dev/null
cmake --build --preset asan -j"$jobs"
ctest --preset asan

cmake --preset tests >/dev/null
cmake --build --preset tests -j"$jobs"
ctest --preset tests
