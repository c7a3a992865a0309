# Shared settings for the project's own targets: strict warnings, and the sanitizers
# when the preset asks for them (ORVANTA_SANITIZE).

option(ORVANTA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(ORVANTA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# The environment of the tests that run a program in a real window on a virtual display.
# They run without the leak checker; every other sanitizer check still fails them. Such a
# program draws through the system's software GL driver, which keeps threads of its own
# (about two for each core) to the program's end: the window system stays up for the
# process. At the exit the leak checker must stop each of them to look at it, and its
# stopping thread now and then crashes there ("Tracer caught signal 11", with the game's
# work done and sound); no fault of the program. Ending the window system before the exit
# ends those threads, but leaves a leak inside the driver, in a library it has unloaded by
# then, which the checker can neither name nor be told to pass. The code these programs
# run is leak-checked in the headless tests, which draw on the CPU without that driver.
set(ORVANTA_REAL_WINDOW_TEST_ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")

# Builds made from scratch every time (the test command's builds) go faster on two cores
# when the game's libraries are compiled a batch of files at a time and the tests against
# GoogleTest compiled once per test program. Only libraries and programs are batched: a
# test file keeps its helpers to itself, and the tests' files are never batched. A library
# file whose file-local names clash with a neighbour's is kept out with
#   set_source_files_properties(that_file.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# Day-to-day work (the dev preset) compiles file by file, so that a change recompiles one file.
option(ORVANTA_FAST_COLD_BUILD "Batch the libraries' files and precompile the test framework" OFF)
if(ORVANTA_FAST_COLD_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
endif()

# In the Windows build a file that includes the Windows headers is compiled alone: their
# macros (near, far, OPAQUE, min, max, ...) would reach every file batched after it. Such a
# file is found by its own includes; the Windows host, whose files reach them through its
# own headers, is not batched at all (host/CMakeLists.txt). Call once all targets exist.
function(orvanta_compile_windows_headers_alone)
  set(directories "${PROJECT_SOURCE_DIR}")
  while(directories)
    list(POP_FRONT directories directory)
    get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
    list(APPEND directories ${subdirectories})
    get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
        continue()
      endif()
      get_target_property(sources ${target} SOURCES)
      foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${directory}" NORMALIZE OUTPUT_VARIABLE path)
        if(NOT path MATCHES "\\.cpp$")
          continue()
        endif()
        file(STRINGS "${path}" windows_includes
             REGEX "^#include <(windows|winsock2|shlobj|shellapi|SDL_syswm|curl/curl)\\.h>")
        if(windows_includes)
          set_source_files_properties("${path}" TARGET_DIRECTORY ${target}
                                      PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endforeach()
    endforeach()
  endwhile()
endfunction()

# Warnings as errors on our code only; system headers stay quiet.
function(orvanta_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Werror)
  # The browser's sizes are 32 bits: file offsets and counts of 64 bits narrow to them
  # everywhere, and never hold more than fits there.
  if(EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Wno-shorten-64-to-32)
  endif()
endfunction()

# The Windows build's engine and plugins export their C++ classes to the game code and
# to each other, as the shared libraries do on Linux.
if(WIN32)
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " -Wl,--export-all-symbols")
  string(APPEND CMAKE_MODULE_LINKER_FLAGS " -Wl,--export-all-symbols")
endif()

# On Windows (cross-built, run under wine) only the tests that need no window are built:
# the rules of the game, the save store on the Windows file layer, the engine's runtime,
# the HTTP client, and the plugins that open addresses and play sound; and the one window
# framed as the host frames it, on a virtual display.
set(ORVANTA_WINDOWS_TESTS
  engine_state_test engine_runtime_test engine_embed_test engine_http_test engine_host_frame_test
  orvanta_windows_host_test
  orvanta_core_test orvanta_store_test orvanta_tower_test orvanta_field_test
  url_launcher_test audio_player_test)

# In the browser build, the tests that need no window and no threads run under node: the
# rules of the game, the engine's state machines, the reward's reply and settings, and the
# player's settings file (in node's memory file system).
set(ORVANTA_WEB_TESTS engine_state_test orvanta_core_test orvanta_tower_test orvanta_field_test orvanta_reward_test
  orvanta_player_settings_test)

# GoogleTest and SDL's own macros, the same in every test program: SDL's users compile
# with them (_REENTRANT on Linux, SDL_MAIN_HANDLED on Windows), and a precompiled header
# is only used where the macros it saw are defined alike.
function(orvanta_test_framework target)
  target_compile_options(${target} PRIVATE $<TARGET_PROPERTY:orvanta_sdl2,INTERFACE_COMPILE_OPTIONS>)
  target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:orvanta_sdl2,INTERFACE_COMPILE_DEFINITIONS>)
  target_link_libraries(${target} PRIVATE GTest::gmock GTest::gtest_main)
endfunction()

# In the fast cold build GoogleTest is precompiled once, by a program with no tests of its
# own, and every test program compiles against that: one for each program would cost each
# of them the compile and the disk of its own.
function(orvanta_test_headers)
  if(TARGET orvanta_test_headers)
    return()
  endif()
  add_executable(orvanta_test_headers ${PROJECT_SOURCE_DIR}/cmake/test_headers.cpp)
  set_target_properties(orvanta_test_headers PROPERTIES UNITY_BUILD OFF)
  orvanta_warnings(orvanta_test_headers)
  orvanta_test_framework(orvanta_test_headers)
  target_precompile_headers(orvanta_test_headers PRIVATE <gmock/gmock.h> <gtest/gtest.h>)
endfunction()

# A unit test binary built from the given sources, registered test by test with CTest.
#   orvanta_test(name SOURCES a_test.cpp ... LIBS lib ... [CROSS_RUNNER command ...] [PROPERTIES ...]
#                [OWN_HEADERS])
# A cross-built test program is run through CROSS_RUNNER when given, instead of the
# emulator alone (a command that prepares something and then runs the rest of its line).
# PROPERTIES are CTest properties for every test of the program (COST, LABELS, TIMEOUT).
# OWN_HEADERS: the program precompiles GoogleTest for itself, because its libraries bring
# macros of their own that the shared one was not made with (the compiler then says
# "not used because ... is defined").
function(orvanta_test name)
  if(NOT ORVANTA_BUILD_TESTS)
    return()
  endif()
  if(WIN32 AND NOT name IN_LIST ORVANTA_WINDOWS_TESTS)
    return()
  endif()
  if(EMSCRIPTEN AND NOT name IN_LIST ORVANTA_WEB_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "OWN_HEADERS" "" "SOURCES;LIBS;CROSS_RUNNER;PROPERTIES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_CROSS_RUNNER AND CMAKE_CROSSCOMPILING)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${T_CROSS_RUNNER}")
  endif()
  orvanta_warnings(${name})
  orvanta_test_framework(${name})
  if(ORVANTA_FAST_COLD_BUILD)
    set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
    if(T_OWN_HEADERS)
      target_precompile_headers(${name} PRIVATE <gmock/gmock.h> <gtest/gtest.h>)
    else()
      orvanta_test_headers()
      target_precompile_headers(${name} REUSE_FROM orvanta_test_headers)
    endif()
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  if(CMAKE_CROSSCOMPILING)
    # Under the emulator a process takes a second or more to start, longer than most tests
    # run: each program runs once with all its tests, and is not started at build time to
    # list them. Its output names every test and what failed.
    add_test(NAME ${name} COMMAND ${name})
    if(T_PROPERTIES)
      set_tests_properties(${name} PROPERTIES ${T_PROPERTIES})
    endif()
  elseif(T_PROPERTIES)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${T_PROPERTIES})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
