#!/usr/bin/env bash
# Builds the program for 64-bit Windows on this Debian machine and tests it
# under wine: installs what it needs with apt, cross-builds Qt's qtbase and
# GLU from Debian's own source once (kept in a cache), cross-builds the
# program and its tests, runs the tests under wine on Xvfb, and leaves
#   build-windows/quelvorn-<version>-win64.zip        runs where it is unpacked
#   build-windows/quelvorn-<version>-setup.exe        the installer (NSIS)
# Each part says how long it took.
#   tools/windows.sh --install   only installs what is needed
#   tools/windows.sh --prepare   ... and builds what the cache keeps
#
# The cache (QUELVORN_CI_CACHE, default /var/cache/quelvorn-ci as root and
# ~/.cache/quelvorn-ci otherwise) holds one folder per thing built, named by
# a hash of what went into it: the source package's version, the configure
# line, the compiler's version and the build steps themselves. A folder is
# built under a temporary name and renamed only when complete, so an
# interrupted build is never taken for a finished one; folders of other
# hashes are removed.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$PWD
stop_after=${1:-}
case $stop_after in
    "" | --install | --prepare) ;;
    *) echo "usage: tools/windows.sh [--install | --prepare]" >&2; exit 2 ;;
esac
. tools/packages.sh

die() {
    echo "tools/windows.sh: $*" >&2
    exit 1
}

if [ "$(id -u)" -eq 0 ]; then
    cache=${QUELVORN_CI_CACHE:-/var/cache/quelvorn-ci}
    sudo=""
else
    cache=${QUELVORN_CI_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quelvorn-ci}
    sudo=sudo
fi
mkdir -p "$cache"
jobs=$(nproc)
triple=x86_64-w64-mingw32
toolchain=$here/tools/windows/mingw-w64.cmake

# The cross compiler, Debian's Qt tools for the host side of Qt's build, the
# sources' unpacking, wine with Mesa beneath it for the tests on Xvfb under
# openbox, the Liberation fonts that stand in for Arial and Courier New
# there, and what the installer test reads the screen and the clipboard
# with; NSIS for the installer. libgtest-dev brings GoogleTest's
# source, built here for Windows.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix ninja-build cmake dpkg-dev perl python3 qt6-base-dev
    qt6-base-dev-tools libgtest-dev wine wine64 libgl1-mesa-dri xvfb xauth openbox xdotool
    x11-utils x11-apps netpbm xclip "$(liberation_fonts)" fontconfig nsis unzip
    # What wine's X11 driver loads at run time (libwine recommends them).
    libgl1 libxrender1 libxrandr2 libxi6 libxcursor1 libxcomposite1 libxinerama1)
timed "installing packages" install_packages "${WINDOWS_PACKAGES[@]}"

