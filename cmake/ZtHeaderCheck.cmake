# zt_public_headers(<target> <header>...)
#
# The headers of <target> that applications include, given from the
# repository root ("platform/basalt/object.h"): the ones the package
# installs (ZtPackage.cmake) and whose compiling against one another alone
# zt_check_headers(PUBLIC) checks. The library's other headers are its own
# and stay in the tree. Each is copied, in the path it is included by,
# below ZT_PUBLIC_INCLUDE_DIR, a stand-in for the installed include
# directory.
set(ZT_PUBLIC_INCLUDE_DIR "${PROJECT_BINARY_DIR}/zt_public_include")
function(zt_public_headers target)
  set_property(TARGET ${target} PROPERTY ZT_PUBLIC_HEADERS ${ARGN})
  foreach(header IN LISTS ARGN)
    if(NOT EXISTS "${PROJECT_SOURCE_DIR}/${header}")
      message(FATAL_ERROR "zt_public_headers(${target}): no header ${header}")
    endif()
    configure_file("${PROJECT_SOURCE_DIR}/${header}" "${ZT_PUBLIC_INCLUDE_DIR}/${header}" COPYONLY)
  endforeach()
endfunction()

# zt_check_headers(<name> HEADERS <header>... [SDL] [PUBLIC] [UNITS <source>...])
#
# Compiles, as object library <name>, one unit per header that includes it
# alone and then again (each header stands on its own and is guarded),
# and, with SDL, one that includes SDL's own headers first. The headers
# are given from the repository root ("platform/basalt/object.h"). With
# PUBLIC the units see the public headers alone (ZT_PUBLIC_INCLUDE_DIR),
# as an application sees the installed ones: a public header that
# includes one of a library's own fails. UNITS adds hand-written units
# (orders of includes). A header that fails here fails the build.
function(zt_check_headers name)
  cmake_parse_arguments(arg "SDL;PUBLIC" "" "HEADERS;UNITS" ${ARGN})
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
  if(arg_PUBLIC)
    target_include_directories(${name} PRIVATE ${ZT_PUBLIC_INCLUDE_DIR})
  else()
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  endif()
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
