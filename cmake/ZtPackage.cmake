# The framework as applications use it: the targets of the package
# ZtFramework under their exported names, as ALIAS targets in a tree that
# builds the framework itself (add_subdirectory) and as imported targets
# of an installed package (find_package(ZtFramework)).
#
#   ZtFramework::basalt        the core runtime (shared)
#   ZtFramework::vitrine       the widget library (shared)
#   ZtFramework::formloom      the HMI loader, libFormloom (shared)
#   ZtFramework::sdl           SDL2, SDL2_image, SDL2_ttf for code that
#                              draws (platform/basalt/sdl.h)
#   ZtFramework::xocwin, ZtFramework::xocaccess   what zt_xoc() runs
#   ZtFramework::VemPackerWin                     what zt_pack() runs
#   ZtFramework::hmiview                          the description viewer
#                                                 (zt_hmi_screens_test() runs it)
#   ZtFramework::hmicheck                         the description checker
#   ZtFramework::hmilsp                           the language server for descriptions
#
# With ZT_INSTALL, `cmake --install` puts them, their public headers (below
# <prefix>/include/zt/, in the paths they are included by), the package
# config, its version file and pkg-config files into the prefix; nothing
# installed names the build or source tree. cpack makes a .deb of it.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)
# zt_hmi_screens_test() for an application that adds the framework's tree.
include(${CMAKE_CURRENT_LIST_DIR}/ZtHmiScreens.cmake)

set(ZT_PACKAGE_LIBRARIES zt_basalt zt_vitrine zt_formloom)
set(ZT_PACKAGE_PROGRAMS xocwin xocaccess VemPackerWin hmiview hmicheck hmiconvert hmilsp)

foreach(target IN LISTS ZT_PACKAGE_LIBRARIES)
  string(REGEX REPLACE "^zt_" "" name "${target}")
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  add_library(ZtFramework::${name} ALIAS ${target})
endforeach()
set_target_properties(zt_sdl PROPERTIES EXPORT_NAME sdl)
add_library(ZtFramework::sdl ALIAS zt_sdl)
foreach(target IN LISTS ZT_PACKAGE_PROGRAMS)
  add_executable(ZtFramework::${target} ALIAS ${target})
endforeach()

# 0.x: a new minor version may change the interface.
set_target_properties(${ZT_PACKAGE_LIBRARIES} PROPERTIES
  VERSION ${PROJECT_VERSION}
  SOVERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})

if(NOT ZT_INSTALL)
  return()
endif()