# --- Debian's sources ---------------------------------------------------
# apt-get source needs a deb-src entry for the archive apt already takes the
# release from. Where there is none, one is added beside apt's own list.
have_sources() {
    apt-get source --print-uris qt6-base >/dev/null 2>&1
}
ensure_deb_src() {
    have_sources && return 0
    local release uri list=/etc/apt/sources.list.d/quelvorn-deb-src.sources log
    release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    uri=$(apt-get indextargets --format '$(REPO_URI)' "Release: $release" \
        'Identifier: Packages' 2>/dev/null | head -n1)
    [ -n "$release" ] && [ -n "$uri" ] ||
        die "apt has no package source for this release to take Debian's source packages from"
    # The deb-src twin of each entry that names that archive, with its own
    # options (its keyring above all): deb822 stanzas and one-line entries.
    echo "Adding deb-src entries for $uri ($list)"
    {
        for f in /etc/apt/sources.list.d/*.sources; do
            [ -f "$f" ] && [ "$f" != "$list" ] || continue
            awk -v uri="${uri%/}" 'BEGIN { RS = ""; ORS = "\n\n" }
                /(^|\n)Types:([^\n]*[ \t])?deb([ \t\n]|$)/ && index($0, uri) {
                    sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f"
        done
        for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            [ -f "$f" ] || continue
            grep -E '^deb[[:space:]]' "$f" | grep -F "${uri%/}" | sed 's/^deb[[:space:]]/deb-src /' |
                sed 's/^/# one-line: /'
        done
    } | $sudo tee "$list.tmp" >/dev/null
    # One-line entries go into a file of their own format.
    sed -n 's/^# one-line: //p' "$list.tmp" | $sudo tee "${list%.sources}.list" >/dev/null
    sed '/^# one-line: /d' "$list.tmp" | $sudo tee "$list" >/dev/null
    $sudo rm -f "$list.tmp"
    [ -s "${list%.sources}.list" ] || $sudo rm -f "${list%.sources}.list"
    log=$(mktemp)
    if ! $sudo apt-get update -qq >"$log" 2>&1 || ! have_sources; then
        cat "$log" >&2
        rm -f "$log"
        $sudo rm -f "$list" "${list%.sources}.list"
        $sudo apt-get update -qq >/dev/null 2>&1 || true
        die "no deb-src entry: apt-get source qt6-base finds nothing even with one added" \
            "for $uri (is it reachable?)"
    fi
    rm -f "$log"
}

# Downloads the named files of a source package into the current folder,
# each checked against the hash apt has for it. Files not named are skipped:
# libglu's Debian diff adds only its packaging, and not every mirror has it.
fetch_source() {  # package, then file name patterns (all files when none)
    local package=$1 uri name size hash pattern want
    shift
    apt-get source --print-uris "$package" 2>/dev/null | grep "^'" |
        while read -r uri name size hash; do
            want=0
            [ $# -eq 0 ] && want=1
            for pattern in "$@"; do
                # shellcheck disable=SC2254
                case $name in $pattern) want=1 ;; esac
            done
            [ "$want" -eq 1 ] || continue
            uri=${uri//\'/}
            [ -f "$name" ] && continue
            /usr/lib/apt/apt-helper download-file "$uri" "$name" "$hash" >/dev/null 2>&1 ||
                die "cannot download $name of Debian's $package source ($uri)"
        done
}
source_version() {
    apt-cache showsrc "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -n1
}

# A cached folder: $cache/<name>-<hash>, built by the given function into a
# temporary folder (its first argument) and renamed when the function ends
# well. Prints the folder's path. The key names what goes into the result:
# Qt's is its source, configure line, compilers and toolchain file, not the
# text of the steps that build it, so that a change of wording here does not
# cost an hour's build.
cached() {  # name, key text, build function
    local name=$1 key=$2 build=$3 hash dir tmp
    hash=$(printf '%s' "$key" | sha256sum | cut -c1-16)
    dir=$cache/$name-$hash
    # One build of a thing at a time on this machine: a second run waits
    # here for the first, then finds its result.
    exec 9>"$cache/$name.lock"
    flock 9
    if [ ! -d "$dir" ]; then
        rm -rf --one-file-system "$cache/$name"-* "$cache/$name".tmp.*
        tmp=$(mktemp -d "$cache/$name.tmp.XXXXXX")
        if ! timed "building $name" "$build" "$tmp" >&2; then
            rm -rf --one-file-system "$tmp" "$tmp.work"
            die "building $name failed"
        fi
        printf '%s\n' "$key" >"$tmp/.key" && mv -T "$tmp" "$dir" || die "could not keep $dir"
    fi
    exec 9>&-
    echo "$dir"
}

compiler_version() {
    "$triple-g++-posix" --version | head -n1
    "$triple-gcc-posix" --version | head -n1
    dpkg-query -W -f='${Version}\n' mingw-w64-x86-64-dev
}

# --- Qt --------------------------------------------------------------------
# qtbase alone, with what the program uses: Core, Gui (QOpenGLContext on
# desktop OpenGL), Widgets, Test, the windows platform plugin and its style.
# The host side (moc, rcc, uic) is Debian's Qt of the same version.
QT_CONFIGURE=(-release -shared -xplatform win32-g++ -qt-host-path /usr
    -nomake examples -nomake tests -opengl desktop -no-dbus -no-icu -no-pkg-config -no-zstd
    -no-libjpeg -qt-zlib -qt-libpng -qt-pcre -qt-harfbuzz -qt-freetype -qt-doubleconversion
    -no-feature-sql -no-feature-network -no-feature-printsupport -no-feature-concurrent
    -no-feature-xml -no-feature-vulkan
    # The Direct2D plugin stays: without it Qt 6.4's windows plugin fails to
    # link (its DirectWrite font database goes with it).
    # Debian removed the headers tablet events need, and its patches would
    # build the Android deploy tool.
    -no-feature-tabletevent -no-feature-androiddeployqt)
# Builds in a folder beside the prefix (removed with it should the build be
# cut short). Every step checks its own status: a function called inside a
# condition runs without set -e.
build_qt() {
    local prefix=$1 work=$1.work status=0
    mkdir -p "$work/build"
    (
        cd "$work" || exit 1
        fetch_source qt6-base || exit 1
        dpkg-source --no-check -x ./*.dsc src >/dev/null || exit 1
        cd build || exit 1
        ../src/configure -prefix "$prefix" "${QT_CONFIGURE[@]}" -- -G Ninja \
            -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >configure.log 2>&1 ||
            { tail -n 40 configure.log; exit 1; }
        ninja -j"$jobs" >build.log 2>&1 || { grep -A20 'FAILED' build.log | head -n 80; exit 1; }
        ninja install >install.log 2>&1 || { tail -n 40 install.log; exit 1; }
        for f in bin/Qt6Widgets.dll bin/Qt6Test.dll plugins/platforms/qwindows.dll \
            plugins/styles/qwindowsvistastyle.dll lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake; do
            [ -f "$prefix/$f" ] || { echo "Qt's build installed no $f"; exit 1; }
        done
    ) || status=1
    rm -rf --one-file-system "$work"
    return $status
}

ensure_deb_src
[ "$stop_after" = --install ] && exit 0
qt_version=$(source_version qt6-base)
[ -n "$qt_version" ] || die "apt finds no source package qt6-base"
qt=$(cached win64-qt "qt6-base $qt_version
host Qt $(dpkg-query -W -f='${Version}' qt6-base-dev)
${QT_CONFIGURE[*]}
$(compiler_version)
$(cat "$toolchain")" build_qt)
echo "Qt for Windows: $qt"

# --- GLU and GoogleTest ----------------------------------------------------
cross_build() {  # name, source folder, prefix, cmake options...: configure, build, install
    local name=$1 source=$2 prefix=$3
    shift 3
    cmake -S "$source" -B "build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "$@" \
        >"$name.log" 2>&1 &&
        cmake --build "build-$name" -j"$jobs" >>"$name.log" 2>&1 &&
        cmake --install "build-$name" >>"$name.log" 2>&1 || { tail -n 40 "$name.log"; return 1; }
}
# Mesa's GLU from Debian's libglu source (the upstream tarball: Debian's diff
# adds only its packaging), static, with GLU 1.3's NURBS tessellator; and
# GoogleTest from the source libgtest-dev ships, for the tests.
build_deps() {
    local prefix=$1 work=$1.work status=0
    mkdir -p "$work"
    (
        cd "$work" || exit 1
        fetch_source libglu '*.orig.tar.*' || exit 1
        mkdir glu && tar -xf ./*.orig.tar.* -C glu --strip-components=1 || exit 1
        # A static GLU's functions must not be declared dllimport.
        sed -i 's/defined(_DLL)$/defined(_DLL) \&\& !defined(GLU_STATIC)/' glu/include/GL/glu.h
        grep -q 'defined(_DLL) && !defined(GLU_STATIC)' glu/include/GL/glu.h ||
            { echo "glu.h: the line that declares GLU dllimport has changed"; exit 1; }
        cross_build glu "$here/tools/windows/glu" "$prefix" -DGLU_SOURCE_DIR="$work/glu" || exit 1
        cross_build gtest /usr/src/googletest "$prefix" -DBUILD_GMOCK=OFF || exit 1
        for f in lib/libGLU.a include/GL/glu.h lib/libgtest.a lib/libgtest_main.a; do
            [ -f "$prefix/$f" ] || { echo "installed no $f"; exit 1; }
        done
    ) || status=1
    rm -rf --one-file-system "$work"
    return $status
}
deps=$(cached win64-deps "libglu $(source_version libglu)
googletest $(dpkg-query -W -f='${Version}' libgtest-dev)
$(compiler_version)
$(cat "$toolchain" tools/windows/glu/CMakeLists.txt tools/windows/glu/gl_with_glext.h)
$(declare -f build_deps cross_build)" build_deps)
echo "GLU and GoogleTest for Windows: $deps"
[ "$stop_after" = --prepare ] && exit 0

# --- The program -------------------------------------------------------------
# Built, its tests run under wine, the zip and the installer made (the
# target "packages"), in build-windows/.
build=$here/build-windows
export QUELVORN_WIN64_PREFIXES="$qt;$deps"
mkdir -p "$build"
# -O2, as the Linux test build: at -O3 GCC 12 warns of an overlapping
# memcpy inside std::string that cannot happen (GCC bug 105329), and
# warnings are errors here.
timed "configuring" cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake -DQUELVORN_WERROR=ON \
    -DQUELVORN_BENCH=OFF >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; die "configuring the Windows build failed"; }
timed "the Windows build" cmake --build "$build" -j"$jobs"
ls -l "$build"/quelvorn-*-win64.zip "$build"/quelvorn-*-setup.exe
# Last, so that the run ends with ctest's summary. A test that hangs (a
# dialog wine opens and nobody closes) ends at the limit, as on Linux.
ctest --test-dir "$build" --output-on-failure --timeout 600
