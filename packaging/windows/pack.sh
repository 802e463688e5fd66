#!/usr/bin/env bash
# Makes what is shipped for Windows from the build folder: the runnable
# folder (cmake --install), its zip, and the installer.
# Usage: pack.sh BUILD_DIR NAME VERSION NSI_SCRIPT
# Leaves BUILD_DIR/NAME-VERSION-win64.zip and BUILD_DIR/NAME-VERSION-setup.exe.
set -euo pipefail
build=$1 name=$2 version=$3 nsi=$4
stage=$build/stage/$name-$version-win64
rm -rf "$build/stage"
cmake --install "$build" --prefix "$stage" >/dev/null
# Debian ships the compiler's runtime with its symbols (libstdc++ alone is
# 23 MB so): what is shipped is stripped, as an installed program is.
find "$stage" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
# The zip unpacks into one folder of the program's name and version.
rm -f "$build/$name-$version-win64.zip"
(cd "$build/stage" && cmake -E tar cf "$build/$name-$version-win64.zip" --format=zip \
    "$name-$version-win64")
# The installer names each file it installs, so that its uninstaller removes
# those and nothing else.
files=$build/stage/files.nsh
{
    echo '!macro InstallFiles'
    (cd "$stage" && find . -type d | sort) | while read -r dir; do
        dir=${dir#.}
        echo "  SetOutPath \"\$INSTDIR${dir//\//\\}\""
        (cd "$stage$dir" && find . -maxdepth 1 -type f | sort) | while read -r f; do
            echo "  File \"$stage$dir/${f#./}\""
        done
    done
    echo '!macroend'
    echo '!macro DeleteFiles'
    (cd "$stage" && find . -type f | sort) | while read -r f; do
        f=${f#./}
        echo "  Delete \"\$INSTDIR\\${f//\//\\}\""
    done
    (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while read -r dir; do
        dir=${dir#./}
        echo "  RMDir \"\$INSTDIR\\${dir//\//\\}\""
    done
    echo '!macroend'
} >"$files"
makensis -V2 -DOUTFILE="$build/$name-$version-setup.exe" -DFILES="$files" "$nsi" >/dev/null
