# Resource manager, images and special values; packs are made with the
# packer's own writer.
list(APPEND vitrine_test_sources
  ${CMAKE_CURRENT_LIST_DIR}/testpacks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/specialvalues_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resmanage_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hmiimage_test.cpp
)
if(TARGET zt_packwriter)
  list(APPEND vitrine_test_libraries zt_packwriter)
else()
  list(APPEND vitrine_test_libraries zt_pack)
endif()
