# basalt_system: class factory, XML, current directory, thread, time, image
# and screen, over SDL2, SDL2_image, pugixml and the standard library.
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(pugixml REQUIRED CONFIG)
find_package(Threads REQUIRED)

add_library(basalt_system STATIC
  ${CMAKE_CURRENT_LIST_DIR}/classfactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xmlelement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xmlfile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/dir.cpp
  ${CMAKE_CURRENT_LIST_DIR}/thread.cpp
  ${CMAKE_CURRENT_LIST_DIR}/time.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen.cpp
)
set_target_properties(basalt_system PROPERTIES POSITION_INDEPENDENT_CODE ON)
# The include root is platform/, never platform/basalt: basalt/time.h must
# not stand in for <time.h>.
target_include_directories(basalt_system PUBLIC ${PROJECT_SOURCE_DIR}/platform)
target_link_libraries(basalt_system PUBLIC
  basalt_object SDL2::SDL2 SDL2_image::SDL2_image pugixml::pugixml Threads::Threads)
zt_warnings(basalt_system)
