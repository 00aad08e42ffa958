#!/usr/bin/env bash
# Builds the Qt that Quorvel.exe and its window tests use on Windows: Qt Core,
# Gui, Widgets and Test with the windows and offscreen platform plugins, as
# DLLs, cross-compiled with MinGW-w64 from Debian's own qt6-base source of
# exactly the version of the host tools (moc, rcc, uic from qt6-base-dev).
#
#   bash scripts/windows_qt.sh           builds it unless it is cached; prints its folder
#   bash scripts/windows_qt.sh --prefix  prints the folder it is (or would be) in
#
# The result is kept outside the work tree, in $QUORVEL_QT_CACHE (default
# /var/cache/quorvel, or ~/.cache/quorvel when that is not writable), in a
# folder named after a hash of everything that shapes it: the source version,
# the compiler, the configure flags and our patches. A later run with the same
# inputs reuses it; any change builds a new one. The build takes about half an
# hour on two cores, so it is the one step worth caching.
#
# Progress goes to standard error; standard output carries only the folder.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
patches=$repo/packaging/windows/qt

mingw=x86_64-w64-mingw32
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
compiler=$($mingw-g++-posix -dumpfullversion)
wine_headers_version=$(dpkg-query -W -f='${Version}' wine64)

# The smallest Qt the window and its tests need. Nothing uses SQL, network,
# XML, printing, D-Bus or OpenGL. FreeType (bundled) stays on because the
# offscreen platform, which the tests use, draws text with it on Windows.
# Every third-party library Qt needs is taken from its own source tree.
flags=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_pkg_config=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DINPUT_opengl=no -DFEATURE_opengl=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=ON
    -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF -DFEATURE_freetype=ON -DFEATURE_system_freetype=OFF
    -DFEATURE_fontconfig=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=ON -DFEATURE_icu=OFF
    -DFEATURE_zstd=OFF -DFEATURE_glib=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_doubleconversion=OFF
)

# The compilers Qt itself is built with. Qt is linked against the compiler's
# runtime DLLs (libstdc++-6, libgcc_s_seh-1, libwinpthread-1); the window,
# built against this Qt, uses the same DLLs so its process holds one copy.
toolchain_text="set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $mingw-gcc-posix)
set(CMAKE_CXX_COMPILER $mingw-g++-posix)
set(CMAKE_RC_COMPILER $mingw-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$mingw)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
"

key=$({
    echo "qt6-base $version"
    echo "compiler $compiler"
    echo "wine headers $wine_headers_version"
    printf '%s\n' "${flags[@]}"
    printf '%s' "$toolchain_text"
    cat "$patches"/*.patch "$patches"/wintab-prelude.h
} | sha256sum | cut -c1-16)

cache_root=${QUORVEL_QT_CACHE:-}
if [ -z "$cache_root" ]; then
    cache_root=/var/cache/quorvel
    if ! mkdir -p "$cache_root" 2>/dev/null || [ ! -w "$cache_root" ]; then
        cache_root=${XDG_CACHE_HOME:-$HOME/.cache}/quorvel
    fi
fi
prefix=$cache_root/qt6-mingw-$key
if [ "${1:-}" = --prefix ]; then
    echo "$prefix"
    exit 0
fi
# The folder counts only once it holds this mark, written after the install.
done_mark=$prefix/quorvel-qt-complete
if [ -f "$done_mark" ]; then
    echo "Qt for Windows: cached in $prefix" >&2
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache_root"
# Two runs at once (two worktrees, say) must not build into the same folder.
exec 9>"$cache_root/.lock-$key"
if ! flock -n 9; then
    echo "Qt for Windows: another run is building $prefix; waiting for it" >&2
    flock 9
fi
if [ -f "$done_mark" ]; then
    echo "$prefix"
    exit 0
fi

source scripts/deps.sh
ensure_packages "${WINDOWS_QT_PACKAGES[@]}"

# Source, build tree and downloads live beside the cache (about 1.2 GB while
# building) and are removed once Qt is installed. A failed build keeps them,
# so the next run carries on where it stopped.
work=$cache_root/work-$key
mkdir -p "$work"
started=$SECONDS
step() { echo "Qt for Windows: $1 ($((SECONDS - started)) s so far)" >&2; }

# apt-get, told to use a sources list and package lists of its own: the
# machine's apt configuration is neither read for sources nor changed.
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=${QUORVEL_DEBIAN_MIRROR:-http://deb.debian.org/debian}
security=${QUORVEL_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
mkdir -p "$work/apt/lists/partial"
cat > "$work/apt/sources.list" <<EOF
deb [signed-by=$keyring] $mirror $codename main
deb-src [signed-by=$keyring] $mirror $codename main
deb [signed-by=$keyring] $mirror $codename-updates main
deb-src [signed-by=$keyring] $mirror $codename-updates main
deb [signed-by=$keyring] $security $codename-security main
deb-src [signed-by=$keyring] $security $codename-security main
EOF
private_apt() {
    apt-get -q -o Dir::Etc::sourcelist="$work/apt/sources.list" -o Dir::Etc::sourceparts=- \
        -o Dir::State::Lists="$work/apt/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache= \
        -o APT::Sandbox::User="$(id -un)" "$@"
}

src=$work/qt6-base
if [ ! -f "$work/source-ready" ]; then
    step "fetching Debian's qt6-base $version source"
    rm -rf "$src" "$work/download"
    mkdir -p "$work/download"
    private_apt update >&2
    (cd "$work/download" && private_apt source --download-only "qt6-base=$version" >&2 \
        && private_apt download "libwine-dev=$wine_headers_version" >&2)
    dpkg-source -x "$work/download"/qt6-base_*.dsc "$src" >/dev/null

    step "applying the patches"
    for patch in "$patches"/*.patch; do
        patch -d "$src" -p1 --forward --quiet < "$patch"
    done
    # Debian's source leaves out Qt's copy of the tablet (wintab) headers;
    # Wine's copies declare the same interface.
    dpkg-deb -x "$work/download"/libwine-dev_*.deb "$work/wine-dev"
    mkdir -p "$src/src/3rdparty/wintab"
    wine_windows=$work/wine-dev/usr/include/wine/wine/windows
    cat "$patches/wintab-prelude.h" "$wine_windows/wintab.h" > "$src/src/3rdparty/wintab/wintab.h"
    cp "$wine_windows/pktdef.h" "$src/src/3rdparty/wintab/"
    rm -rf "$work/wine-dev"
    touch "$work/source-ready"
fi

printf '%s' "$toolchain_text" > "$work/toolchain.cmake"
step "configuring"
cmake -G Ninja -S "$src" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$work/toolchain.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake "${flags[@]}" >&2

step "building"
ninja -C "$work/build" -j"${QUORVEL_QT_JOBS:-$(nproc)}" >&2

step "installing"
rm -rf "$prefix"
cmake --install "$work/build" >/dev/null
# Licence texts of Qt and of what it bundles, to ship beside the DLLs.
mkdir -p "$prefix/licenses"
cp "$src/LICENSES"/* "$prefix/licenses/"
cp "$src/debian/copyright" "$prefix/licenses/debian-copyright"
echo "Built from Debian qt6-base $version with $mingw-g++-posix $compiler in $((SECONDS - started)) s" \
    > "$done_mark"
rm -rf "$work"
step "done: $prefix"
echo "$prefix"
