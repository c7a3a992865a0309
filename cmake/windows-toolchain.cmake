# Cross-building for 64-bit Windows with Debian's mingw-w64 compilers (posix threads, so
# the C++ standard library has std::thread and friends). Used for the game itself and for
# the Windows libraries scripts/windows-deps builds from Debian's sources.
#
# ORVANTA_WINDOWS_DEPS (a cache variable or the environment) names the folder those
# libraries are installed in (while they are built, the list of their folders); headers
# and libraries are looked up there and in mingw's own sysroot only, never in the Linux
# system's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ORVANTA_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ORVANTA_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ORVANTA_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ORVANTA_MINGW}-windres)

if(NOT ORVANTA_WINDOWS_DEPS AND DEFINED ENV{ORVANTA_WINDOWS_DEPS})
  set(ORVANTA_WINDOWS_DEPS "$ENV{ORVANTA_WINDOWS_DEPS}")
endif()
if(NOT ORVANTA_WINDOWS_DEPS)
  message(FATAL_ERROR "The Windows libraries' folder is not set: build them with scripts/windows-deps "
                      "and pass what it prints as ORVANTA_WINDOWS_DEPS (scripts/windows-build does both).")
endif()
# try_compile projects read this file again and need the folder too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORVANTA_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${ORVANTA_MINGW} ${ORVANTA_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config finds only the Windows libraries' descriptions, never the Linux system's.
if(ORVANTA_WINDOWS_DEPS)
  set(pkg_config_dirs ${ORVANTA_WINDOWS_DEPS})
  list(TRANSFORM pkg_config_dirs APPEND "/lib/pkgconfig")
  string(JOIN ":" pkg_config_dirs ${pkg_config_dirs})
  set(ENV{PKG_CONFIG_LIBDIR} "${pkg_config_dirs}")
  set(ENV{PKG_CONFIG_PATH} "")
endif()
