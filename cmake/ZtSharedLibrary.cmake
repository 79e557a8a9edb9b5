# zt_shared_library(<target> <build define> <symbol file>)
#
# Makes <target> a shared library that exports only what its headers
# decorate with its own switch: hidden visibility and hidden inlines, the
# switch's build define set while it is compiled, and on ELF a version
# script that keeps only the framework's own names (template instances of
# the standard library would otherwise slip through with default
# visibility). <symbol file> lists the exported names, demangled, one a
# line; zt_check_symbols() holds the built library against it.
function(zt_shared_library target define)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_compile_definitions(${target} PRIVATE ${define})
  if(NOT WIN32 AND NOT APPLE)
    set(script "${PROJECT_SOURCE_DIR}/cmake/zt_exports.map")
    target_link_options(${target} PRIVATE "LINKER:--version-script=${script}" "LINKER:--no-undefined")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script}")
  endif()
endfunction()

# zt_export_inline_members(<source>...): the units that emit and export
# inline members (ZT_FORMLOOM_INLINE). With hidden inlines GCC for Windows
# (-fno-keep-inline-dllexport) exports no inline function, dllexport or
# not; these units keep theirs. Called where their target is made.
function(zt_export_inline_members)
  if(WIN32 AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -fkeep-inline-dllexport)
  endif()
endfunction()

# zt_check_symbols(<target> <symbol file>): a test that fails when the
# library's exported names differ from the list, in either direction: on
# ELF its dynamic symbols (nm -D), on Windows its DLL's export table
# (objdump -p), held against the same list (ZtCheckSymbols.cmake says where
# the two systems differ).
function(zt_check_symbols target list)
  # The browser build links its libraries as static archives: no export table.
  if(APPLE OR EMSCRIPTEN OR NOT ZT_BUILD_TESTS)
    return()
  endif()
  if(WIN32)
    # The target's own binutils: the objdump CMake found, its c++filt beside it.
    if(NOT CMAKE_OBJDUMP)
      message(FATAL_ERROR "zt_check_symbols: no objdump for ${target}")
    endif()
    get_filename_component(tools "${CMAKE_OBJDUMP}" DIRECTORY)
    get_filename_component(objdump "${CMAKE_OBJDUMP}" NAME)
    string(REPLACE "objdump" "c++filt" cxxfilt "${objdump}")
    find_program(ZT_CXXFILT NAMES ${cxxfilt} c++filt HINTS "${tools}" REQUIRED)
    set(tool -DOBJDUMP=${CMAKE_OBJDUMP} -DCXXFILT=${ZT_CXXFILT})
  else()
    find_program(ZT_NM NAMES nm REQUIRED)
    set(tool -DNM=${ZT_NM})
  endif()
  add_test(NAME ${target}.exports
    COMMAND "${CMAKE_COMMAND}" ${tool} -DLIBRARY=$<TARGET_FILE:${target}> -DEXPECTED=${list}
            -P "${PROJECT_SOURCE_DIR}/cmake/ZtCheckSymbols.cmake")
  set_tests_properties(${target}.exports PROPERTIES TIMEOUT ${ZT_TEST_TIMEOUT})
endfunction()
