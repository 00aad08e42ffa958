#!/usr/bin/env bash
# Builds the tool and makes its two packages in build/packages:
#   quorvel_<version>-1_<arch>.deb            install with: apt-get install ./quorvel_*.deb
#   quorvel-<version>-linux-<arch>.tar.gz     unpack anywhere and run Quorvel in its folder
# Installs what is missing (and only that) with apt-get first.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"

build=${QUORVEL_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)" --target Quorvel quorvel_install_files
cpack --config "$build/CPackConfig.cmake" -B "$build/packages"
ls -l "$build"/packages/*.deb "$build"/packages/*.tar.gz
