# What the set-up scripts share: the packages each part needs, installing
# those that are missing (with sudo when not root), and timing a part.
# Usage: . tools/packages.sh; install_packages pkg...; timed "what" command...

timed() {  # what, then the command: runs it, says how long it took, returns its status
    local what=$1 start=$SECONDS status
    shift
    # Not "|| status=$?": that would switch set -e off inside the command. As
    # it stands a failure under set -e ends the script here, and elsewhere
    # (timed called inside a condition) its status is returned.
    "$@"
    status=$?
    echo "-- $what took $((SECONDS - start)) s"
    return $status
}

install_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "Installing ${missing[*]} with apt-get"
    # apt's progress only when something goes wrong.
    local log
    log=$(mktemp)
    if ! { $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
        $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
        cat "$log" >&2
        rm -f "$log"
        return 1
    fi
    rm -f "$log"
}

# Liberation 2, the metric twin of Arial that the view's text is drawn in, is
# fonts-liberation2 on Debian 12 and fonts-liberation from Debian 13 on, where
# fonts-liberation2 is only a transitional name. Asks apt which one holds
# version 2; where apt has no package lists yet, the release decides.
liberation_fonts() {
    local version
    version=$(apt-cache show --no-all-versions fonts-liberation 2>/dev/null | sed -n 's/^Version: //p')
    if [ -z "$version" ]; then
        (. /etc/os-release && [ "${ID:-}" = debian ] && [ "${VERSION_ID:-13}" -le 12 ]) &&
            echo fonts-liberation2 || echo fonts-liberation
    elif dpkg --compare-versions "${version#*:}" ge 2; then
        echo fonts-liberation
    else
        echo fonts-liberation2
    fi
}

BUILD_PACKAGES=(g++ cmake make pkg-config qt6-base-dev qt6-qpa-plugins libgl-dev libglu1-mesa-dev
    libgl1-mesa-dri "$(liberation_fonts)" fontconfig)
# freeglut is the tests' reference for the solids; Xlib is for the
# benchmark's bare program; Mesa's EGL is for the run of the GL tests on a
# server without GLX, where Qt's context comes through EGL.
# The sanitizer build is made with Clang, so that a second compiler sees every
# change; its sanitizer runtime is only a recommendation of the clang package.
# clang-format 19 judges the sources' layout (Debian 12 and 13 both have it).
# The screen reader test runs Orca with openbox in a D-Bus session of its own
# (at-spi2-core brings the accessibility bus); the Wayland tests run the
# program natively on a headless weston through Qt's Wayland plugin. The
# check of the README's pictures grabs the screen with xwd and compares with
# netpbm, as tools/screenshots.sh makes them.
TEST_PACKAGES=(libgtest-dev xvfb xauth xdotool x11-utils libglut-dev libx11-dev libegl-mesa0
    clang libclang-rt-dev clang-format-19 orca openbox at-spi2-core dbus dbus-x11 weston
    qt6-wayland x11-apps netpbm)
# The package test: CPack's DEB generator runs dpkg-shlibdeps and strip; the
# check reads the .deb with dpkg-deb, file and objdump and validates it.
PACKAGE_TEST_PACKAGES=(dpkg-dev binutils file lintian desktop-file-utils appstream)
