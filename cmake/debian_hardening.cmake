# Debian's hardening flags, as dpkg-buildflags gives them with every
# hardening feature on: fortified C library calls, the stack protector,
# format-string checks, and relocations made read-only and bound at start
# (relro, bindnow). scripts/package.sh and scripts/test.sh build the
# programs the packages ship with them; other builds are left as they are.
#
# Optimisation and debug information stay the build type's; the folder
# mapping that dpkg-buildflags adds for reproducible Debian builds is left
# out, so the same sources compile alike in any folder.
option(QUORVEL_HARDENING "Build with Debian's hardening flags (dpkg-buildflags)" OFF)
if(NOT QUORVEL_HARDENING)
    return()
endif()
if(CMAKE_CROSSCOMPILING OR QUORVEL_SANITIZE)
    message(FATAL_ERROR "QUORVEL_HARDENING is for native builds without sanitizers")
endif()
string(TOUPPER "${CMAKE_BUILD_TYPE}" quorvel_build_type)
if(NOT quorvel_build_type MATCHES "^(RELEASE|RELWITHDEBINFO|MINSIZEREL)$")
    # _FORTIFY_SOURCE checks nothing without optimisation (and says so).
    message(FATAL_ERROR "QUORVEL_HARDENING needs an optimised build type, not '${CMAKE_BUILD_TYPE}'")
endif()
find_program(QUORVEL_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)

function(quorvel_debian_flags variable result)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                "DEB_${variable}_MAINT_STRIP=-O2 -g"
                ${QUORVEL_DPKG_BUILDFLAGS} --get ${variable}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-f(file|debug|macro)-prefix-map=")
    set(${result} ${flags} PARENT_SCOPE)
endfunction()

quorvel_debian_flags(CPPFLAGS quorvel_cppflags)
quorvel_debian_flags(CXXFLAGS quorvel_cxxflags)
quorvel_debian_flags(LDFLAGS quorvel_ldflags)
add_compile_options(${quorvel_cppflags} ${quorvel_cxxflags})
add_link_options(${quorvel_ldflags})
list(JOIN quorvel_cppflags " " quorvel_shown)
list(JOIN quorvel_cxxflags " " quorvel_shown_cxx)
list(JOIN quorvel_ldflags " " quorvel_shown_ld)
message(STATUS "Debian hardening: ${quorvel_shown} ${quorvel_shown_cxx} ${quorvel_shown_ld}")
