# zt_check_headers(<name> HEADERS <header>... [SDL] [UNITS <source>...])
#
# Compiles, as object library <name>, one unit per public header that
# includes it alone and then again (each header stands on its own and is
# guarded), and, with SDL, one that includes SDL's own headers first. The
# headers are given from the repository root ("platform/basalt/object.h").
# UNITS adds hand-written units (orders of includes). A header that fails
# here fails the build.
function(zt_check_headers name)
  cmake_parse_arguments(arg "SDL" "" "HEADERS;UNITS" ${ARGN})
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/${name}")
  set(units "")
  foreach(header IN LISTS arg_HEADERS)
    string(MAKE_C_IDENTIFIER "${header}" id)
    _zt_write_unit("${dir}/${id}_alone.cpp" "#include \"${header}\"\n#include \"${header}\"\n")
    list(APPEND units "${dir}/${id}_alone.cpp")
    if(arg_SDL)
      _zt_write_unit("${dir}/${id}_after_sdl.cpp" "#include <SDL.h>\n#include <SDL_image.h>\n#include \"${header}\"\n")
      list(APPEND units "${dir}/${id}_after_sdl.cpp")
    endif()
  endforeach()
  add_library(${name} OBJECT ${units} ${arg_UNITS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  if(arg_SDL)
    target_link_libraries(${name} PRIVATE zt_sdl)
  endif()
  zt_warnings(${name})
endfunction()

# Written only when the text changes, so a new configure rebuilds nothing.
function(_zt_write_unit path text)
  if(EXISTS "${path}")
    file(READ "${path}" old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${text}")
endfunction()
