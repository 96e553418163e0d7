# The main window's section commands, tree menus and drag and drop: parts of the window
# library that use the application core above.
target_sources(roventa_app PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ProgramDropTarget.cpp
)
target_link_libraries(roventa_app PUBLIC roventa_app_core)
