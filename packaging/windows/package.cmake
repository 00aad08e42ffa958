# The Windows packages, made by cpack from a Windows build:
#   Quorvel-<version>-windows-x64.zip   one folder; unpack anywhere and start
#                                       Quorvel.exe there, which writes sys.ini
#                                       beside itself
#   Quorvel-<version>-windows-x64.exe   the installer: Program Files, a
#                                       Start-menu entry, an uninstaller; the
#                                       installed copy writes sys.ini into
#                                       Documents\Quorvel, which uninstalling
#                                       leaves alone
# Both hold the same folder: the window (the command line in "cli"), the Qt and C++ runtime DLLs the
# window uses, the Qt plugins it loads, Qt's Chinese translation, README,
# LICENSE and the licences of everything shipped (the built-in Chinese font
# among them).

find_package(Qt6 REQUIRED COMPONENTS Widgets)

install(TARGETS Quorvel RUNTIME DESTINATION .)
# Windows does not tell Quorvel.exe from quorvel.exe: the command line has a
# folder of its own (it needs no DLL).
if(TARGET quorvel)
    install(TARGETS quorvel RUNTIME DESTINATION cli)
endif()
foreach(module Core Gui Widgets)
    install(FILES $<TARGET_FILE:Qt6::${module}> DESTINATION .)
endforeach()
install(FILES ${QUORVEL_MINGW_RUNTIME_DLLS} DESTINATION .)
# Qt looks for its plugins in these folders beside the program: the window
# system and the native look of buttons and lists.
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
# Found by the program in "translations" beside itself, so that the standard
# buttons say 确定 and 取消. The translations are the same for every system.
find_file(QUORVEL_QT_CHINESE qtbase_zh_CN.qm PATHS ${QT_HOST_PATH}/share/qt6/translations
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES ${QUORVEL_QT_CHINESE} DESTINATION translations)

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
# Qt's licence texts and Debian's account of the source it was built from
# (scripts/windows_qt.sh keeps them with Qt); the C++ runtime's terms (GCC's
# runtime library exception, winpthreads' licence), from the Debian packages
# the DLLs come from.
install(DIRECTORY ${QT6_INSTALL_PREFIX}/licenses/ DESTINATION licenses/Qt)
# The Chinese font built into Quorvel.exe: where it came from and its licence.
install(FILES ${PROJECT_SOURCE_DIR}/src/ui/resources/fonts/README DESTINATION licenses/font RENAME README.txt)
install(FILES ${PROJECT_SOURCE_DIR}/src/ui/resources/fonts/LICENSE-Apache-2.0 DESTINATION licenses/font
        RENAME LICENSE-Apache-2.0.txt)
foreach(pair gcc-mingw-w64-x86-64-posix-runtime:gcc-runtime mingw-w64-x86-64-dev:mingw-w64-winpthreads)
    string(REPLACE ":" ";" pair ${pair})
    list(GET pair 0 package)
    list(GET pair 1 name)
    install(FILES /usr/share/doc/${package}/copyright DESTINATION licenses RENAME ${name}.txt)
endforeach()

# cpack strips the programs it builds; the DLLs it takes as they are, with
# their symbol tables, which double their size.
install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
        file(GLOB_RECURSE dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\")
        foreach(dll \${dlls})
            execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${dll}\" COMMAND_ERROR_IS_FATAL ANY)
        endforeach()
    endif()")

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_FILE_NAME Quorvel-${PROJECT_VERSION}-windows-x64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Quorvel)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Quorvel)
# The installer: 64-bit Program Files, a Start-menu entry "Quorvel" for
# Quorvel.exe (its icon is the program's own), and the program's icon on the
# installer, the uninstaller and in the list of installed programs. The
# uninstaller removes what was installed and nothing else, so the exported
# records in Documents\Quorvel stay.
set(ico ${PROJECT_SOURCE_DIR}/src/ui/resources/quorvel.ico)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_PACKAGE_NAME Quorvel)
set(CPACK_NSIS_DISPLAY_NAME Quorvel)
set(CPACK_NSIS_MUI_ICON ${ico})
set(CPACK_NSIS_MUI_UNIICON ${ico})
set(CPACK_NSIS_INSTALLED_ICON_NAME Quorvel.exe)
set(CPACK_PACKAGE_EXECUTABLES Quorvel Quorvel)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
# A 64-bit installer for a 64-bit program; it also runs where no 32-bit
# Windows programs can (a 64-bit-only Wine).
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
# The installed program knows itself installed by this file beside it.
set(CPACK_NSIS_UNINSTALL_NAME ${QUORVEL_WINDOWS_UNINSTALLER})
include(CPack)
