#!/usr/bin/env bash
# Installs what is missing, builds the tool and starts its window.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh

# Without a display Qt cannot show the window; say so before building,
# unless a platform (such as offscreen) has been chosen on purpose. What the
# suggested command needs is installed first, so that it works as told.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    ensure_packages "${VIRTUAL_DISPLAY_PACKAGES[@]}"
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset): run it inside a virtual one with 'xvfb-run -a bash scripts/run.sh'." >&2
    exit 1
fi

ensure_packages "${BUILD_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target Quorvel
exec build/src/ui/Quorvel "$@"
