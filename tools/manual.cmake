# The generator of the user manual: Markdown to an A4 PDF with QtGui only
# (QTextDocument::setMarkdown and QPdfWriter). The manual itself is made by
# the target `manual` in docs/.
find_package(Qt6 REQUIRED COMPONENTS Gui)

set(manual_tool_dir ${CMAKE_CURRENT_LIST_DIR}/manual)

add_library(vorla_manualbook STATIC ${manual_tool_dir}/ManualBook.cpp)
target_include_directories(vorla_manualbook PUBLIC ${manual_tool_dir})
target_link_libraries(vorla_manualbook PUBLIC Qt6::Gui)

add_executable(vorla_make_manual ${manual_tool_dir}/make_manual.cpp)
target_link_libraries(vorla_make_manual PRIVATE vorla_manualbook)

# Tests of the generator and of the manual's quotations of program texts.
find_package(GTest)
if(GTest_FOUND)
  include(GoogleTest)
  find_package(Qt6 REQUIRED COMPONENTS Core)

  add_executable(vorla_manual_tests
    ${manual_tool_dir}/tests/test_manualbook.cpp
    ${manual_tool_dir}/tests/test_manualtexts.cpp)
  target_compile_definitions(vorla_manual_tests PRIVATE VORLA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  target_link_libraries(vorla_manual_tests PRIVATE vorla_manualbook GTest::gtest)
  gtest_discover_tests(vorla_manual_tests
    PROPERTIES LABELS manual TIMEOUT 300
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_RUNTIME_DIR=${CMAKE_CURRENT_BINARY_DIR}/manual-runtime")
  file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/manual-runtime)
  file(CHMOD ${CMAKE_CURRENT_BINARY_DIR}/manual-runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endif()
