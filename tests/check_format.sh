#!/usr/bin/env bash
# The C++ sources keep the layout .clang-format describes. clang-format's
# output changes from one major version to the next, so one version is the
# judge; where it is not installed the check says so and is skipped.
# Usage: check_format.sh SOURCE_DIR
set -euo pipefail
version=19
tool=$(command -v "clang-format-$version" || true)
if [ -z "$tool" ] && command -v clang-format >/dev/null &&
    clang-format --version | grep -q "version $version\."; then
    tool=clang-format
fi
if [ -z "$tool" ]; then
    echo "clang-format $version is not installed (Debian: clang-format-$version): the layout was not checked"
    exit 77
fi
cd "$1"
mapfile -t files < <(find . \( -path './build*' -o -path './.git' \) -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -print | sort)
if ! "$tool" --dry-run --Werror "${files[@]}"; then
    echo "Not in the layout of .clang-format: run $tool -i on the files above."
    exit 1
fi
echo "${#files[@]} files in the layout of .clang-format ($($tool --version))"
