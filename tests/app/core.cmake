roventa_add_test(test_app_core
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DropMergeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProgramHeaderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SafeSaveTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SectionCommandsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TreeMenusTest.cpp
  LIBS roventa_app_core)
