# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (posix thread
# model, for std::thread and friends):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# Executables are linked statically, so they run without the compiler's DLLs
# next to them. Tests run under Wine: see scripts/windows.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUORVEL_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUORVEL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUORVEL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${QUORVEL_MINGW_PREFIX}-windres)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# The host's header-only libraries (CLI11, nlohmann-json) serve Windows as
# they are. They are offered from a folder of links of their own: adding the
# host's /usr/include itself would bring its C library headers in too.
set(QUORVEL_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
foreach(library CLI nlohmann)
    if(EXISTS /usr/include/${library} AND NOT EXISTS ${QUORVEL_HOST_HEADERS}/include/${library})
        file(MAKE_DIRECTORY ${QUORVEL_HOST_HEADERS}/include)
        file(CREATE_LINK /usr/include/${library} ${QUORVEL_HOST_HEADERS}/include/${library} SYMBOLIC)
    endif()
endforeach()

set(CMAKE_FIND_ROOT_PATH /usr/${QUORVEL_MINGW_PREFIX} ${QUORVEL_HOST_HEADERS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Runs the Windows programs of this build (test discovery, ctest) under Wine,
# in a Wine prefix of the build tree, unless the caller names another.
if(NOT DEFINED QUORVEL_WINE)
    find_program(QUORVEL_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
endif()
if(QUORVEL_WINE)
    if(NOT DEFINED QUORVEL_WINEPREFIX)
        set(QUORVEL_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix)
    endif()
    set(CMAKE_CROSSCOMPILING_EMULATOR
        env WINEPREFIX=${QUORVEL_WINEPREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= ${QUORVEL_WINE})
endif()
