#!/usr/bin/env bash
# Measures every figure of the README's speed table on this machine:
#
#   bash bench/speed.sh
#
# Start-up: the real program beside an empty dialog and a dialog with one
# line of Chinese text, each start a whole fresh process timed from its
# spawning to its window's first paint, in interleaved rounds, offscreen and
# on a virtual X server (Xvfb). Then encoding, loading, import and export
# beside their plain baselines, in randomly interleaved repetitions.
#
#   QUORVEL_SPEED_ROUNDS=N   start-up rounds (default 30)
#   QUORVEL_SPEED_BUILD=DIR  build directory (default build-speed)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${SPEED_PACKAGES[@]}" "${VIRTUAL_DISPLAY_PACKAGES[@]}"

build=${QUORVEL_SPEED_BUILD:-build-speed}
rounds=${QUORVEL_SPEED_ROUNDS:-30}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target quorvel_startup_runner quorvel_bench >/dev/null

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime

echo "### Start-up, offscreen"
echo
QT_QPA_PLATFORM=offscreen "$build/bench/quorvel_startup_runner" "$rounds"
echo
echo "### Start-up, Xvfb"
echo
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/quorvel_startup_runner" "$rounds"
echo
echo "### Operations (medians of 9 interleaved repetitions)"
echo
QT_QPA_PLATFORM=offscreen "$build/bench/quorvel_bench" --benchmark_repetitions=9 \
    --benchmark_enable_random_interleaving=true --benchmark_filter=-ExportBesideDurableWrite 2>/dev/null |
    sed -n '/^Ratio to baseline/,$p'
echo
echo "### Export and the plain durable write, alternately (200 of each)"
echo
"$build/bench/quorvel_bench" --benchmark_filter=ExportBesideDurableWrite --benchmark_counters_tabular=true 2>/dev/null |
    grep -E '^(Benchmark|ExportBeside)'
