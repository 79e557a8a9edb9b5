# CResManage, CHMIImage and the special values.
list(APPEND zt_vitrine_sources
  ${CMAKE_CURRENT_LIST_DIR}/resmanage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/hmiimage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/specialvalues.cpp
)
