# CWidget, the concrete widgets, the containers, drawing and input.
list(APPEND zt_vitrine_sources
  ${CMAKE_CURRENT_LIST_DIR}/widgetevents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fontregistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/eventdispatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memberlink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/panel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menubutton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/label.cpp
  ${CMAKE_CURRENT_LIST_DIR}/imagebox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scrollable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/listbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scrollbar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/buttongroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tabcontrol.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mappanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/widgetproducers.cpp
)
# Headers of the classes with meta-object code (ZT_OBJECT).
list(APPEND zt_vitrine_xoc_headers
  ${CMAKE_CURRENT_LIST_DIR}/widget.h
  ${CMAKE_CURRENT_LIST_DIR}/memberlink.h
  ${CMAKE_CURRENT_LIST_DIR}/panel.h
  ${CMAKE_CURRENT_LIST_DIR}/button.h
  ${CMAKE_CURRENT_LIST_DIR}/menubutton.h
  ${CMAKE_CURRENT_LIST_DIR}/label.h
  ${CMAKE_CURRENT_LIST_DIR}/imagebox.h
  ${CMAKE_CURRENT_LIST_DIR}/listbox.h
  ${CMAKE_CURRENT_LIST_DIR}/scrollbar.h
  ${CMAKE_CURRENT_LIST_DIR}/buttongroup.h
  ${CMAKE_CURRENT_LIST_DIR}/tabcontrol.h
  ${CMAKE_CURRENT_LIST_DIR}/map.h
  ${CMAKE_CURRENT_LIST_DIR}/mappanel.h
)
