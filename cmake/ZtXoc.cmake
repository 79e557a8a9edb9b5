# zt_xoc(<target> <header>...)
#
# Runs xocwin (the framework's own, or the installed package's) on each
# header at build time and compiles the generated
# <base>_xoc.cpp into <target>; reruns when the header or xocwin changes.
# The generated file is compiled unchanged, through a small unit written by
# xocaccess that includes it and adds the class's property accessor tables
# (which properties have READ and WRITE accessors), taken from the header.
include("${CMAKE_CURRENT_LIST_DIR}/ZtTool.cmake")

function(zt_xoc target)
  _zt_tool(xocwin xocwinTarget xocwin)
  _zt_tool(xocaccess xocaccessTarget xocaccess)
  if(NOT xocwin OR NOT xocaccess)
    message(FATAL_ERROR "zt_xoc(${target}): xocwin and xocaccess are not known: find_package(ZtFramework) or add the framework's tree first")
  endif()
  set(outdir "${CMAKE_CURRENT_BINARY_DIR}/${target}_xoc")
  set(bases "")
  foreach(header IN LISTS ARGN)
    get_filename_component(path "${header}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    get_filename_component(name "${path}" NAME)
    # xocwin names its output after the file name without its last extension.
    string(REGEX REPLACE "\\.[^.]*$" "" base "${name}")
    if(base IN_LIST bases)
      message(FATAL_ERROR "zt_xoc(${target}): two headers named ${base}.* would write the same ${base}_xoc.cpp")
    endif()
    list(APPEND bases "${base}")
    set(generated "${outdir}/${base}_xoc.cpp")
    set(unit "${outdir}/${base}_xoc_unit.cpp")
    # The old output goes first: xocwin ends with status 0 even when it
    # writes nothing, and xocaccess then fails on the missing file (and on
    # an empty one, or a header without a class xocwin generates).
    add_custom_command(
      OUTPUT "${generated}" "${unit}"
      COMMAND "${CMAKE_COMMAND}" -E make_directory "${outdir}"
      COMMAND "${CMAKE_COMMAND}" -E remove -f "${generated}" "${unit}"
      COMMAND ${xocwin} "${path}" "${outdir}"
      # xocwin's last message has no line break of its own.
      COMMAND "${CMAKE_COMMAND}" -E echo ""
      COMMAND ${xocaccess} "${path}" "${generated}" "${unit}"
      DEPENDS "${path}" ${xocwinTarget} ${xocaccessTarget}
      COMMENT "xocwin ${name}"
      VERBATIM)
    set_source_files_properties("${generated}" PROPERTIES HEADER_FILE_ONLY ON GENERATED ON)
    # A property block without cases still declares its _v.
    if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
      set_source_files_properties("${unit}" PROPERTIES COMPILE_OPTIONS "-Wno-unused-variable")
    endif()
    target_sources(${target} PRIVATE "${generated}" "${unit}")
  endforeach()
endfunction()
