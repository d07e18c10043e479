# Tests of the main window TForm1 and the program start-up (Qt Test,
# offscreen; boxes answered by ScriptedDialogs, data in temporary folders).
foreach(part window selection height definition)
  add_window_test(test_unit1_${part} ${CMAKE_CURRENT_LIST_DIR}/test_unit1_${part}.cpp
                  ${CMAKE_CURRENT_LIST_DIR}/test_unit1_fixture.h)
endforeach()
