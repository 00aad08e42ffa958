# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (posix thread
# model, for std::thread and friends):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# Programs without Qt are linked statically, so they run without the
# compiler's DLLs next to them (see CMakeLists.txt). Tests run under Wine:
# see scripts/windows.sh.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUORVEL_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUORVEL_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUORVEL_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${QUORVEL_MINGW_PREFIX}-windres)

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

# The C++ runtime's DLLs, which programs with Qt use and ship beside them.
set(QUORVEL_MINGW_RUNTIME_DLLS)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    list(APPEND QUORVEL_MINGW_RUNTIME_DLLS ${path})
endforeach()

# The window needs Qt for Windows (scripts/windows_qt.sh builds it):
#   -DQUORVEL_WINDOWS_QT=<the folder it is installed in>
# Qt's tools (moc, rcc, uic) run here: the host's Qt of the same version.
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUORVEL_WINDOWS_QT)
if(QUORVEL_WINDOWS_QT)
    list(APPEND CMAKE_FIND_ROOT_PATH ${QUORVEL_WINDOWS_QT})
    set(QT_HOST_PATH /usr)
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake)
endif()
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
    # Programs with Qt find its DLLs and the runtime's in one folder of
    # links (Wine's search path is separated by semicolons, which a command
    # for ctest cannot carry), laid out like Qt's own folder, so that Qt
    # finds its plugins and the host's translations beside it.
    set(wine_path)
    if(QUORVEL_WINDOWS_QT)
        set(runtime ${CMAKE_BINARY_DIR}/windows-runtime)
        file(MAKE_DIRECTORY ${runtime}/bin)
        file(GLOB qt_dlls ${QUORVEL_WINDOWS_QT}/bin/*.dll)
        foreach(dll ${qt_dlls} ${QUORVEL_MINGW_RUNTIME_DLLS})
            get_filename_component(name ${dll} NAME)
            file(CREATE_LINK ${dll} ${runtime}/bin/${name} SYMBOLIC)
        endforeach()
        file(CREATE_LINK ${QUORVEL_WINDOWS_QT}/plugins ${runtime}/plugins SYMBOLIC)
        file(CREATE_LINK /usr/share/qt6/translations ${runtime}/translations SYMBOLIC)
        set(wine_path WINEPATH=Z:${runtime}/bin)
    endif()
    set(CMAKE_CROSSCOMPILING_EMULATOR
        env WINEPREFIX=${QUORVEL_WINEPREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= ${wine_path}
            ${QUORVEL_WINE})
endif()
