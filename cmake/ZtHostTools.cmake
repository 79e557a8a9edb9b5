# The build-time tools of a build whose programs cannot run where they are
# built (the browser build): xocwin, xocaccess and VemPackerWin of a native
# build of this tree, as the imported programs ZtFramework::<tool>, which
# zt_xoc() and zt_pack() run in place of the tree's own targets.
#
#   -DZT_HOST_TOOLS=<native build directory, or an installed prefix>
set(ZT_HOST_TOOLS "" CACHE PATH "A native build of this tree (or an install) whose xocwin, xocaccess and VemPackerWin the build runs")
if(NOT ZT_HOST_TOOLS)
  message(FATAL_ERROR "ZT_HOST_TOOLS is not set: build xocwin, xocaccess and VemPackerWin natively first and name that build")
endif()
foreach(tool xocwin xocaccess VemPackerWin)
  find_program(ZT_HOST_${tool} NAMES ${tool}
    PATHS "${ZT_HOST_TOOLS}/xoc" "${ZT_HOST_TOOLS}/packer/pack" "${ZT_HOST_TOOLS}/bin"
    NO_DEFAULT_PATH)
  if(NOT ZT_HOST_${tool})
    message(FATAL_ERROR "no ${tool} in ${ZT_HOST_TOOLS} (its xoc/, packer/pack/ or bin/)")
  endif()
  add_executable(ZtFramework::${tool} IMPORTED GLOBAL)
  set_target_properties(ZtFramework::${tool} PROPERTIES IMPORTED_LOCATION "${ZT_HOST_${tool}}")
endforeach()
