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
jobs=$(nproc)
started=$SECONDS

# The Wine prefix lives in the build tree. Its first start sets it up (about
# ten seconds); doing that once here keeps parallel test runs from racing to
# create it. Mono and Gecko are not wanted for console programs.
export WINEPREFIX=$PWD/$build/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine=/usr/lib/wine/wine64
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix $WINEPREFIX"
    mkdir -p "$build"
    "$wine" wineboot --init
    /usr/lib/wine/wineserver -w
fi

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_WERROR=ON -DQUORVEL_BUILD_WINDOW=OFF \
    -DQUORVEL_GTEST_SOURCE=/usr/src/googletest -DQUORVEL_WINE="$wine" \
    -DQUORVEL_WINEPREFIX="$WINEPREFIX"
cmake --build "$build" -j"$jobs"
status=0
ctest --test-dir "$build" --output-on-failure -j"$jobs" || status=$?
# Wine's server outlives the last program by a few seconds; let it finish
# here rather than behind the next stage.
/usr/lib/wine/wineserver -w
echo "Windows build and tests under Wine: $((SECONDS - started)) s"
exit "$status"