set(ZT_INSTALL_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}/zt")
set(ZT_INSTALL_CMAKEDIR "${CMAKE_INSTALL_LIBDIR}/cmake/ZtFramework")
set(ZT_INSTALL_PKGCONFIGDIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")

# The libraries give the source root as their include directory; installed,
# that is the include/zt/ they are copied to.
foreach(target IN LISTS ZT_PACKAGE_LIBRARIES)
  get_target_property(dirs ${target} INTERFACE_INCLUDE_DIRECTORIES)
  set(interface "")
  foreach(dir IN LISTS dirs)
    if(dir MATCHES "^\\$<" OR NOT IS_ABSOLUTE "${dir}")
      list(APPEND interface "${dir}")
    else()
      list(APPEND interface "$<BUILD_INTERFACE:${dir}>")
    endif()
  endforeach()
  list(APPEND interface "$<INSTALL_INTERFACE:${ZT_INSTALL_INCLUDEDIR}>")
  set_property(TARGET ${target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${interface}")
endforeach()

# Installed programs and libraries find the framework's libraries beside
# themselves wherever the prefix is moved (Windows looks beside the .exe).
if(NOT WIN32 AND NOT APPLE)
  file(RELATIVE_PATH libFromBin "/p/${CMAKE_INSTALL_BINDIR}" "/p/${CMAKE_INSTALL_LIBDIR}")
  set_target_properties(${ZT_PACKAGE_PROGRAMS} PROPERTIES INSTALL_RPATH "$ORIGIN/${libFromBin}")
  set_target_properties(${ZT_PACKAGE_LIBRARIES} PROPERTIES INSTALL_RPATH "$ORIGIN")
  foreach(program IN LISTS ZT_PACKAGE_PROGRAMS)
    get_target_property(static ${program} ZT_STATIC_PROGRAM)
    if(static)
      set_target_properties(${program} PROPERTIES INSTALL_RPATH "")
    endif()
  endforeach()
endif()

install(TARGETS ${ZT_PACKAGE_LIBRARIES} ${ZT_PACKAGE_PROGRAMS}
  EXPORT ZtFrameworkTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
# A cross build for Windows also installs the DLLs its programs use (SDL's,
# the compilers' runtime), beside them.
if(ZT_RUNTIME_DLLS)
  install(FILES ${ZT_RUNTIME_DLLS} DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# Its own file: the config loads it only when SDL is found.
install(TARGETS zt_sdl EXPORT ZtFrameworkSdlTargets)

# Each library's public headers (zt_public_headers), in the paths they are
# included by; the libraries' own headers are not installed.
foreach(target IN LISTS ZT_PACKAGE_LIBRARIES)
  get_target_property(headers ${target} ZT_PUBLIC_HEADERS)
  foreach(header IN LISTS headers)
    get_filename_component(dir "${header}" DIRECTORY)
    install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${ZT_INSTALL_INCLUDEDIR}/${dir})
  endforeach()
endforeach()

install(EXPORT ZtFrameworkTargets NAMESPACE ZtFramework:: DESTINATION ${ZT_INSTALL_CMAKEDIR})
install(EXPORT ZtFrameworkSdlTargets NAMESPACE ZtFramework:: DESTINATION ${ZT_INSTALL_CMAKEDIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/ZtFrameworkConfig.cmake.in
  ${PROJECT_BINARY_DIR}/ZtFrameworkConfig.cmake
  INSTALL_DESTINATION ${ZT_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/ZtFrameworkConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMinorVersion)
install(FILES
  ${PROJECT_BINARY_DIR}/ZtFrameworkConfig.cmake
  ${PROJECT_BINARY_DIR}/ZtFrameworkConfigVersion.cmake
  ${PROJECT_SOURCE_DIR}/cmake/ZtXoc.cmake
  ${PROJECT_SOURCE_DIR}/cmake/ZtPack.cmake
  ${PROJECT_SOURCE_DIR}/cmake/ZtTool.cmake
  ${PROJECT_SOURCE_DIR}/cmake/ZtHmiScreens.cmake
  DESTINATION ${ZT_INSTALL_CMAKEDIR})

# pkg-config files find the prefix from their own place (${pcfiledir}).
file(RELATIVE_PATH ZT_PC_PREFIX_FROM_PCDIR "/p/${ZT_INSTALL_PKGCONFIGDIR}" "/p")
string(REGEX REPLACE "/$" "" ZT_PC_PREFIX_FROM_PCDIR "${ZT_PC_PREFIX_FROM_PCDIR}")
foreach(pc zt-basalt zt-vitrine zt-formloom)
  string(REGEX REPLACE "^zt-" "zt_" target "${pc}")
  get_target_property(ZT_PC_LIBNAME ${target} OUTPUT_NAME)
  if(NOT ZT_PC_LIBNAME)
    set(ZT_PC_LIBNAME ${target})
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/${pc}.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/${pc}.pc @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/pkgconfig/${pc}.pc DESTINATION ${ZT_INSTALL_PKGCONFIGDIR})
endforeach()

# cpack -G DEB: the same install under /usr.
set(CPACK_PACKAGE_NAME "ztframework")
set(CPACK_PACKAGE_VENDOR "The ZT Framework Project")
set(CPACK_PACKAGE_CONTACT "ZT Framework Team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ZT user-interface framework: runtime libraries, HMI loader, xocwin and VemPackerWin")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "devel")
# SDL's headers for the code that includes platform/basalt/sdl.h, and
# CMake's config needs them; the runtime libraries (also found by
# dpkg-shlibdeps, with their versions) and the font every text is drawn
# with, which no library links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-dev, libsdl2-image-dev, libsdl2-ttf-dev, libsdl2-2.0-0, libsdl2-image-2.0-0, libsdl2-ttf-2.0-0, libpugixml1v5, fonts-dejavu-core")
include(CPack)
