# Window tests of the About box, the three reports and the phase drawing.
add_window_test(test_phase_drawing ${CMAKE_CURRENT_LIST_DIR}/test_phase_drawing.cpp)
add_window_test(test_unit2 ${CMAKE_CURRENT_LIST_DIR}/test_unit2.cpp)
add_window_test(test_unit5 ${CMAKE_CURRENT_LIST_DIR}/test_unit5.cpp)
add_window_test(test_unit6 ${CMAKE_CURRENT_LIST_DIR}/test_unit6.cpp)
add_window_test(test_unit7 ${CMAKE_CURRENT_LIST_DIR}/test_unit7.cpp)

# The Moon position report is checked against an independent lunar theory.
find_path(NOVA_INCLUDE_DIR libnova/libnova.h)
find_library(NOVA_LIBRARY nova)
if(NOVA_INCLUDE_DIR AND NOVA_LIBRARY)
  target_include_directories(test_unit5 PRIVATE ${NOVA_INCLUDE_DIR})
  target_link_libraries(test_unit5 PRIVATE ${NOVA_LIBRARY})
  target_compile_definitions(test_unit5 PRIVATE VORLA_HAVE_LIBNOVA=1)
endif()
