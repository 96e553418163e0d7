roventa_add_test(app_section_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DropMergeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProgramHeaderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SectionCommandsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TreeMenusTest.cpp
  LIBS roventa_app_core
  LABELS app)
