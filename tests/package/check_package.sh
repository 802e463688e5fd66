#!/usr/bin/env bash
# Makes the Debian package from a configured and built build folder with CPack
# and checks it as apt, a desktop and a software centre would see it: one .deb
# with the expected name, every library the binary needs named in Depends, the
# files a desktop looks for, a stripped binary, and no complaint from
# desktop-file-validate, appstreamcli or (as an error) lintian.
#
#   check_package.sh BUILD-DIR SOURCE-DIR VERSION APP-ID [CPACK]
set -uo pipefail
build=$1 source=$2 version=$3 id=$4 cpack=${5:-cpack}
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

missing=()
for tool in "$cpack" dpkg-deb dpkg-shlibdeps dpkg-parsechangelog lintian desktop-file-validate \
            appstreamcli file; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "FAIL: missing ${missing[*]} (tools/test.sh installs them: lintian desktop-file-utils appstream dpkg-dev file)"
    exit 1
fi

out="$build/package-check"
rm -rf "$out"
mkdir -p "$out"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log"
    echo "FAIL: cpack"
    exit 1
}

arch=$(dpkg --print-architecture)
shopt -s nullglob
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "FAIL: ${#debs[@]} packages in $out: ${debs[*]}"; exit 1; }
deb=${debs[0]}
[ "$(basename "$deb")" = "quelvorn_${version}_${arch}.deb" ] ||
    fail "package named $(basename "$deb"), not quelvorn_${version}_${arch}.deb"

echo "--- control"
dpkg-deb --field "$deb" | tee "$out/control"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = quelvorn ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version), the project is $version"
[ -n "$(field Section)" ] || fail "no Section"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer is '$(field Maintainer)'"

# Package names of a relation field, alternatives included, without versions.
names() { field "$1" | tr ',|' '\n\n' | sed 's/(.*)//; s/:.*//; s/ //g' | grep -v '^$'; }
depends=$(names Depends)
names Recommends | grep -qx libgl1-mesa-dri || fail "libgl1-mesa-dri is not recommended"
names Recommends | grep -qx qt6-wayland || fail "qt6-wayland (Qt's Wayland plugin) is not recommended"
# Liberation Sans 2 under this release's name for it: a package installed here
# that holds the font itself (not a transitional one) at version 2 or later.
font=$(grep -x 'fonts-liberation2\?' <<<"$depends" | head -n1)
if [ -z "$font" ]; then
    fail "no Liberation font package in Depends"
else
    dpkg -L "$font" 2>/dev/null | grep -q '/LiberationSans-Regular\.ttf$' ||
        fail "Depends names $font, which holds no Liberation Sans here"
    font_version=$(dpkg-query -W -f='${Version}' "$font" 2>/dev/null)
    dpkg --compare-versions "${font_version#*:}" ge 2 ||
        fail "Depends names $font $font_version, Liberation Sans before version 2"
fi

echo "--- contents"
dpkg-deb --contents "$deb" | awk '{print $1, $6}' | tee "$out/contents"
root="$out/root"
dpkg-deb --extract "$deb" "$root"
for f in usr/bin/quelvorn \
         "usr/share/applications/$id.desktop" \
         "usr/share/metainfo/$id.metainfo.xml" \
         "usr/share/icons/hicolor/scalable/apps/$id.svg" \
         usr/share/doc/quelvorn/copyright \
         usr/share/doc/quelvorn/changelog.gz \
         usr/share/man/man1/quelvorn.1.gz; do
    [ -f "$root/$f" ] || fail "no /$f in the package"
done
[ -x "$root/usr/bin/quelvorn" ] || fail "/usr/bin/quelvorn is not executable"
if [ -f "$root/usr/bin/quelvorn" ]; then
    description=$(file -b "$root/usr/bin/quelvorn")
    echo "binary: $description"
    [[ "$description" == *", stripped"* ]] || fail "the binary is not stripped"
fi

