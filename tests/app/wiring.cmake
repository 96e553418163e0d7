if(ROVENTA_GUI)
  roventa_add_gui_tests(
    SOURCES
      ${CMAKE_CURRENT_LIST_DIR}/EditPageSaveBytesTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/MainFrameCommandsTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/MainFrameDragDropTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/MainFrameFileSystemTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/MainFrameFindTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/MainFrameSectionItemsTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/MainFrameFocusTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/MainFrameSectionsTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/MainFrameTerminalTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/MainFrameWatchTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/OneLineFieldTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/MainFrameSimulateTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/ProgramDropTargetTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/SignalCommentLossTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/TypedTextEncodingTest.cpp
      ${CMAKE_CURRENT_LIST_DIR}/TypedTextLineFormTest.cpp
    LIBS roventa_app roventa_app_core roventa_editor roventa_ifpanel roventa_logic roventa_plot terminal_test_support
  )
endif()
# The questions' default buttons; a real message box is found through GTK's own list of
# windows.
if(ROVENTA_GUI)
  roventa_add_gui_tests(SOURCES ${CMAKE_CURRENT_LIST_DIR}/QuestionDefaultsTest.cpp LIBS roventa_gtk)
endif()
