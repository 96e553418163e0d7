# The main window's command handler, tree menus and drag and drop, built on the core above.
if(ROVENTA_GUI)
  target_sources(roventa_app PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CommandScope.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainFrameCommands.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainFrameDragDrop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainFrameSections.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainFrameTerminal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProgramDropTarget.cpp
  )
  target_link_libraries(roventa_app PUBLIC roventa_terminal)
endif()
