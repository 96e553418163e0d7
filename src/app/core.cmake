# The window-free core of the application shell: tree context menus, section commands,
# drag-and-drop data, the merge of dropped sections and safe saving. wxBase only.
add_library(roventa_app_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/DropMerge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramHeader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SafeSave.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SectionCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TreeMenus.cpp
)
target_include_directories(roventa_app_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(roventa_app_core PUBLIC roventa_document_core)
