#!/usr/bin/env bash
# Installs what the tests need (Xvfb included), builds, and runs the whole
# suite headless with ctest: first built with AddressSanitizer and
# UndefinedBehaviorSanitizer, then as the program ships. Tests that need a
# display start their own Xvfb. The second run also makes the Debian package
# and checks it. The configurations are the presets in CMakePresets.json.
# Each part says how long it took, so a slow one shows at once.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
timed "installing packages" install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" \
    "${PACKAGE_TEST_PACKAGES[@]}"
jobs=$(nproc)

cmake --preset asan >/dev/null
timed "the sanitizer build" cmake --build --preset asan -j"$jobs"
timed "the sanitizer build's tests" ctest --preset asan

cmake --preset tests >/dev/null
timed "the shipped build" cmake --build --preset tests -j"$jobs"
ctest --preset tests
