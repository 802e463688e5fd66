#!/usr/bin/env bash
# Installs what the tests need (Xvfb included), builds, and runs the whole
# suite headless with ctest: first built with AddressSanitizer and
# UndefinedBehaviorSanitizer, then as the program ships. Tests that need a
# display start their own Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/packages.sh
install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
jobs=$(nproc)

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUELVORN_SANITIZE=ON -DQUELVORN_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest --output-on-failure --timeout 600)

cmake -S . -B build-tests -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELVORN_BENCH=OFF >/dev/null
cmake --build build-tests -j"$jobs"
cd build-tests
ctest --output-on-failure --timeout 600
