# zt_pack(<target> <directory> <pack file>)
#
# Packs every file below <directory> into <pack file> (relative to the
# current binary directory unless absolute) with VemPackerWin (the
# framework's own, or the installed package's) at build time, and makes
# <target> depend on it. Reruns when a file below the directory (as found
# at configure time) or VemPackerWin changes.
include("${CMAKE_CURRENT_LIST_DIR}/ZtTool.cmake")

function(zt_pack target directory pak)
  _zt_tool(packer packerTarget VemPackerWin)
  if(NOT packer)
    message(FATAL_ERROR "zt_pack(${target}): VemPackerWin is not known: find_package(ZtFramework) or add the framework's tree first")
  endif()
  get_filename_component(dir "${directory}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_filename_component(out "${pak}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  get_filename_component(outdir "${out}" DIRECTORY)
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS "${dir}/*")
  # The old pack goes first, so that a failed run leaves none that looks
  # current; VemPackerWin's failure status stops the build.
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${outdir}"
    COMMAND "${CMAKE_COMMAND}" -E remove -f "${out}"
    COMMAND ${packer} -p "${dir}" "${out}"
    DEPENDS ${inputs} ${packerTarget}
    COMMENT "VemPackerWin -p ${directory}"
    VERBATIM)
  get_filename_component(name "${out}" NAME_WE)
  string(MAKE_C_IDENTIFIER "${target}_pack_${name}" packTarget)
  add_custom_target(${packTarget} DEPENDS "${out}")
  add_dependencies(${target} ${packTarget})
endfunction()
