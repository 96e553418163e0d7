if(ROVENTA_GUI)
  roventa_add_gui_tests(
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/MainFrameDesignerTest.cpp
    LIBS roventa_app roventa_ifpanel
  )
endif()
