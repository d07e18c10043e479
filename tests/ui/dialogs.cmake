# Tests of the place dialog, the angle entry, the time dialog and the PDF
# viewer lookup (Qt Test, offscreen; boxes answered by ScriptedDialogs).
add_window_test(test_unit3 ${CMAKE_CURRENT_LIST_DIR}/test_unit3.cpp)
add_window_test(test_unit9 ${CMAKE_CURRENT_LIST_DIR}/test_unit9.cpp)
add_window_test(test_unit4 ${CMAKE_CURRENT_LIST_DIR}/test_unit4.cpp)
add_window_test(test_pdfviewer ${CMAKE_CURRENT_LIST_DIR}/test_pdfviewer.cpp)
target_compile_definitions(test_pdfviewer PRIVATE PDF_FIXTURES="${CMAKE_CURRENT_LIST_DIR}/fixtures/pdf")
