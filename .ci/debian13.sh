#!/usr/bin/env bash
# Runs the README's test command inside a Debian 13 root, as on a fresh
# Debian 13 machine.
#
# The root is made with debootstrap from the archive this machine's apt uses,
# in a temporary folder that is renamed only when it is complete, and kept in a
# cache outside the clone; it is made again when the package lists or the way
# it is made change (a hash of both beside it). The committed tree is copied in
# afresh on every run with git archive: a bind-mounted clone would bring its
# build folders along. Everything the run mounts lives in a private mount
# namespace, so a run killed half-way leaves nothing mounted inside the cache,
# where a later rm -rf would reach the host's /dev.
set -euo pipefail
cd "$(dirname "$0")/.."
suite=trixie
cache=${QUELVORN_CI_CACHE:-/var/cache/quelvorn-ci}
root=$cache/$suite
tree=${1:-HEAD}
. tools/packages.sh

timed "installing debootstrap" install_packages debootstrap
# The archive that this machine's own apt takes its release from.
host_release=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=$(apt-get indextargets --format '$(REPO_URI)' "Release: $host_release" \
    'Identifier: Packages' 2>/dev/null | head -n1)
mirror=${mirror:-http://deb.debian.org/debian/}

make_root() {
    local tmp
    mkdir -p "$cache"
    # Nothing is ever mounted below the cache outside a run's own namespace;
    # --one-file-system still keeps rm on this file system should that fail.
    rm -rf --one-file-system "$root" "$root".key "$root".tmp.*
    tmp=$(mktemp -d "$root.tmp.XXXXXX")
    debootstrap --variant=minbase "$suite" "$tmp" "$mirror" >"$tmp.log" 2>&1 ||
        { tail -n 30 "$tmp.log"; return 1; }
    rm -f "$tmp.log"
    # D-Bus and Qt's accessibility bridge want a machine id.
    od -An -N16 -tx1 /dev/urandom | tr -d ' \n' >"$tmp/etc/machine-id"
    echo >>"$tmp/etc/machine-id"
    mv "$tmp" "$root"
}
# The root is made again when what is installed into it could change: the
# package lists, the way they are installed, the way the root is made.
key=$({
    echo "$suite $mirror"
    declare -p BUILD_PACKAGES TEST_PACKAGES PACKAGE_TEST_PACKAGES
    declare -f install_packages liberation_fonts make_root
} | sha256sum | cut -d' ' -f1)
if [ ! -d "$root" ] || [ "$(cat "$root.key" 2>/dev/null)" != "$key" ]; then
    timed "making the Debian 13 root" make_root
    echo "$key" >"$root.key"
fi

rm -rf "$root/root/quelvorn"
mkdir -p "$root/root/quelvorn"
git archive "$tree" | tar -x -C "$root/root/quelvorn"
cp /etc/resolv.conf "$root/etc/resolv.conf"

# Inside: /proc, /sys and /dev from the host, a /dev/shm of its own, a clean
# environment. The compiler cache lies beside the root, so that it outlives a
# root made again.
ccache_dir=$cache/ccache-$suite
mkdir -p "$ccache_dir" "$root/root/ccache"
inside='
set -euo pipefail
root=$1
mount --bind "$2" "$root/root/ccache"
mount -t proc proc "$root/proc"
mount --rbind /sys "$root/sys"
mount --rbind /dev "$root/dev"
mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm"
exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    CCACHE_DIR=/root/ccache bash -euo pipefail -c "
        cd /root/quelvorn
        . tools/packages.sh
        install_packages ccache >/dev/null
        export CMAKE_CXX_COMPILER_LAUNCHER=ccache
        echo \"Debian \$(cat /etc/debian_version)\"
        exec bash tools/test.sh"
'
exec unshare --mount --propagation private bash -c "$inside" inside "$root" "$ccache_dir"
