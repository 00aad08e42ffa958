#!/usr/bin/env bash
# Builds the core, the file exchange, the command line and their tests for
# 64-bit Windows with MinGW-w64 and runs those tests under Wine. Installs
# the cross compiler and Wine only when missing. Called by scripts/test.sh;
# runs on its own too:  bash scripts/windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${WINDOWS_PACKAGES[@]}"

build=${QUORVEL_WINDOWS_BUILD:-build-windows}
# The Linux quorvel that quorvel.exe is compared with: the one the normal
# build made (scripts/test.sh builds it first); without it, no comparison.
linux_quorvel=${QUORVEL_LINUX_QUORVEL:-}
if [ -z "$linux_quorvel" ] && [ -x build/src/cli/quorvel ]; then
    linux_quorvel=$PWD/build/src/cli/quorvel
fi
jobs=$(nproc)
started=$SECONDS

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
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DQUORVEL_WERROR=ON -DQUORVEL_BUILD_UI=OFF \
    -DQUORVEL_GTEST_SOURCE=/usr/src/googletest -DQUORVEL_WINE="$wine" \
    -DQUORVEL_WINEPREFIX="$WINEPREFIX" -DQUORVEL_LINUX_QUORVEL="$linux_quorvel"
cmake --build "$build" -j"$jobs"
status=0
ctest --test-dir "$build" --output-on-failure -j"$jobs" || status=$?
echo "Windows build and tests under Wine: $((SECONDS - started)) s"
exit "$status"
