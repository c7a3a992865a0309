# Building for the browser with Debian's emscripten: the game as WebAssembly in a page
# (host/web). Used for the game itself; scripts/web-deps builds the libraries with emcmake.
#
# ORVANTA_WEB_DEPS (a cache variable or the environment) names the folder scripts/web-deps
# installed SDL2, SDL2_image, FreeType, SDL2_ttf and SDL2_mixer in; they are linked from
# there by path, never as emscripten's own ports (which would download them).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(NOT ORVANTA_WEB_DEPS AND DEFINED ENV{ORVANTA_WEB_DEPS})
  set(ORVANTA_WEB_DEPS "$ENV{ORVANTA_WEB_DEPS}")
endif()
if(NOT ORVANTA_WEB_DEPS)
  message(FATAL_ERROR "The web libraries' folder is not set: build them with scripts/web-deps "
                      "and pass what it prints as ORVANTA_WEB_DEPS (scripts/web-build does both).")
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ORVANTA_WEB_DEPS)
list(APPEND CMAKE_FIND_ROOT_PATH ${ORVANTA_WEB_DEPS})

# node 20 rejects the flag emscripten's file gives it, and fails on its fetch otherwise.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/node --no-experimental-fetch CACHE FILEPATH "" FORCE)
# Debian's node does not search its own module folder, where emscripten's optimiser finds
# its parser.
set(ENV{NODE_PATH} /usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
# The game's errors are C++ exceptions; without this a throw stops the program.
set(CMAKE_CXX_FLAGS_INIT -fexceptions)
set(CMAKE_EXE_LINKER_FLAGS_INIT -fexceptions)
