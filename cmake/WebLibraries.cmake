# The libraries of the browser build, from scripts/web-deps' folder (ORVANTA_WEB_DEPS), as
# static archives linked by path: naming them (-lSDL2_mixer) would turn on emscripten's
# own ports, which download them. SDL 1's headers are on emscripten's default path: SDL2's
# folder goes first.
function(orvanta_web_library target)
  add_library(${target} INTERFACE)
  set(archives ${ARGN})
  list(TRANSFORM archives PREPEND "${ORVANTA_WEB_DEPS}/lib/")
  foreach(archive IN LISTS archives)
    if(NOT EXISTS "${archive}")
      message(FATAL_ERROR "${archive} is missing: run scripts/web-deps")
    endif()
  endforeach()
  target_include_directories(${target} SYSTEM BEFORE INTERFACE "${ORVANTA_WEB_DEPS}/include/SDL2" "${ORVANTA_WEB_DEPS}/include")
  target_compile_options(${target} INTERFACE -sUSE_SDL=0)
  target_link_libraries(${target} INTERFACE ${archives})
  target_link_options(${target} INTERFACE -sUSE_SDL=0)
endfunction()
