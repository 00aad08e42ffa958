#!/usr/bin/env bash
# Makes the Windows zip and installer from an existing Windows build
# (scripts/windows.sh) and checks them under Wine, each in a Wine prefix of
# its own, without touching the build's:
#   the zip holds one folder with both programs, the Qt and C++ runtime DLLs,
#   the plugins, the translation, README, LICENSE and the licences; the window
#   uses the runtime DLLs (one copy in its process), the command line carries
#   its own; unpacked into a folder named "对讲机 配置" the window runs there on
#   a virtual display and exports beside itself (tests/windows/window_smoke.sh);
#   the installer, run silently, puts the programs into Program Files and a
#   Start-menu entry in place; the installed copy answers --version and exports
#   into Documents\Quorvel; the silent uninstaller removes the program and the
#   entry and leaves the exported record alone.
# Usage: scripts/check_windows_packages.sh [Windows build dir] [Linux quorvel]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${WINDOWS_PACKAGES[@]}" "${WINDOWS_WINDOW_PACKAGES[@]}" unzip
build=${1:-build-windows}
linux_quorvel=${2:-}
if [ -z "$linux_quorvel" ] && [ -x build/src/cli/quorvel ]; then
    linux_quorvel=$PWD/build/src/cli/quorvel
fi
packages="$build/packages"
scratch=$(cd "$(mktemp -d)" && pwd -P)
wineserver=/usr/lib/wine/wineserver
cleanup() {
    # Each prefix's Wine server ends with the prefix.
    for prefix in "$scratch"/prefix-*; do
        [ -d "$prefix" ] && WINEPREFIX=$prefix "$wineserver" -k 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

rm -f "$packages"/*.zip "$packages"/*.exe
if ! cpack --config "$build/CPackConfig.cmake" -B "$packages" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log" >&2
    exit 1
fi
zips=("$packages"/*.zip)
installers=("$packages"/*.exe)
[ ${#zips[@]} -eq 1 ] && [ ${#installers[@]} -eq 1 ] || fail "expected one .zip and one installer .exe"
zip=${zips[0]}
installer=${installers[0]}
folder=$(basename "$zip" .zip)
version=${folder#Quorvel-}
version=${version%-windows-x64}

# A Wine prefix of its own for each check, on /dev/null for Mono and Gecko.
new_prefix() {
    local prefix=$scratch/prefix-$1
    mkdir -p "$prefix"
    env WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" HOME="$scratch/home-$1" \
        /usr/lib/wine/wine64 wineboot --init >/dev/null 2>&1
    WINEPREFIX=$prefix "$wineserver" -w
    echo "$prefix"
}
mkdir -p "$scratch/home-zip" "$scratch/home-installer"

# The zip: one folder with everything the window needs.
listing=$(unzip -Z1 "$zip")
for name in Quorvel.exe cli/quorvel.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll libstdc++-6.dll libgcc_s_seh-1.dll \
            libwinpthread-1.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
            translations/qtbase_zh_CN.qm README.md LICENSE licenses/gcc-runtime.txt \
            licenses/mingw-w64-winpthreads.txt licenses/Qt/debian-copyright licenses/font/README.txt \
            licenses/font/LICENSE-Apache-2.0.txt; do
    grep -qx "$folder/$name" <<<"$listing" || fail "$zip lacks $folder/$name"
done
[ -z "$(grep -v "^$folder/" <<<"$listing")" ] || fail "$zip holds files outside $folder/"
# Windows keeps one of two names that differ only in case.
[ -z "$(sort -f <<<"$listing" | uniq -di)" ] || fail "$zip holds names that differ only in case"

unpacked="$scratch/对讲机 配置"
mkdir -p "$unpacked"
unzip -q "$zip" -d "$unpacked"
shipped="$unpacked/$folder"
# Read whole before matching: grep -q would end the pipe early.
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
window_imports=$(imports "$shipped/Quorvel.exe")
grep -qx 'libstdc++-6.dll' <<<"$window_imports" || fail "Quorvel.exe does not use the runtime DLL Qt uses"
if grep -q -e 'libstdc++' -e 'libgcc' -e 'libwinpthread' <<<"$(imports "$shipped/cli/quorvel.exe")"; then
    fail "quorvel.exe needs runtime DLLs"
fi
if grep -q '\.debug_' <<<"$(x86_64-w64-mingw32-objdump -h "$shipped/Qt6Core.dll")"; then
    fail "Qt6Core.dll is not stripped"
fi
headers=$(x86_64-w64-mingw32-objdump -p "$shipped/Quorvel.exe")
grep -q 'file format pei-x86-64' <<<"$headers" || fail "Quorvel.exe is no 64-bit program"
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "Quorvel.exe is not a GUI-subsystem program"

zip_prefix=$(new_prefix zip)
wine_zip=(env WINEPREFIX="$zip_prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" HOME="$scratch/home-zip"
          /usr/lib/wine/wine64)
said=$("${wine_zip[@]}" "$shipped/Quorvel.exe" --version 2>/dev/null | tr -d '\r')
[ "$said" = "Quorvel $version" ] || fail "the unpacked Quorvel.exe --version said '$said'"
# Wine's services started without a display give later programs no window:
# they end before the window is tried.
WINEPREFIX=$zip_prefix "$wineserver" -w
bash tests/windows/window_smoke.sh --in-place "$shipped/Quorvel.exe" "${linux_quorvel:-$shipped/cli/quorvel.exe}" \
    "${wine_zip[@]}" || fail "the unpacked window"

# The installer, silently, into a fresh prefix.
installer_prefix=$(new_prefix installer)
wine_installed=(env WINEPREFIX="$installer_prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
                HOME="$scratch/home-installer" /usr/lib/wine/wine64)
"${wine_installed[@]}" "$installer" /S >/dev/null 2>&1
WINEPREFIX=$installer_prefix "$wineserver" -w
installed="$installer_prefix/drive_c/Program Files/Quorvel"
for name in Quorvel.exe cli/quorvel.exe Qt6Widgets.dll platforms/qwindows.dll Uninstall.exe; do
    [ -f "$installed/$name" ] || fail "the installer put no $name into Program Files\\Quorvel"
done
entries=$(find "$installer_prefix/drive_c" -path '*Start Menu/Programs/Quorvel/Quorvel.lnk')
[ -n "$entries" ] || fail "the installer made no Start-menu entry Quorvel"
said=$("${wine_installed[@]}" "$installed/Quorvel.exe" --version 2>/dev/null | tr -d '\r')
[ "$said" = "Quorvel $version" ] || fail "the installed Quorvel.exe --version said '$said'"
documents=$("${wine_installed[@]}" winepath -u "$("${wine_installed[@]}" cmd /c echo %USERPROFILE% | tr -d '\r')")/Documents
WINEPREFIX=$installer_prefix "$wineserver" -w
bash tests/windows/window_smoke.sh --in-place --exports-to "$documents/Quorvel" "$installed/Quorvel.exe" \
    "${linux_quorvel:-$installed/cli/quorvel.exe}" "${wine_installed[@]}" || fail "the installed window"
[ ! -f "$installed/sys.ini" ] || fail "the installed copy wrote into Program Files"

"${wine_installed[@]}" "$installed/Uninstall.exe" /S >/dev/null 2>&1
WINEPREFIX=$installer_prefix "$wineserver" -w
# The uninstaller runs from a copy of itself in the temporary folder and
# may end after the program that started it.
for _ in $(seq 100); do
    [ ! -e "$installed/Quorvel.exe" ] && break
    sleep 0.2
done
[ ! -e "$installed/Quorvel.exe" ] || fail "the uninstaller left Quorvel.exe"
[ -z "$(find "$installer_prefix/drive_c" -path '*Start Menu/Programs/Quorvel/Quorvel.lnk')" ] ||
    fail "the uninstaller left the Start-menu entry"
[ -f "$documents/Quorvel/sys.ini" ] || fail "the uninstaller removed the exported record"

echo "Windows packages checked: $(basename "$zip") $(stat -c %s "$zip") bytes" \
     "($(du -sb "$shipped" | cut -f1) bytes unpacked), $(basename "$installer") $(stat -c %s "$installer") bytes"
