#!/usr/bin/env bash
# Makes both packages from an existing build and checks them without
# installing anything into the system:
#   the .deb lists both programs, the desktop entry, both icons and the AppStream
#   data; unpacked into a temporary folder, both programs answer --version
#   there; desktop-file-validate, appstreamcli and lintian (no errors, no
#   hardening tag) accept it;
#   the archive holds the programs in their own folder.
# Usage: scripts/check_packages.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${PACKAGE_PACKAGES[@]}" "${PACKAGE_CHECK_PACKAGES[@]}"
build=${1:-build}
packages="$build/packages"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
rm -f "$packages"/*.deb "$packages"/*.tar.gz
if ! cpack --config "$build/CPackConfig.cmake" -B "$packages" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    exit 1
fi

debs=("$packages"/*.deb)
archives=("$packages"/*.tar.gz)
[ ${#debs[@]} -eq 1 ] && [ ${#archives[@]} -eq 1 ] || { echo "expected one .deb and one .tar.gz" >&2; exit 1; }
deb=${debs[0]}
archive=${archives[0]}
version=$(dpkg-deb -f "$deb" Version)
version=${version%-*}

dpkg-deb -x "$deb" "$scratch/root"
entries=("$scratch"/root/usr/share/applications/*.desktop)
[ ${#entries[@]} -eq 1 ] || { echo "expected one desktop entry" >&2; exit 1; }
id=$(basename "${entries[0]}" .desktop)

listing=$(dpkg-deb --contents "$deb")
for path in usr/bin/Quorvel usr/bin/quorvel "usr/share/applications/$id.desktop" \
            "usr/share/icons/hicolor/48x48/apps/$id.png" "usr/share/icons/hicolor/256x256/apps/$id.png" \
            "usr/share/metainfo/$id.metainfo.xml" usr/share/doc/quorvel/copyright usr/share/doc/quorvel/README.font; do
    grep -q " \./$path\$" <<<"$listing" || { echo "$deb lacks /$path" >&2; exit 1; }
done
for size in 48 256; do
    file "$scratch/root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -q "PNG image data, $size x $size" ||
        { echo "the ${size}-pixel icon is not ${size} pixels" >&2; exit 1; }
done

said=$(cd "$scratch" && QT_QPA_PLATFORM=offscreen root/usr/bin/Quorvel --version)
[ "$said" = "Quorvel $version" ] || { echo "unpacked program said '$said'" >&2; exit 1; }
said=$(cd "$scratch" && root/usr/bin/quorvel --version)
[ "$said" = "quorvel $version" ] || { echo "unpacked command line said '$said'" >&2; exit 1; }
desktop-file-validate "$scratch/root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/$id.metainfo.xml"
# Warnings and notes are shown; errors fail, and so does any hardening tag
# (the programs are built with dpkg-buildflags: fortify, stack protector,
# relro and bindnow).
lintian -I --pedantic --fail-on error "$deb" | tee "$scratch/lintian.log" ||
    { echo "lintian reports errors on $deb" >&2; exit 1; }
if grep -E '^[EWIP]: [^ ]+: hardening-' "$scratch/lintian.log" >&2; then
    echo "lintian reports missing hardening in $deb (build it with -DQUORVEL_HARDENING=ON)" >&2
    exit 1
fi
# The same seen in the programs themselves: read-only relocations, bound at
# start, and the stack protector; fortified calls in the command line.
for program in Quorvel quorvel; do
    binary="$scratch/root/usr/bin/$program"
    segments=$(readelf -lW "$binary")
    dynamic=$(readelf -dW "$binary")
    imports=$(nm -D "$binary")
    grep -q GNU_RELRO <<<"$segments" || { echo "$program: no relro" >&2; exit 1; }
    grep -q BIND_NOW <<<"$dynamic" || { echo "$program: no bindnow" >&2; exit 1; }
    grep -q __stack_chk_fail <<<"$imports" || { echo "$program: no stack protector" >&2; exit 1; }
done
imports=$(nm -D "$scratch/root/usr/bin/quorvel")
grep -qE ' __[a-z]+_chk@' <<<"$imports" || { echo "quorvel: no fortified calls" >&2; exit 1; }

folder=$(basename "$archive" .tar.gz)
archived=$(tar -tzf "$archive")
for name in Quorvel quorvel README.md LICENSE README.font LICENSE-Apache-2.0; do
    grep -qx "$folder/$name" <<<"$archived" || { echo "$archive lacks $folder/$name" >&2; exit 1; }
done
echo "packages checked: $(basename "$deb"), $(basename "$archive")"
