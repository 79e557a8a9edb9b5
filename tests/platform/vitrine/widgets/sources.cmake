# Widgets, containers, drawing and input.
list(APPEND vitrine_test_sources
  ${CMAKE_CURRENT_LIST_DIR}/signalprobe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widget_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/containers_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/checkedbutton_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/containergrowth_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawing_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/input_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/robustness_test.cpp
)
list(APPEND vitrine_test_xoc_headers ${CMAKE_CURRENT_LIST_DIR}/signalprobe.h)
