# zt_hmi_screens_test(<name> CONFIG <file> GOLDEN <dir> [LOAD <targets>...]
#                     [TOLERANCE <n>] [COMPACT] [WORKING_DIRECTORY <dir>]
#                     [DEPENDS <targets>...] [TIMEOUT <seconds>])
#
# The screens of an HMI description as pictures, held against a golden set:
#
#   - the test <name> runs `hmiview <file> --compare <dir>`: every form of
#     the description, and every page of each tab control in it, drawn off
#     screen and compared with the PNG of the same name in <dir> (a pixel
#     differs when a channel differs by more than <n>, default 0). It fails
#     when one differs, is missing, or is gone from the description; the
#     marked differences go to <build dir>/<name>.diffs/<screen>.diff.png.
#     It never writes into <dir>.
#   - the target <name>_golden (built only when asked for:
#     `cmake --build <build> --target <name>_golden`) runs
#     `hmiview <file> --screens <dir>`, which writes or refreshes the golden
#     set, with its index.txt. Look at each picture before committing it.
#
# <file> is the configuration as the application names it, relative to
# WORKING_DIRECTORY (by default the current binary directory), where the
# description and its packets (res/) lie. LOAD names library targets of
# widget classes that hmiview loads first (--load); DEPENDS, targets the
# golden run needs built (the description's pack). GOLDEN is relative to
# the current source directory.
include_guard(GLOBAL)
include("${CMAKE_CURRENT_LIST_DIR}/ZtTool.cmake")

function(zt_hmi_screens_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "COMPACT" "CONFIG;GOLDEN;TOLERANCE;WORKING_DIRECTORY;TIMEOUT"
    "LOAD;DEPENDS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "zt_hmi_screens_test(${name}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_CONFIG OR NOT arg_GOLDEN)
    message(FATAL_ERROR "zt_hmi_screens_test(${name}): CONFIG and GOLDEN are needed")
  endif()
  if(DEFINED arg_TOLERANCE AND NOT arg_TOLERANCE MATCHES "^[0-9]+$")
    message(FATAL_ERROR "zt_hmi_screens_test(${name}): TOLERANCE takes a number from 0 to 255")
  endif()
  _zt_tool(viewer viewerTarget hmiview)
  if(NOT viewer)
    message(FATAL_ERROR "zt_hmi_screens_test(${name}): hmiview is not known: find_package(ZtFramework) or add the framework's tree first")
  endif()
  get_filename_component(golden "${arg_GOLDEN}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set(workdir "${CMAKE_CURRENT_BINARY_DIR}")
  if(arg_WORKING_DIRECTORY)
    get_filename_component(workdir "${arg_WORKING_DIRECTORY}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  set(common "")
  if(arg_COMPACT)
    list(APPEND common --compact)
  endif()
  foreach(library IN LISTS arg_LOAD)
    list(APPEND common --load "$<TARGET_FILE:${library}>")
  endforeach()
  set(compare --compare "${golden}" --diffs "${CMAKE_CURRENT_BINARY_DIR}/${name}.diffs")
  if(DEFINED arg_TOLERANCE)
    list(APPEND compare --tolerance ${arg_TOLERANCE})
  endif()

  add_test(NAME ${name} COMMAND ${viewer} ${arg_CONFIG} ${compare} ${common} WORKING_DIRECTORY "${workdir}")
  set(timeout ${arg_TIMEOUT})
  if(NOT timeout)
    set(timeout 30)
    if(ZT_TEST_TIMEOUT)
      set(timeout ${ZT_TEST_TIMEOUT})
    endif()
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout})

  add_custom_target(${name}_golden
    COMMAND ${viewer} ${arg_CONFIG} --screens "${golden}" ${common}
    WORKING_DIRECTORY "${workdir}"
    COMMENT "hmiview ${arg_CONFIG} --screens ${arg_GOLDEN}: the golden set of ${name}"
    VERBATIM)
  if(viewerTarget OR arg_LOAD OR arg_DEPENDS)
    add_dependencies(${name}_golden ${viewerTarget} ${arg_LOAD} ${arg_DEPENDS})
  endif()
endfunction()
