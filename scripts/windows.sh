#!/usr/bin/env bash
# Builds the tool for 64-bit Windows with MinGW-w64: the core, the file
# exchange, the command line, the window (Quorvel.exe, against Qt for Windows
# from scripts/windows_qt.sh, built once and kept) and all their tests, and
# runs the tests under Wine, the window's offscreen and once on a virtual X
# display. Installs what is missing first. Called by scripts/test.sh; runs on
# its own too:
#   bash scripts/windows.sh            build and test
#   bash scripts/windows.sh package    build, then make the zip and the
#                                      installer in $build/packages
#   QUORVEL_WINDOWS_WINDOW=0           without Qt for Windows and the window
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
window=${QUORVEL_WINDOWS_WINDOW:-1}
ensure_packages "${WINDOWS_PACKAGES[@]}"
[ "$window" = 0 ] || ensure_packages "${WINDOWS_QT_PACKAGES[@]}" "${WINDOWS_WINDOW_PACKAGES[@]}"

build=${QUORVEL_WINDOWS_BUILD:-build-windows}
# The Linux quorvel that quorvel.exe is compared with: the one the normal
# build made (scripts/test.sh builds it first); without it, no comparison.
linux_quorvel=${QUORVEL_LINUX_QUORVEL:-}
if [ -z "$linux_quorvel" ] && [ -x build/src/cli/quorvel ]; then
    linux_quorvel=$PWD/build/src/cli/quorvel
fi
jobs=$(nproc)
started=$SECONDS
# Built on the first run on a machine (about half an hour), then reused.
qt=
[ "$window" = 0 ] || qt=$(bash scripts/windows_qt.sh)
qt_ready=$SECONDS

# The Wine prefix lives in the build tree. Its first start sets it up (about
# ten seconds); doing that once here keeps parallel test runs from racing to
# create it. Mono and Gecko are not wanted for console programs.
export WINEPREFIX=$PWD/$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix $WINEPREFIX"
    mkdir -p "$build"
    "$wine" wineboot --init
    "$wineserver" -w
fi

# One Wine server for the whole stage: the build's test discovery and every
# test connect to it instead of starting and stopping one each, which is
# faster and leaves no window in which a test meets a server shutting down.
# Wine's own services start with the first program and keep its standard
# error open; they start here, on /dev/null, so that no test's output pipe
# stays open behind them.
"$wineserver" -k 2>/dev/null || true  # one left by an earlier run
"$wineserver" -w
"$wineserver" -p
trap '"$wineserver" -k' EXIT
"$wine" cmd /c exit </dev/null >/dev/null 2>&1

# Optimised as the Linux build is, without the debug information that would
# only make the statically linked programs large and slow to link.
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" \
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DQUORVEL_WERROR=ON -DQUORVEL_BUILD_UI="$([ "$window" = 0 ] && echo OFF || echo ON)" \
    -DQUORVEL_WINDOWS_QT="$qt" -DQUORVEL_GTEST_SOURCE=/usr/src/googletest -DQUORVEL_WINE="$wine" \
    -DQUORVEL_WINEPREFIX="$WINEPREFIX" -DQUORVEL_LINUX_QUORVEL="$linux_quorvel"
cmake --build "$build" -j"$jobs"
if [ "${1:-}" = package ]; then
    cpack --config "$build/CPackConfig.cmake" -B "$build/packages"
    ls -l "$build"/packages/*.zip "$build"/packages/*.exe
    exit 0
fi
status=0
ctest --test-dir "$build" --output-on-failure -j"$jobs" || status=$?
echo "Windows stage: Qt $((qt_ready - started)) s, build and tests under Wine $((SECONDS - qt_ready)) s"
exit "$status"
