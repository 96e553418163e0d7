# The window-free side of the section commands: tree context menus, program names and
# section management, drag-and-drop data and the merge of dropped sections.
target_sources(roventa_app_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DropMerge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramHeader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SectionCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TreeMenus.cpp
)
