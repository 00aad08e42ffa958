#!/usr/bin/env bash
# Builds the tool (without its tests, with Debian's hardening flags) and
# makes its two packages in
# build-package/packages:
#   quorvel_<version>-1_<arch>.deb            install with: apt-get install ./quorvel_*.deb
#   quorvel-<version>-linux-<arch>.tar.gz     unpack anywhere and run Quorvel in its folder
# and, with scripts/windows.sh, in build-windows/packages:
#   Quorvel-<version>-windows-x64.zip         unpack anywhere and start Quorvel.exe in its folder
#   Quorvel-<version>-windows-x64.exe         the installer
# (QUORVEL_WINDOWS_WINDOW=0 leaves them out).
# Installs what is missing (and only that) with apt-get first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

build=build-package
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_BUILD_TESTS=OFF \
    -DQUORVEL_HARDENING=ON
cmake --build "$build" -j"$(nproc)"
cpack --config "$build/CPackConfig.cmake" -B "$build/packages"
ls -l "$build"/packages/*.deb "$build"/packages/*.tar.gz
if [ "${QUORVEL_WINDOWS:-1}" = 1 ] && [ "${QUORVEL_WINDOWS_WINDOW:-1}" = 1 ]; then
    bash scripts/windows.sh package
fi
