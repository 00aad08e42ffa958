#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite;
# then makes and checks the two packages, fuzzes the import and encoding paths
# for a bounded time and runs the whole suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
#
#   QUORVEL_QUICK=1          only the normal build, the Windows build and their tests
#   QUORVEL_WINDOWS=0        without the Windows build and its tests under Wine
#   QUORVEL_FUZZ_SECONDS=N   fuzzing time per target (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
quick=${QUORVEL_QUICK:-0}
fuzz_seconds=${QUORVEL_FUZZ_SECONDS:-60}
jobs=$(nproc)

# dpkg-buildflags (dpkg-dev) gives the hardening flags of the packaged build.
ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${ACCESSIBILITY_PACKAGES[@]}"
[ "$quick" = 1 ] || ensure_packages "${HARDENING_PACKAGES[@]}"
export QT_QPA_PLATFORM=offscreen

# The programs tested are the ones packaged: hardened as Debian builds them.
build=build
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_WERROR=ON -DQUORVEL_HARDENING=ON
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs"

# Everything built for Windows (the window against Qt for Windows, built
# once per machine), the tests run under Wine; quorvel.exe is compared with
# the quorvel just built.
if [ "${QUORVEL_WINDOWS:-1}" = 1 ]; then
    QUORVEL_LINUX_QUORVEL=$PWD/$build/src/cli/quorvel bash scripts/windows.sh
fi

if [ "$quick" = 1 ]; then
    echo "QUORVEL_QUICK=1: package checks, sanitizer build and fuzzing skipped"
    exit 0
fi

# The Debian package and the portable archive, made and checked without
# installing anything into the system.
bash scripts/check_packages.sh "$build"
# The Windows zip and installer, checked under Wine.
if [ "${QUORVEL_WINDOWS:-1}" = 1 ] && [ "${QUORVEL_WINDOWS_WINDOW:-1}" = 1 ]; then
    bash scripts/check_windows_packages.sh build-windows "$PWD/$build/src/cli/quorvel"
fi

# The fuzz targets, built by clang with libFuzzer and both sanitizers; each
# runs on a scratch copy of its seed corpus so that the repository keeps only
# the seeds. An input that breaks a target is kept in $fuzz/artifacts.
fuzz=build-fuzz
CXX=clang++ cmake -S . -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_WERROR=ON \
    -DQUORVEL_FUZZ=ON -DQUORVEL_BUILD_TESTS=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all"
cmake --build "$fuzz" -j"$jobs" --target fuzz_import fuzz_encode
mkdir -p "$fuzz/artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for target in import encode; do
    mkdir -p "$scratch/$target"
    cp fuzz/corpus/"$target"/* "$scratch/$target"/
    echo "Fuzzing $target for ${fuzz_seconds}s"
    "$fuzz/fuzz/fuzz_$target" -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$fuzz/artifacts/" "$scratch/$target"
done

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer;
# any report ends the test that caused it.
export ASAN_OPTIONS=abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
asan=build-asan
cmake -S . -B "$asan" -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_WERROR=ON -DQUORVEL_SANITIZE=ON
cmake --build "$asan" -j"$jobs"
ctest --test-dir "$asan" --output-on-failure -j"$jobs"
