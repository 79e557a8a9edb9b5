# defines library basalt_object: types, strings, meta-objects, CObject, CZTVariant

# Build-time helper of zt_xoc: turns xocwin's output into the unit that is
# compiled, adding the property accessor tables.
add_executable(xocaccess ${CMAKE_CURRENT_LIST_DIR}/xocaccess.cpp)
zt_warnings(xocaccess)

add_library(basalt_object STATIC
  ${CMAKE_CURRENT_LIST_DIR}/metaclass.cpp
  ${CMAKE_CURRENT_LIST_DIR}/multibytestring.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ztvariant.cpp
)
set_target_properties(basalt_object PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(basalt_object PUBLIC ${PROJECT_SOURCE_DIR}/platform)
find_package(Threads REQUIRED)
target_link_libraries(basalt_object PUBLIC Threads::Threads)
zt_warnings(basalt_object)
# CObject's own meta-object code comes from xocwin, like every other class's.
zt_xoc(basalt_object ${CMAKE_CURRENT_LIST_DIR}/object.h)
