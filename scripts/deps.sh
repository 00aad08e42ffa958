# Installs the Debian packages given as arguments, but only those missing.
# Sourced by the other scripts; works as root or through sudo.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# What building and testing the tool needs; the window is tested with DejaVu
# alone (and the font it carries) and with each of the two Chinese fonts;
# strace makes the disk fail the export's flushes in the command line's tests.
BUILD_PACKAGES=(g++ cmake make libgtest-dev libgmock-dev qt6-base-dev libcli11-dev nlohmann-json3-dev
                qt6-translations-l10n fonts-dejavu-core fonts-wqy-microhei fonts-noto-cjk strace)

# What the sanitizer build, the fuzz targets (clang's libFuzzer) and the
# benchmarks need on top of BUILD_PACKAGES.
HARDENING_PACKAGES=(clang libclang-rt-14-dev libbenchmark-dev)

# What making the packages needs: dpkg-shlibdeps (dpkg-dev) and file, which
# CPack uses to find the libraries the program needs.
PACKAGE_PACKAGES=(dpkg-dev file)

# What checking the packages needs.
PACKAGE_CHECK_PACKAGES=(lintian desktop-file-utils appstream)

# What runs the window without a desktop, as README suggests: xvfb-run.
VIRTUAL_DISPLAY_PACKAGES=(xvfb xauth)

# What the test of the lists over a real AT-SPI bus needs on top of the
# virtual display: the accessibility bus, its Python client and a private
# D-Bus session (dbus-run-session).
ACCESSIBILITY_PACKAGES=(at-spi2-core python3-pyatspi dbus-daemon "${VIRTUAL_DISPLAY_PACKAGES[@]}")

# What bench/speed.sh needs on top of BUILD_PACKAGES and the virtual display:
# Google Benchmark.
SPEED_PACKAGES=(libbenchmark-dev)

# What the Windows build (MinGW-w64, posix threads) and running its tests
# under Wine need on top of BUILD_PACKAGES: GoogleTest's sources to build it
# with the cross compiler, and strace to watch the Windows program's reads.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine64 googletest strace)

# What building Qt for Windows from Debian's qt6-base source needs on top of
# WINDOWS_PACKAGES: the host's Qt tools of the same version, Ninja, and
# dpkg-dev and patch to unpack and patch the source.
WINDOWS_QT_PACKAGES=(g++-mingw-w64-x86-64-posix qt6-base-dev qt6-base-dev-tools cmake ninja-build dpkg-dev
                     patch xz-utils debian-archive-keyring)

# What the window's Windows build and its tests under Wine need on top of
# WINDOWS_QT_PACKAGES: Qt's Chinese translation, fonts for the offscreen
# tests, a virtual X display driven by xdotool for the real window, and
# NSIS for the installer.
WINDOWS_WINDOW_PACKAGES=(qt6-translations-l10n fonts-dejavu-core fonts-wqy-microhei xvfb xdotool imagemagick nsis)
