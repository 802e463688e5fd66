# Installs Debian packages that are missing, with sudo when not root.
# Usage: . tools/packages.sh; install_packages pkg...
install_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

BUILD_PACKAGES=(g++ cmake make pkg-config qt6-base-dev qt6-qpa-plugins libgl-dev libglu1-mesa-dev
    libgl1-mesa-dri fonts-liberation2 fontconfig)
# freeglut is the tests' reference for the solids; Xlib is for the
# benchmark's bare program; Mesa's EGL is for the run of the GL tests on a
# server without GLX, where Qt's context comes through EGL.
TEST_PACKAGES=(libgtest-dev xvfb xauth xdotool x11-utils freeglut3-dev libx11-dev libegl-mesa0)
# The package test: CPack's DEB generator runs dpkg-shlibdeps and strip; the
# check reads the .deb with dpkg-deb, file and objdump and validates it.
PACKAGE_TEST_PACKAGES=(dpkg-dev binutils file lintian desktop-file-utils appstream)