# Every PNG is as large as the hicolor folder it lies in says; the sizes that
# menus, docks and software centres ask for are all there.
for png in "$root"/usr/share/icons/hicolor/*/apps/*.png; do
    dir=$(basename "$(dirname "$(dirname "$png")")")
    [ "$(basename "$png")" = "$id.png" ] || fail "icon named $(basename "$png") in $dir"
    [[ "$(file -b "$png")" == "PNG image data, ${dir/x/ x },"* ]] ||
        fail "$dir icon is $(file -b "$png")"
done
for size in 16 22 24 32 48 64 128 256; do
    [ -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" ] || fail "no ${size}x${size} icon"
done

# Each library the binary loads belongs to a package that Depends names, so
# that apt brings it along.
if [ -f "$root/usr/bin/quelvorn" ]; then
    multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || echo "$(uname -m)-linux-gnu")
    for soname in $(objdump -p "$root/usr/bin/quelvorn" | awk '$1 == "NEEDED" {print $2}'); do
        owner=$(dpkg -S "*/$multiarch/$soname" 2>/dev/null | head -n1 | cut -d: -f1)
        if [ -z "$owner" ]; then
            fail "no installed package holds $soname"
        elif ! grep -qx "$owner" <<<"$depends"; then
            fail "$soname comes from $owner, which Depends does not name"
        else
            echo "$soname: $owner"
        fi
    done
fi

echo "--- desktop entry"
entry="$root/usr/share/applications/$id.desktop"
if [ -f "$entry" ]; then
    report=$(desktop-file-validate "$entry" 2>&1)
    [ $? -eq 0 ] && [ -z "$report" ] || fail "desktop-file-validate: $report"
    key() { sed -n "s/^$1=//p" "$entry" | head -n1; }
    [ "$(key Name)" = "Projekt QUELVORN" ] || fail "Name is '$(key Name)'"
    [ -n "$(key 'Comment')" ] && [ -n "$(key 'Comment\[de\]')" ] || fail "no English and German Comment"
    exec_binary=$(key Exec | cut -d' ' -f1)
    [ -x "$root/usr/bin/$exec_binary" ] || fail "Exec names $exec_binary, which the package does not install"
    [ "$(key Icon)" = "$id" ] || fail "Icon is '$(key Icon)', the installed icon is $id"
    cat "$entry"
fi

echo "--- AppStream"
metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
if [ -f "$metainfo" ]; then
    # The program has no web page of its own, and an address made up for the
    # check would be worse than none: AppStream 1.0 warns that the homepage is
    # missing, and that one warning alone is accepted. Any other warning or
    # error fails.
    report=$(appstreamcli validate --no-net "$metainfo" 2>&1)
    status=$?
    printf '%s\n' "$report"
    complaints=$(grep -E '^[EW]: ' <<<"$report" | grep -v -E '^W: [^ ]+: url-homepage-missing( |$)')
    if [ -n "$complaints" ]; then
        fail "appstreamcli validate: $complaints"
    elif [ "$status" -ne 0 ] && ! grep -q -E '^W: [^ ]+: url-homepage-missing' <<<"$report"; then
        fail "appstreamcli validate failed"
    fi
    grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $id.desktop"
    grep -q "<release version=\"$version\"" "$metainfo" || fail "no release $version in the metainfo"
    grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "the licence is not MIT"
    # The screenshots are docs/ published on the web: each one named must be
    # a picture there.
    shots=$(sed -n 's|.*<image>.*/\([^/<]*\)</image>.*|\1|p' "$metainfo")
    [ "$(wc -w <<<"$shots")" -ge 3 ] || fail "fewer than three screenshots: $shots"
    for shot in $shots; do
        [[ "$(file -b "$source/docs/$shot")" == "PNG image data"* ]] ||
            fail "the metainfo names $shot, which docs/ does not hold as a PNG"
    done
fi

echo "--- changelog"
if [ -f "$root/usr/share/doc/quelvorn/changelog.gz" ]; then
    zcat "$root/usr/share/doc/quelvorn/changelog.gz" >"$out/changelog"
    top=$(dpkg-parsechangelog -l "$out/changelog" -S Version 2>&1)
    [ "$top" = "$version" ] || fail "the changelog's first entry is '$top', the package $version"
fi

echo "--- lintian"
lintian --display-info "$deb" 2>&1 | grep -v '^running with root privileges' | tee "$out/lintian.log"
errors=$(grep -c '^E: ' "$out/lintian.log")
[ "$errors" -eq 0 ] || fail "lintian reports $errors errors"

if [ "$failures" -ne 0 ]; then
    echo "$failures checks failed"
    exit 1
fi
echo PASS
