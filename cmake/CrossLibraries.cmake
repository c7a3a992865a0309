# Libraries a cross build takes from the Linux system, since they come as sources or headers
# only, under the names find_package gives on Linux:
#   GoogleTest (libgtest-dev ships its sources: compiled here for the target);
#   nlohmann-json (headers only: its own folder goes on the include path, never the rest
#   of /usr/include, whose headers are Linux's).
if(ORVANTA_BUILD_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

set(cross_headers ${CMAKE_BINARY_DIR}/cross-headers)
file(MAKE_DIRECTORY ${cross_headers})
file(CREATE_LINK /usr/include/nlohmann ${cross_headers}/nlohmann SYMBOLIC)
set(nlohmann_json_DIR ${CMAKE_BINARY_DIR}/cross-packages/nlohmann_json)
file(WRITE ${nlohmann_json_DIR}/nlohmann_jsonConfig.cmake
  "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
  "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
  "  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${cross_headers})\n"
  "endif()\n")
file(STRINGS /usr/share/cmake/nlohmann_json/nlohmann_jsonConfigVersion.cmake version_line REGEX "set\\(PACKAGE_VERSION \"")
file(WRITE ${nlohmann_json_DIR}/nlohmann_jsonConfigVersion.cmake
  "${version_line}\n"
  "set(PACKAGE_VERSION_COMPATIBLE TRUE)\n"
  "if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)\n  set(PACKAGE_VERSION_COMPATIBLE FALSE)\nendif()\n")
