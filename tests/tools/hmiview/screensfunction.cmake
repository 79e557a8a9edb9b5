# cmake -DHMIVIEW=<hmiview> -DPACKER=<VemPackerWin> -DFUNCTION=<ZtHmiScreens.cmake> -DWORK=<folder> -P screensfunction.cmake
#
# zt_hmi_screens_test() in a project of its own, as an application uses it:
# the golden target writes the set; the test passes against it, has a
# time limit, and fails once one colour of one widget changed, leaving the
# set as it was and the marks in its own folder.
foreach(variable HMIVIEW PACKER FUNCTION WORK)
  if(NOT ${variable})
    message(FATAL_ERROR "screensfunction: ${variable} is not given")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
set(src "${WORK}/src")
set(build "${WORK}/build")
file(WRITE "${src}/CMakeLists.txt" "cmake_minimum_required(VERSION 3.16)
project(screens NONE)
enable_testing()
add_executable(ZtFramework::hmiview IMPORTED)
set_target_properties(ZtFramework::hmiview PROPERTIES IMPORTED_LOCATION \"${HMIVIEW}\")
include(\"${FUNCTION}\")
foreach(file main.xml forms.xml)
  configure_file(hmi/\${file} hmi/\${file} COPYONLY)
endforeach()
zt_hmi_screens_test(demo.screens CONFIG hmi/main.xml GOLDEN golden)
")
# Colours and rectangles need an image packet, whatever it holds.
file(WRITE "${src}/hmi/main.xml" "<hmi>\n  <imagepacket name=\"img.pak\"/>\n  <file name=\"forms.xml\"/>\n</hmi>\n")
file(WRITE "${WORK}/images/icons/7.png" "seven")
file(WRITE "${src}/hmi/forms.xml" "<hmi>
  <widget name=\"main\" class=\"CPanel\" active=\"1\">
    <property class=\"rect\" name=\"rect\">0,0,120,80</property>
    <property class=\"color\" name=\"background\">#102030</property>
  </widget>
  <widget name=\"box\" class=\"CPanel\" parent=\"main\">
    <property class=\"rect\" name=\"rect\">10,10,40,20</property>
    <property class=\"color\" name=\"background\">#336699</property>
  </widget>
</hmi>
")

function(run what expected)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expected STREQUAL "0" AND NOT status EQUAL 0)
    message(FATAL_ERROR "screensfunction: ${what} failed (${status}):\n${out}\n${err}")
  elseif(expected STREQUAL "fail" AND status EQUAL 0)
    message(FATAL_ERROR "screensfunction: ${what} passed, and should have failed:\n${out}\n${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

run("configure" 0 "${CMAKE_COMMAND}" -S "${src}" -B "${build}")
file(MAKE_DIRECTORY "${build}/res")
run("the packet" 0 "${PACKER}" -p "${WORK}/images" "${build}/res/img.pak")
if(EXISTS "${src}/golden")
  message(FATAL_ERROR "screensfunction: configuring wrote the golden set")
endif()
run("ctest before the golden set" fail "${CMAKE_CTEST_COMMAND}" --test-dir "${build}" --output-on-failure)
if(EXISTS "${src}/golden")
  message(FATAL_ERROR "screensfunction: the test wrote the golden set")
endif()

run("the golden target" 0 "${CMAKE_COMMAND}" --build "${build}" --target demo.screens_golden)
foreach(file main.png index.txt)
  if(NOT EXISTS "${src}/golden/${file}")
    message(FATAL_ERROR "screensfunction: the golden target wrote no golden/${file}")
  endif()
endforeach()
file(SHA256 "${src}/golden/main.png" golden)

run("ctest -N" 0 "${CMAKE_CTEST_COMMAND}" --test-dir "${build}" --show-only=json-v1)
if(NOT out MATCHES "\"name\" *: *\"TIMEOUT\"")
  message(FATAL_ERROR "screensfunction: the test has no time limit:\n${out}")
endif()
run("ctest against the golden set" 0 "${CMAKE_CTEST_COMMAND}" --test-dir "${build}" --output-on-failure)

# One colour of one widget, one step off, in the description the test reads.
file(READ "${build}/hmi/forms.xml" forms)
string(REPLACE "#336699" "#336698" forms "${forms}")
file(WRITE "${build}/hmi/forms.xml" "${forms}")
run("ctest after a colour changed" fail "${CMAKE_CTEST_COMMAND}" --test-dir "${build}" --output-on-failure)
if(NOT out MATCHES "main +800 +differs")
  message(FATAL_ERROR "screensfunction: the failing test did not tell the 800 pixels of the panel:\n${out}")
endif()
file(SHA256 "${src}/golden/main.png" after)
if(NOT after STREQUAL golden OR EXISTS "${src}/golden/main.diff.png")
  message(FATAL_ERROR "screensfunction: the test wrote into the golden set")
endif()
if(NOT EXISTS "${build}/demo.screens.diffs/main.diff.png")
  message(FATAL_ERROR "screensfunction: no marks in ${build}/demo.screens.diffs")
endif()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "screensfunction: the golden target, the test, its limit and its failure as they should be")
