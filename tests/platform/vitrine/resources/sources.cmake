# Resource manager, images and special values; packs are made with the
# packer's own writer (zt_vitrinetestpacks, which the loader's tests use too).
list(APPEND vitrine_test_sources
  ${CMAKE_CURRENT_LIST_DIR}/specialvalues_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resmanage_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hmiimage_test.cpp
)
list(APPEND vitrine_test_libraries zt_vitrinetestpacks)
