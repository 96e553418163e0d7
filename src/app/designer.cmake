# The main window's route to the interface-panel designer.
if(ROVENTA_GUI)
  target_sources(roventa_app PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MainFrameDesigner.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/MainFrameDesignerPages.cpp)
  target_link_libraries(roventa_app PUBLIC roventa_ifpanel)
endif()
